#pragma once
// The positions a search has met: an open-addressing hash set of position keys that
// empties in time proportional to what it holds, so one set serves many searches.

#include <cstdint>
#include <vector>

namespace solver {

class VisitedSet {
  public:
    /// Room for `capacity` keys at most.
    explicit VisitedSet(std::size_t capacity);
    /// Adds a key (never 0); false when it was there already.
    bool insert(std::uint64_t key);
    std::size_t size() const { return used_.size(); }
    void clear();

  private:
    std::vector<std::uint64_t> slots_;
    std::vector<std::uint32_t> used_; ///< the slots filled, for clear()
    std::uint64_t mask_;
    int shift_; ///< keeps the hash's top bits, as many as the slots need
};

} // namespace solver
