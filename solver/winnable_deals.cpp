/*
 * Draws deal numbers and solves each in turn until one is proved winnable, keeping the deal on
 * trial between calls so the work can be sliced.
 */
#include "solver/winnable_deals.h"

#include <cstdint>

namespace solver {

WinnableDealSearch::WinnableDealSearch(std::uint64_t seed, int copies, Solver solver)
    : random_(seed), copies_(copies), solver_(std::move(solver)) {}

std::optional<std::uint32_t> WinnableDealSearch::resume(std::size_t states) {
    if (found_) return found_;
    if (!trying_) {
        trying_ = drawDealNumber(random_);
        solver_.begin(Layout(dealOfNumber(*trying_, copies_)), solver_.startOfDeal());
    }
    std::optional<Solution> solution = solver_.resume(states);
    if (!solution) return std::nullopt;
    // A search that met its limit has no value here, which is unequal to true: that deal is
    // dropped like a lost one.
    if (solution->winnable == std::optional<bool>(true)) found_ = trying_;
    trying_.reset();
    return found_;
}

std::uint32_t WinnableDealSearch::finish() {
    // More than any search's limit: each resume ends a deal's search.
    constexpr std::size_t kWholeDeal = std::size_t{1} << 30;
    for (;;)
        if (auto found = resume(kWholeDeal)) return *found;
}

} // namespace solver
