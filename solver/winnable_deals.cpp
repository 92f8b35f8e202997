/*
 * Draws deal numbers from one seeded generator and solves each in turn, with no bound on the
 * tries, until one is proved winnable.
 */
#include "solver/winnable_deals.h"

namespace solver {

std::uint32_t firstWinnableDeal(std::uint64_t seed, int copies, Solver& solver) {
    engine::Random random(seed);
    for (;;) {
        std::uint32_t number = drawDealNumber(random);
        if (solver.solve(dealOfNumber(number, copies)).winnable == std::optional<bool>(true))
            return number;
    }
}

} // namespace solver
