#pragma once
// A search run in slices between frames where there is no thread for it (the page): each
// slice stays well inside a frame, even on a slow phone's CPU.

#include <chrono>
#include <cstddef>

namespace solver {

inline constexpr auto kSliceTime = std::chrono::milliseconds(3);
/// Positions met between two looks at the clock.
inline constexpr std::size_t kStatesBetweenClockLooks = 1024;

/// Runs `step(states)` (a part of a search meeting at most about `states` positions,
/// true once the search is over) until the search is over or a slice's time has passed.
/// Returns whether the search is over.
template <class Step> bool searchSlice(Step step) {
    auto until = std::chrono::steady_clock::now() + kSliceTime;
    do {
        if (step(kStatesBetweenClockLooks)) return true;
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

} // namespace solver
