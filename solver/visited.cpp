#include "solver/visited.h"

#include <bit>

namespace solver {

VisitedSet::VisitedSet(std::size_t capacity)
    : slots_(std::bit_ceil(capacity * 2 + 2), 0), mask_(slots_.size() - 1),
      shift_(64 - std::countr_zero(slots_.size())) {
    used_.reserve(capacity);
}

bool VisitedSet::insert(std::uint64_t key) {
    // A multiplicative hash spreads the keys' packed fields over the slot bits.
    std::uint64_t i = (key * 0x9E3779B97F4A7C15ull) >> shift_;
    while (slots_[i] != 0) {
        if (slots_[i] == key) return false;
        i = (i + 1) & mask_;
    }
    slots_[i] = key;
    used_.push_back(static_cast<std::uint32_t>(i));
    return true;
}

void VisitedSet::clear() {
    for (std::uint32_t i : used_)
        slots_[i] = 0;
    used_.clear();
}

} // namespace solver
