/*
 * Measures start-up on a steady clock and condenses the collected frame times into a short text.
 * Samples stay in seconds and are scaled to milliseconds only when printed. Skipped frames leave
 * no drawing sample, so the drawing figures cover drawn frames alone.
 */
#include "platform/sdl/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace engine::sdl {

namespace {

const auto programStart = std::chrono::steady_clock::now();

/// The value below which `fraction` of the samples lie (nearest rank).
double percentile(std::vector<double> v, double fraction) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 rounds to the nearest index: 120 samples at 0.99 give 118.31, hence index 118,
    // the second largest.
    size_t rank = static_cast<size_t>(fraction * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(rank, v.size() - 1)];
}

} // namespace

double secondsSinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
}

void FrameStats::markFirstFrame() {
    firstFrame_ = secondsSinceProgramStart();
    firstFrameWallClock_ =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string FrameStats::summary() const {
    char line[300];
    int n = std::snprintf(
        line, sizeof line,
        "frames %ld drawn of %ld, update median %.2f ms p99 %.2f ms, draw median %.2f ms p99 "
        "%.2f ms",
        framesDrawn(), frames(), percentile(update_, 0.5) * 1e3, percentile(update_, 0.99) * 1e3,
        percentile(draw_, 0.5) * 1e3, percentile(draw_, 0.99) * 1e3);
    // firstFrame_ stays negative until marked; the size check keeps the second write inside the
    // buffer.
    if (firstFrame_ >= 0 && n > 0 && static_cast<size_t>(n) < sizeof line)
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n),
                      "\nfirst frame after %.1f ms (wall clock %.6f s)", firstFrame_ * 1e3,
                      firstFrameWallClock_);
    return line;
}

} // namespace engine::sdl
