#include "platform/headless/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::json {

namespace {
/// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is
/// not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate,
/// a code point past U+10FFFF).
std::size_t utf8SequenceLength(std::string_view s) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || lead == 0xc0 || lead == 0xc1 || s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xc0) != 0x80) return 0;
    // The second byte's range that rules out overlong forms, surrogates and values
    // beyond U+10FFFF.
    unsigned char second = byte(1);
    if (lead == 0xe0 && second < 0xa0) return 0;
    if (lead == 0xed && second > 0x9f) return 0;
    if (lead == 0xf0 && second < 0x90) return 0;
    if (lead == 0xf4 && second > 0x8f) return 0;
    return length;
}
} // namespace

std::string quote(std::string_view s) {
    std::string out = "\"";
    while (!s.empty()) {
        char c = s[0];
        std::size_t length = utf8SequenceLength(s);
        if (length == 0) {
            out += "\\ufffd"; // a byte that is no UTF-8 stands as the replacement character
            s.remove_prefix(1);
            continue;
        }
        if (length > 1) {
            out += s.substr(0, length);
            s.remove_prefix(length);
            continue;
        }
        s.remove_prefix(1);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0"; // also -0
    // The fewest decimals that read back the same value, never an exponent.
    char buf[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        if (std::strtod(buf, nullptr) == v) return buf;
    }
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

Object& Object::raw(std::string_view key, const std::string& jsonValue) {
    if (!body_.empty()) body_ += ",";
    body_ += quote(key) + ":" + jsonValue;
    return *this;
}

} // namespace engine::json
