#pragma once
// What the fuzz targets share: the input as text and as lines, and a check that stops
// the run with a message (libFuzzer keeps the input that made it).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::vector<std::string> linesOf(const std::string& text, char separator = '\n') {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

/// Aborts with `what` unless `ok`: a finding.
inline void require(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}
