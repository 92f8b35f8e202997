// The solver: its answers against a plain exhaustive search, positions whose answer is
// known, the state limit, and deal numbers.

#include "solver/solver.h"
#include "solver/winnable_deals.h"
#include "solver_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using solver::Command;
using solver::Deal;
using solver::Layout;
using solver::Position;
using solver::slotOf;
using solver_reference::canWin;

namespace {

/// Plays a line through the move model; the position it ends in, or none when a
/// command does not fit a move of the position it meets.
std::optional<Position> replay(const Layout& layout, Position at,
                               const std::vector<Command>& line) {
    auto same = [](Command a, Command b) {
        return a.kind == b.kind && a.row == b.row && a.column == b.column;
    };
    for (std::size_t i = 0; i < line.size();) {
        std::array<solver::Move, solver::kMaxMoves> moves;
        int count = solver::movesOf(layout, at, moves);
        auto fits = [&](const solver::Move& m) {
            if (i + std::size_t(m.commandCount) > line.size()) return false;
            for (int c = 0; c < m.commandCount; ++c)
                if (!same(m.commands[std::size_t(c)], line[i + std::size_t(c)])) return false;
            return true;
        };
        auto m = std::find_if(moves.begin(), moves.begin() + count, fits);
        if (m == moves.begin() + count) return std::nullopt;
        at = m->next;
        i += std::size_t(m->commandCount);
    }
    return at;
}

std::size_t countOf(const std::vector<Command>& line, Command::Kind kind) {
    return std::size_t(
        std::count_if(line.begin(), line.end(), [kind](Command c) { return c.kind == kind; }));
}

/// A deal of `filler` cards with the pyramid cards and deck places given.
struct Stacked {
    Deal deal;
    Position at;
};
Stacked stacked(std::initializer_list<std::pair<int, int>> slotsAndValues,
                std::initializer_list<std::pair<int, int>> placesAndValues, int parting = 0) {
    Stacked s{};
    s.deal.fill(13);
    s.at.pyramid = 0;
    s.at.stock = 0;
    for (auto [slot, value] : slotsAndValues) {
        s.deal[std::size_t(solver::kStockCards + slot)] = std::uint8_t(value);
        s.at.pyramid |= 1u << slot;
    }
    for (auto [place, value] : placesAndValues) {
        s.deal[std::size_t(solver::kStockCards - 1 - place)] = std::uint8_t(value);
        s.at.stock |= 1u << place;
    }
    s.at.parting = parting;
    s.at.settle();
    return s;
}

void expectWinningLine(const Layout& layout, const Position& at, const solver::Solution& s) {
    ASSERT_EQ(s.winnable, std::optional<bool>(true));
    auto end = replay(layout, at, s.line);
    ASSERT_TRUE(end.has_value()) << "the line fits the moves of the table";
    EXPECT_EQ(end->pyramid, 0u) << "the line clears the pyramid";
}

} // namespace

TEST(Solver, AgreesWithAPlainExhaustiveSearchNearTheEnd) {
    std::mt19937 rng(20261224);
    solver::Solver s;
    int won = 0, lost = 0;
    for (int i = 0; i < 20000; ++i) {
        // Random values repeat like three decks; numbered deals are one deck.
        Deal deal = i % 2 ? solver_reference::randomDeal(rng)
                          : solver::dealOfNumber(std::uint32_t(1 + rng() % 100000), 1);
        Layout layout(deal);
        Position at =
            solver_reference::randomEndPosition(rng, 3 + int(rng() % 13), int(rng() % 16));
        solver::Solution answer = s.solve(layout, at);
        bool truth = canWin(layout, at);
        ASSERT_EQ(answer.winnable, std::optional<bool>(truth)) << "position " << i;
        if (truth) {
            expectWinningLine(layout, at, answer);
            ++won;
        } else {
            ++lost;
        }
    }
    // Both answers are met often enough for the comparison to mean something.
    EXPECT_GT(won, 2000);
    EXPECT_GT(lost, 2000);
}

TEST(Solver, PositionsWhoseAnswerIsKnown) {
    struct Case {
        const char* what;
        Stacked position;
        bool winnable;
    };
    const std::vector<Case> cases = {
        {"a lone apex pairs with the deck's top", stacked({{0, 5}}, {{0, 8}}), true},
        {"a lone apex with no partner left", stacked({{0, 5}}, {{0, 7}, {1, 9}}), false},
        // The apex's only Eight lies under it.
        {"a partner under the card it must pair with",
         stacked({{0, 5}, {slotOf(2, 0), 8}, {slotOf(2, 1), 13}}, {{0, 2}}), false},
        {"two Fives and one Eight", stacked({{slotOf(7, 0), 5}, {slotOf(7, 6), 5}}, {{3, 8}}),
         false},
        {"an Eight free beside its Five", stacked({{slotOf(7, 2), 5}, {slotOf(7, 5), 8}}, {}),
         true},
        // The Five covers the Eight: they are never free together.
        {"a pair of one column", stacked({{slotOf(6, 0), 8}, {slotOf(7, 0), 5}}, {}), false},
        {"an empty pyramid is won", stacked({}, {{0, 4}}), true},
        {"nothing left to turn", stacked({{0, 6}}, {}), false},
    };
    solver::Solver s;
    for (const Case& c : cases) {
        Layout layout(c.position.deal);
        solver::Solution answer = s.solve(layout, c.position.at);
        EXPECT_EQ(answer.winnable, std::optional<bool>(c.winnable)) << c.what;
        EXPECT_EQ(canWin(layout, c.position.at), c.winnable) << c.what;
        if (c.winnable) expectWinningLine(layout, c.position.at, answer);
    }
}

