#include "platform/sdl/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace engine::sdl {

namespace {

/// The value below which `fraction` of the samples lie (nearest rank).
double percentile(std::vector<double> v, double fraction) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(fraction * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(rank, v.size() - 1)];
}

} // namespace

std::string FrameStats::summary() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %ld, update median %.2f ms p99 %.2f ms, draw median %.2f ms p99 %.2f ms",
                  frames(), percentile(update_, 0.5) * 1e3, percentile(update_, 0.99) * 1e3,
                  percentile(draw_, 0.5) * 1e3, percentile(draw_, 0.99) * 1e3);
    return line;
}

} // namespace engine::sdl
