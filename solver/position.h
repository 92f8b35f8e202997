#pragma once
// A position of a game: which cards of the deal are still on the table, and where the
// deck and the discard pile part.
//
// The 24 cards of the deck pile keep their order through every turn and re-deal, so
// both piles are one row of places in the order the deck shows them, a place marking
// the parting: the discard pile holds the places before it (its top the last), the
// deck the places from it on (its top the first).

#include "solver/deal.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace solver {

/// The bit of the pyramid card of row key `row` (1 … 7) and column `column`.
constexpr int slotOf(int row, int column) {
    return row * (row - 1) / 2 + column;
}

/// The fixed part of a game: the deal's values, by pyramid slot and by deck place.
struct Layout {
    std::array<std::uint8_t, kPyramidCards> pyramid{};
    std::array<std::uint8_t, kStockCards> stock{};  ///< place 0 is the deck's first top
    std::array<std::uint32_t, 14> pyramidOfValue{}; ///< slots of each value
    std::array<std::uint32_t, 14> stockOfValue{};   ///< places of each value
    /// Per slot, the slots that neither cover it nor lie under it: its only possible
    /// pyramid partners.
    std::array<std::uint32_t, kPyramidCards> unrelated{};

    explicit Layout(const Deal& deal);
};

struct Position {
    std::uint32_t pyramid = (1u << kPyramidCards) - 1; ///< slots still in the pyramid
    std::uint32_t stock = (1u << kStockCards) - 1;     ///< places still in deck or discard
    int parting = 0;     ///< the deck's top place; kStockCards when the deck is empty
    int redealsLeft = 0; ///< classic only: easy deals again without end

    std::optional<int> deckTop() const {
        std::uint32_t deck = stock >> parting;
        if (parting >= kStockCards || deck == 0) return std::nullopt;
        return parting + std::countr_zero(deck);
    }
    std::optional<int> discardTop() const {
        std::uint32_t discard = stock & ((1u << parting) - 1);
        if (discard == 0) return std::nullopt;
        return 31 - std::countl_zero(discard);
    }
    /// Moves the parting to the deck's top, so that equal piles give equal positions.
    void settle() {
        std::uint32_t deck = parting >= kStockCards ? 0 : stock >> parting;
        parting = deck == 0 ? kStockCards : parting + std::countr_zero(deck);
    }
    bool operator==(const Position&) const = default;
    std::uint64_t key() const {
        return std::uint64_t{pyramid} | std::uint64_t{stock} << 28 | std::uint64_t(parting) << 52 |
               std::uint64_t(redealsLeft) << 57 | std::uint64_t{1} << 63;
    }
};

/// The pyramid of a position as the rules see it: a card is its row and column.
class PyramidView {
  public:
    struct Card {
        int row, column;
    };
    /// The cards of one row, in column order.
    class Row {
      public:
        struct Iterator {
            int row;
            std::uint32_t bits;
            Card operator*() const { return {row, std::countr_zero(bits)}; }
            Iterator& operator++() {
                bits &= bits - 1;
                return *this;
            }
            bool operator!=(const Iterator& o) const { return bits != o.bits; }
        };
        Iterator begin() const { return {row_, bits_}; }
        Iterator end() const { return {row_, 0}; }
        Row(int row, std::uint32_t bits) : row_(row), bits_(bits) {}

      private:
        int row_;
        std::uint32_t bits_;
    };

    PyramidView(const Layout& layout, std::uint32_t pyramid) : layout_(layout), pyramid_(pyramid) {}
    Row row(int rowKey) const {
        if (rowKey < 1 || rowKey > 7) return {rowKey, 0};
        return {rowKey, (pyramid_ >> slotOf(rowKey, 0)) & ((1u << rowKey) - 1)};
    }
    Row rowOfValue(int rowKey, int value) const {
        if (rowKey < 1 || rowKey > 7 || value < 1 || value > 13) return {rowKey, 0};
        std::uint32_t bits = pyramid_ & layout_.pyramidOfValue[std::size_t(value)];
        return {rowKey, (bits >> slotOf(rowKey, 0)) & ((1u << rowKey) - 1)};
    }
    int columnOf(Card c) const { return c.column; }
    int valueOf(Card c) const { return layout_.pyramid[std::size_t(slotOf(c.row, c.column))]; }

  private:
    const Layout& layout_;
    std::uint32_t pyramid_;
};

} // namespace solver
