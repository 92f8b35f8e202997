#include "solver/visited.h"

#include <bit>

namespace solver {

namespace {
constexpr std::size_t kFirstSlots = 1u << 14;
}

VisitedSet::VisitedSet() {
    resize(kFirstSlots);
}

bool VisitedSet::insert(std::uint64_t key) {
    if (used_.size() * 2 >= slots_.size()) resize(slots_.size() * 2);
    // A multiplicative hash spreads the keys' packed fields over the slot bits.
    std::size_t mask = slots_.size() - 1;
    std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> shift_;
    while (slots_[i] != 0) {
        if (slots_[i] == key) return false;
        i = (i + 1) & mask;
    }
    slots_[i] = key;
    used_.push_back(static_cast<std::uint32_t>(i));
    return true;
}

void VisitedSet::clear() {
    if (slots_.size() > kFirstSlots) {
        used_.clear();
        resize(kFirstSlots);
        return;
    }
    for (std::uint32_t i : used_)
        slots_[i] = 0;
    used_.clear();
}

void VisitedSet::resize(std::size_t slotCount) {
    std::vector<std::uint64_t> keys;
    keys.reserve(used_.size());
    for (std::uint32_t i : used_)
        keys.push_back(slots_[i]);
    slots_.assign(slotCount, 0);
    shift_ = 64 - std::countr_zero(slotCount);
    used_.clear();
    for (std::uint64_t key : keys)
        insert(key);
}

} // namespace solver
