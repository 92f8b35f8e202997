#pragma once
// Numbers read from the command line, protocol lines and files: the whole string must be
// the number, with no leading '+', no spaces and nothing after it, and a finite one (no
// "nan", "inf" or "infinity", nor one too large for its type).

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace engine {

template <class T> bool parseNumber(const std::string& s, T& v) {
    if constexpr (std::is_floating_point_v<T>) {
        // Plain decimal notation only (strtod would also take hexadecimal and spaces);
        // from_chars for doubles is missing from some standard libraries.
        if (s.empty() || s[0] == '+' || s.find_first_of("xX \t\n\v\f\r") != std::string::npos)
            return false;
        char* end = nullptr;
        errno = 0;
        double d = std::strtod(s.c_str(), &end);
        if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(d)) return false;
        v = static_cast<T>(d);
        return true;
    } else {
        auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
        return err == std::errc() && end == s.data() + s.size();
    }
}

} // namespace engine
