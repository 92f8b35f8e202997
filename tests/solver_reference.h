#pragma once
// For the solver's tests: a plain exhaustive search over the same moves, with no cut
// and no order, that may leave some moves out; and random positions near a game's end.

#include "solver/moves.h"

#include <bit>
#include <functional>
#include <random>
#include <set>
#include <utility>

namespace solver_reference {

using solver::Layout;
using solver::Move;
using solver::Position;

/// Which moves a restricted player makes of those the table offers at a position.
using Choice = std::function<std::vector<Move>(const Position&, const std::vector<Move>&)>;

inline std::vector<Move> everyMove(const Position&, const std::vector<Move>& moves) {
    return moves;
}

constexpr int kUnlimited = -1;

/// Whether the pyramid can be cleared from `start` with at most `reloads` re-deals,
/// making only the moves that `choose` keeps.
inline bool canWin(const Layout& layout, const Position& start, const Choice& choose = everyMove,
                   int reloads = kUnlimited) {
    std::set<std::pair<std::uint64_t, int>> met; // position, re-deals left
    std::vector<std::pair<Position, int>> todo{{start, reloads}};
    while (!todo.empty()) {
        auto [at, left] = todo.back();
        todo.pop_back();
        if (at.pyramid == 0) return true;
        if (!met.insert({at.key(), left}).second) continue;
        std::array<Move, solver::kMaxMoves> moves;
        int count = solver::movesOf(layout, at, moves);
        for (const Move& m : choose(at, {moves.begin(), moves.begin() + count})) {
            bool reload = m.commands[0].kind == solver::Command::Reload;
            if (reload && left == 0) continue;
            todo.push_back({m.next, reload && left > 0 ? left - 1 : left});
        }
    }
    return false;
}

/// A player who removes a free King whenever there is one.
inline std::vector<Move> kingsAtOnce(const Layout& layout, const Position& at,
                                     const std::vector<Move>& moves) {
    std::vector<Move> kings;
    for (const Move& m : moves) {
        std::uint32_t gonePyramid = at.pyramid & ~m.next.pyramid;
        std::uint32_t goneStock = at.stock & ~m.next.stock;
        bool alone = std::popcount(gonePyramid) + std::popcount(goneStock) == 1;
        int value = gonePyramid ? layout.pyramid[std::size_t(std::countr_zero(gonePyramid))]
                    : goneStock ? layout.stock[std::size_t(std::countr_zero(goneStock))]
                                : 0;
        if (alone && value == 13) kings.push_back(m);
    }
    return kings.empty() ? moves : kings;
}

/// A position near the end of a game: at most `pyramidCards` cards left at the apex
/// side of the pyramid, about `stockCards` cards in deck and discard, a random parting.
inline Position randomEndPosition(std::mt19937& rng, int pyramidCards, int stockCards) {
    Position at;
    at.pyramid = 0;
    auto kept = [&](int row, int column) { return at.pyramid >> solver::slotOf(row, column) & 1; };
    for (int row = 1, count = 0; row <= 7; ++row)
        for (int column = 0; column < row; ++column) {
            // A card stays only over cards that stay: it covers the two above it.
            bool over = row == 1 || ((column == 0 || kept(row - 1, column - 1)) &&
                                     (column == row - 1 || kept(row - 1, column)));
            if (over && count < pyramidCards && rng() % 4 != 0) {
                at.pyramid |= 1u << solver::slotOf(row, column);
                ++count;
            }
        }
    at.stock = 0;
    for (int i = 0; i < stockCards; ++i)
        at.stock |= 1u << (rng() % solver::kStockCards);
    at.parting = int(rng() % (solver::kStockCards + 1));
    at.settle();
    return at;
}

/// A deal of random values, any value as often as chance gives it.
inline solver::Deal randomDeal(std::mt19937& rng) {
    solver::Deal deal{};
    for (auto& v : deal)
        v = static_cast<std::uint8_t>(1 + rng() % 13);
    return deal;
}

} // namespace solver_reference
