#pragma once
// The positions a search has met: an open-addressing hash set of position keys. It
// starts small, so that a short search stays in the cache, doubles as it fills, and
// empties in time proportional to what it holds, so one set serves many searches.

#include <cstdint>
#include <vector>

namespace solver {

class VisitedSet {
  public:
    VisitedSet();
    /// Adds a key (never 0); false when it was there already.
    bool insert(std::uint64_t key);
    std::size_t size() const { return used_.size(); }
    void clear();

  private:
    void resize(std::size_t slotCount);

    std::vector<std::uint64_t> slots_;
    std::vector<std::uint32_t> used_; ///< the slots filled, for clear() and growth
    int shift_ = 0;                   ///< keeps the hash's top bits, as many as the slots need
};

} // namespace solver