TEST(Solver, APyramidOfKingsGoesKingByKing) {
    Deal deal;
    deal.fill(13);
    Layout layout(deal);
    solver::Solution s = solver::Solver().solve(layout, Position{});
    expectWinningLine(layout, Position{}, s);
    EXPECT_EQ(s.line.size(), 28u);
    EXPECT_EQ(countOf(s.line, Command::TapPyramid), 28u);
}

TEST(Solver, AChainOfBlockedCardsNeedsSeveralRedeals) {
    // Column 0 from row 5 up to the apex: 6, 5, 4, 3, 2, each covering the next. The
    // deck shows 8, 10, Jack, 9, 7. First pass: only the 7 finds its card free (the 6);
    // the discard pile's top, the 9, waits for the 5. Second pass: the 8 and then the 9
    // pair; the Jack on top of the discard pile waits for the 3. Third pass: 10 and Jack.
    Stacked chain = stacked(
        {{slotOf(5, 0), 6}, {slotOf(4, 0), 5}, {slotOf(3, 0), 4}, {slotOf(2, 0), 3}, {0, 2}},
        {{0, 8}, {1, 10}, {2, 11}, {3, 9}, {4, 7}});
    Layout layout(chain.deal);
    solver::Solution s = solver::Solver().solve(layout, chain.at);
    expectWinningLine(layout, chain.at, s);
    EXPECT_EQ(countOf(s.line, Command::Reload), 2u);
    EXPECT_FALSE(canWin(layout, chain.at, solver_reference::everyMove, 1));
}

// The two positions below were found by the plain search among random ones; it knows
// their answers for every player it can stand for.

TEST(Solver, RemovingAFreeKingAtOnceCanLoseAWin) {
    Deal deal = {9,  12, 7, 6,  12, 6,  2,  10, 3, 2, 12, 3, 8,  3, 7, 2, 11, 2,
                 12, 1,  1, 11, 10, 11, 10, 10, 3, 7, 13, 7, 1,  9, 5, 3, 1,  4,
                 10, 11, 6, 8,  5,  12, 2,  12, 9, 2, 3,  8, 13, 3, 3, 12};
    Position at{0x37, 0x241780, 12};
    Layout layout(deal);
    expectWinningLine(layout, at, solver::Solver().solve(layout, at));
    auto kingsFirst = [&](const Position& p, const std::vector<solver::Move>& moves) {
        return solver_reference::kingsAtOnce(layout, p, moves);
    };
    EXPECT_FALSE(canWin(layout, at, kingsFirst));
}

TEST(Solver, SomeWinsNeedMatch) {
    Deal deal = {5, 12, 9, 4,  11, 11, 11, 4, 2, 6, 2, 11, 2,  7,  10, 9,  2, 2,
                 8, 11, 5, 3,  10, 1,  7,  6, 7, 5, 6, 7,  5,  1,  7,  10, 8, 2,
                 9, 6,  3, 13, 8,  4,  7,  5, 9, 5, 7, 3,  13, 12, 4,  2};
    Position at{0xf, 0x1170aa, 12};
    Layout layout(deal);
    solver::Solution s = solver::Solver().solve(layout, at);
    expectWinningLine(layout, at, s);
    EXPECT_GE(countOf(s.line, Command::Match), 1u);
    auto noMatch = [](const Position&, const std::vector<solver::Move>& moves) {
        std::vector<solver::Move> kept;
        for (const solver::Move& m : moves)
            if (m.commandCount == 1 || m.commands[1].kind != Command::Match) kept.push_back(m);
        return kept;
    };
    EXPECT_FALSE(canWin(layout, at, noMatch));
}

TEST(Solver, TheStateLimitGivesUnknownNotAnAnswer) {
    // Deal 4 of one deck is lost only after some thousands of positions.
    Deal deal = solver::dealOfNumber(4, 1);
    solver::Solution full = solver::Solver().solve(deal);
    ASSERT_EQ(full.winnable, std::optional<bool>(false));
    ASSERT_GT(full.states, 100u);
    solver::Solution capped = solver::Solver(100).solve(deal);
    EXPECT_FALSE(capped.winnable.has_value());
    EXPECT_TRUE(capped.line.empty());
    // The solver serves the next search afresh.
    solver::Solver reused(100);
    reused.solve(deal);
    Deal kings;
    kings.fill(13);
    EXPECT_EQ(reused.solve(kings).winnable, std::optional<bool>(true));
}

