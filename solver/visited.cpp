/*
 * Packs the cards and re-deals left into a nonzero key, probes linearly for its slot and marks the
 * parting as a bit there, a clear bit meaning a new position. Emptying and rehashing walk the list
 * of filled slots.
 */
#include "solver/visited.h"

#include <bit>

namespace solver {

namespace {
constexpr std::size_t kFirstSlots = 1u << 12;

std::uint64_t cardsOf(const Position& at) {
    return std::uint64_t{at.pyramid} | std::uint64_t{at.stock} << kPyramidCards |
           std::uint64_t(at.redealsLeft) << (kPyramidCards + kStockCards) | std::uint64_t{1} << 63;
}
} // namespace

VisitedSet::VisitedSet() {
    resize(kFirstSlots);
}

VisitedSet::Slot& VisitedSet::slotOf(std::uint64_t cards) {
    std::size_t mask = slots_.size() - 1;
    // A multiplicative hash spreads the packed fields over the slot bits.
    std::size_t i = (cards * 0x9E3779B97F4A7C15ull) >> shift_;
    while (slots_[i].cards != 0 && slots_[i].cards != cards)
        i = (i + 1) & mask;
    if (slots_[i].cards == 0) {
        slots_[i].cards = cards;
        used_.push_back(static_cast<std::uint32_t>(i));
    }
    return slots_[i];
}

bool VisitedSet::insert(const Position& at) {
    // Growing first keeps the slot reference valid and the table at most half full, so a probe
    // always meets an empty slot.
    if (used_.size() * 2 >= slots_.size()) resize(slots_.size() * 2);
    Slot& slot = slotOf(cardsOf(at));
    std::uint32_t bit = 1u << at.parting;
    if (slot.partings & bit) return false;
    slot.partings |= bit;
    ++positions_;
    return true;
}

void VisitedSet::clear() {
    positions_ = 0;
    if (slots_.size() > kFirstSlots) {
        // Emptied first, so that resizing carries nothing over.
        used_.clear();
        resize(kFirstSlots);
        return;
    }
    for (std::uint32_t i : used_)
        slots_[i] = Slot{};
    used_.clear();
}

void VisitedSet::resize(std::size_t slotCount) {
    std::vector<Slot> held;
    held.reserve(used_.size());
    for (std::uint32_t i : used_)
        held.push_back(slots_[i]);
    slots_.assign(slotCount, Slot{});
    // The count must be a power of two: 4096 slots give 52, leaving a 12-bit index.
    shift_ = 64 - std::countr_zero(slotCount);
    used_.clear();
    for (const Slot& s : held)
        slotOf(s.cards).partings = s.partings;
}

} // namespace solver
