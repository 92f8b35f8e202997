/*
 * Turns a deal into lookup tables: values by place, bit masks by value, and which pyramid cards
 * could ever pair.
 */
#include "solver/position.h"

namespace solver {

namespace {
/// The slots that cover `slot` (lie under it), directly or through others, with itself.
std::uint32_t coneBelow(int row, int column) {
    // The slot itself is included: row 6, column 0 gives bits 15, 21 and 22.
    std::uint32_t cone = 1u << slotOf(row, column);
    if (row < 7) cone |= coneBelow(row + 1, column) | coneBelow(row + 1, column + 1);
    return cone;
}
} // namespace

Layout::Layout(const Deal& deal) {
    for (int place = 0; place < kStockCards; ++place) {
        // The deal lists the pile bottom first, so place 0 takes entry 23, the first card shown.
        auto value = deal[std::size_t(kStockCards - 1 - place)];
        stock[std::size_t(place)] = value;
        stockOfValue[value] |= 1u << place;
    }
    std::array<std::uint32_t, kPyramidCards> below{};
    for (int row = 1; row <= 7; ++row)
        for (int column = 0; column < row; ++column) {
            int slot = slotOf(row, column);
            auto value = deal[std::size_t(kStockCards + slot)];
            pyramid[std::size_t(slot)] = value;
            pyramidOfValue[value] |= 1u << slot;
            below[std::size_t(slot)] = coneBelow(row, column);
        }
    for (int a = 0; a < kPyramidCards; ++a) {
        std::uint32_t related = 0;
        for (int b = 0; b < kPyramidCards; ++b)
            if ((below[std::size_t(a)] >> b & 1) || (below[std::size_t(b)] >> a & 1))
                related |= 1u << b;
        // A card under another is never free together with it. Each slot is in its own cone, so it
        // is excluded too.
        unrelated[std::size_t(a)] = ~related & ((1u << kPyramidCards) - 1);
    }
}

} // namespace solver
