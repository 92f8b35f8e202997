#pragma once
// Winnable deals on demand.

#include "solver/solver.h"

#include <cstdint>
#include <optional>

namespace solver {

/// The search for the first deal number, of those drawn as the table draws them from a
/// generator seeded with `seed`, that `solver` proves winnable with a deck of `copies`
/// sets (a deal it cannot decide is passed over): at once, or in slices for a caller
/// that may not wait for the whole of it (the page, which has no threads).
class WinnableDealSearch {
  public:
    WinnableDealSearch(std::uint64_t seed, int copies, Solver solver);
    /// Meets about `states` more positions; the deal once it is found.
    std::optional<std::uint32_t> resume(std::size_t states);
    /// The rest of the search.
    std::uint32_t finish();

  private:
    engine::Random random_;
    int copies_;
    Solver solver_;
    std::optional<std::uint32_t> trying_; ///< the deal under search
    std::optional<std::uint32_t> found_;
};

/// The solver's limit in the search for winnable deals. Under classic rules the hardest
/// deals meet tens of millions of positions (seconds), nearly all of them lost: passed
/// over at two million, the longest search stays well within the shortest game.
constexpr std::size_t winnableSearchLimit(rules::Set rules) {
    return rules == rules::Set::Classic ? 2'000'000 : Solver::kDefaultStateLimit;
}

} // namespace solver