TEST(Solver, InSlicesFindsWhatOneSearchFinds) {
    auto same = [](Command a, Command b) {
        return a.kind == b.kind && a.row == b.row && a.column == b.column;
    };
    for (std::uint32_t number : {1u, 2u, 3u, 4u, 7u}) {
        SCOPED_TRACE("deal " + std::to_string(number));
        Deal deal = solver::dealOfNumber(number, 1);
        solver::Solution whole = solver::Solver().solve(deal);
        for (std::size_t slice : {std::size_t(1), std::size_t(37)}) {
            solver::Solver sliced;
            // A search left half done is dropped by the next one.
            sliced.begin(Layout(solver::dealOfNumber(number + 1, 1)), Position{});
            sliced.resume(slice);
            sliced.begin(Layout(deal), Position{});
            std::optional<solver::Solution> s;
            int slices = 0;
            while (!(s = sliced.resume(slice)))
                ++slices;
            EXPECT_EQ(s->winnable, whole.winnable);
            EXPECT_EQ(s->states, whole.states);
            EXPECT_TRUE(std::equal(s->line.begin(), s->line.end(), whole.line.begin(),
                                   whole.line.end(), same));
            if (whole.states > 10 * slice) {
                EXPECT_GT(slices, 1) << "not cut in slices";
            }
        }
    }
}

TEST(DealNumbers, AreTheSameCardsOnEveryMachine) {
    // Deal 1 of one deck and of three, as the generator and the shuffle give them on
    // every standard library: deck pile bottom first, then the pyramid.
    const Deal oneDeck = {8,  4, 7,  1, 2,  3,  7, 2,  6, 5,  9,  4, 12, 13, 8,  1, 5,  13,
                          12, 3, 11, 6, 11, 1,  6, 11, 2, 5,  7,  8, 10, 4,  10, 8, 13, 5,
                          7,  9, 10, 9, 3,  10, 6, 13, 2, 12, 12, 1, 11, 3,  9,  4};
    const Deal threeDecks = {8,  11, 1,  5, 2,  1,  6, 11, 8, 4, 10, 11, 8,  1, 10, 1, 6, 2,
                             10, 3,  7,  2, 11, 1,  1, 7,  2, 6, 9,  7,  8,  2, 3,  5, 5, 8,
                             9,  12, 10, 2, 7,  11, 2, 3,  8, 5, 4,  1,  12, 6, 12, 7};
    EXPECT_EQ(solver::dealOfNumber(1, 1), oneDeck);
    EXPECT_EQ(solver::dealOfNumber(1, 3), threeDecks);
    for (int copies : {1, 3}) {
        Deal last = solver::dealOfNumber(solver::kLastDeal, copies);
        std::array<int, 14> perValue{};
        for (auto v : solver::dealOfNumber(solver::kLastDeal, copies))
            ++perValue[v];
        EXPECT_EQ(last, solver::dealOfNumber(solver::kLastDeal, copies));
        EXPECT_LE(*std::max_element(perValue.begin(), perValue.end()), 4 * copies);
        EXPECT_NE(solver::dealOfNumber(2, copies), solver::dealOfNumber(1, copies));
    }
}

TEST(WinnableDeals, TheSearchFindsTheFirstDealItProvesWhetherSlicedOrWhole) {
    using rules::Set;
    for (auto [rules, copies] : {std::pair{Set::Easy, 1}, std::pair{Set::Easy, 3},
                                 std::pair{Set::Classic, 1}, std::pair{Set::Classic, 3}}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(copies) + " decks, classic " +
                         std::to_string(rules == Set::Classic) + ", seed " + std::to_string(seed));
            auto solver = [](Set rules) {
                return solver::Solver(solver::winnableSearchLimit(rules), rules);
            };
            std::uint32_t whole = solver::WinnableDealSearch(seed, copies, solver(rules)).finish();
            solver::WinnableDealSearch sliced(seed, copies, solver(rules));
            std::optional<std::uint32_t> found;
            while (!found)
                found = sliced.resume(500);
            EXPECT_EQ(found, whole);
            EXPECT_EQ(sliced.resume(500), whole) << "found stays found";

            // The deals drawn before it are those the solver does not prove.
            engine::Random random(seed);
            solver::Solver s = solver(rules);
            for (std::uint32_t n; (n = solver::drawDealNumber(random)) != whole;)
                EXPECT_NE(s.solve(solver::dealOfNumber(n, copies)).winnable,
                          std::optional<bool>(true))
                    << "deal " << n << " passed over";
            EXPECT_EQ(s.solve(solver::dealOfNumber(whole, copies)).winnable,
                      std::optional<bool>(true));
        }
    }
}
