/*
 * Translates the card objects on the table into the values and bit masks the solver works on. The
 * pyramid is checked and entered card by card, then both piles are laid into the stock places as a
 * single row. A table that breaks one of the checks gives no position at all.
 */
#include "table/table_position.h"

#include "table/game_manager.h"

#include <array>

namespace {
std::uint8_t valueOf(const engine::Node* n) {
    return static_cast<std::uint8_t>(n->getComponent<Card>()->mFaceValue);
}
} // namespace

std::optional<TablePosition> positionOfTable(const GameManager& gm) {
    TablePosition t{};
    t.at.pyramid = 0;
    for (const auto& [row, cards] : gm.mCardObjectMap) {
        if (row < 1 || row > 7) return std::nullopt;
        // The last column seen for each value, with -1 letting column 0 pass. Two 7s listed at
        // columns 3 and 1 are refused; a 7 at 3 followed by a 9 at 1 is fine.
        std::array<int, 14> lastColumnOfValue;
        lastColumnOfValue.fill(-1);
        for (const engine::Node* n : cards) {
            int column = n->getComponent<Card>()->mColumnIndex;
            std::uint8_t value = valueOf(n);
            int slot = solver::slotOf(row, column);
            // The column and value are checked first, so the shift and the array lookup after them
            // only run on values in range.
            if (column < 0 || column >= row || value < 1 || value > 13 ||
                (t.at.pyramid & 1u << slot) || column < lastColumnOfValue[value])
                return std::nullopt;
            lastColumnOfValue[value] = column;
            t.deal[std::size_t(solver::kStockCards + slot)] = value;
            t.at.pyramid |= 1u << slot;
        }
    }
    // The piles as one row of places in the order the deck shows them: the discard pile
    // bottom first, then the deck from its top.
    std::vector<const engine::Node*> places(gm.mDiscardStack.begin(), gm.mDiscardStack.end());
    places.insert(places.end(), gm.mDeckStack.rbegin(), gm.mDeckStack.rend());
    if (places.size() > std::size_t(solver::kStockCards)) return std::nullopt;
    // Place 0 takes the highest stock index, and later places count down from there.
    for (std::size_t place = 0; place < places.size(); ++place)
        t.deal[std::size_t(solver::kStockCards) - 1 - place] = valueOf(places[place]);
    t.at.stock = (1u << places.size()) - 1;
    // With 2 discards and 3 deck cards, places 0 and 1 are the discard pile and 2 to 4 the deck.
    t.at.parting = int(gm.mDiscardStack.size());
    t.at.settle();
    return t;
}
