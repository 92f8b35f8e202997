#pragma once
// A deal as the solver sees it: the values of its 52 cards, and deal numbers.

#include "platform/random.h"

#include <array>
#include <cstdint>

namespace solver {

constexpr int kStockCards = 24;   ///< the deck pile at the start
constexpr int kPyramidCards = 28; ///< rows 1 (apex) to 7
constexpr int kDealCards = kStockCards + kPyramidCards;

/// The first and the last deal number.
constexpr std::uint32_t kFirstDeal = 1;
constexpr std::uint32_t kLastDeal = 2147483647;

/// Card values (Ace 1 … King 13) in the order of a deal: the deck pile bottom first
/// (its last card is the first one shown), then the pyramid apex first, each row left
/// to right.
using Deal = std::array<std::uint8_t, kDealCards>;

/// Deal `number` for a deck of `copies` full sets: the first 52 cards of the deck's
/// shuffle by the random generator seeded with the number.
Deal dealOfNumber(std::uint32_t number, int copies);

/// A deal number drawn from `random`, every number alike: the table's draw of the
/// number of a new game.
std::uint32_t drawDealNumber(engine::Random& random);

} // namespace solver
