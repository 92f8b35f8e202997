#pragma once
// Winnable deals on demand.

#include "solver/solver.h"

#include <cstdint>

namespace solver {

/// The first deal number, of those drawn as the table draws them from a generator
/// seeded with `seed`, that the solver proves winnable with a deck of `copies` sets
/// (a deal it cannot decide is passed over).
std::uint32_t firstWinnableDeal(std::uint64_t seed, int copies, Solver& solver);

} // namespace solver
