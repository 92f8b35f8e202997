#pragma once
// Winnable deals on demand.

#include "solver/solver.h"

#include <cstdint>

namespace solver {

/// The first deal number, of those drawn as the table draws them from a generator
/// seeded with `seed`, that the solver proves winnable with a deck of `copies` sets
/// (a deal it cannot decide is passed over).
std::uint32_t firstWinnableDeal(std::uint64_t seed, int copies, Solver& solver);

/// The solver's limit in the search for winnable deals. Under classic rules the hardest
/// deals meet tens of millions of positions (seconds), nearly all of them lost: passed
/// over at two million, the longest search stays well within the shortest game.
constexpr std::size_t winnableSearchLimit(rules::Set rules) {
    return rules == rules::Set::Classic ? 2'000'000 : Solver::kDefaultStateLimit;
}

} // namespace solver
