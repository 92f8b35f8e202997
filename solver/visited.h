#pragma once
// The positions a search has met: an open-addressing hash table with one slot for each
// set of cards left, holding the partings of the piles met with it (the search meets
// them one after another as it turns the deck, so they share a slot). It starts small,
// so that a short search stays in the cache, doubles as it fills, and empties in time
// proportional to what it holds, so one table serves many searches.

#include "solver/position.h"

#include <cstdint>
#include <vector>

namespace solver {

class VisitedSet {
  public:
    VisitedSet();
    /// Adds a position; false when it was there already.
    bool insert(const Position& at);
    /// The positions held.
    std::size_t size() const { return positions_; }
    void clear();

  private:
    struct Slot {
        std::uint64_t cards = 0;    ///< pyramid, piles and re-deals left, a marker bit: 0 is empty
        std::uint32_t partings = 0; ///< bit p: met with the parting at place p
    };
    Slot& slotOf(std::uint64_t cards);
    void resize(std::size_t slotCount);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> used_; ///< the slots filled, for clear() and growth
    std::size_t positions_ = 0;
    int shift_ = 0; ///< keeps the hash's top bits, as many as the slots need
};

} // namespace solver
