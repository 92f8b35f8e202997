// The solver under classic rules: its answers against a plain exhaustive search written
// here, on positions near the end and on whole one-deck deals (hundreds of them in a
// single pass through the deck), and its winning lines played on the model from the
// deal to the win.

#include "model/game.h"
#include "solver/solver.h"
#include "solver_reference.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <bit>
#include <sstream>
#include <thread>

using solver::Deal;
using solver::Layout;
using solver::Position;

namespace {

constexpr auto kClassic = rules::Set::Classic;

/// A set of position keys (never 0): linear probing, doubled when half full.
class KeySet {
  public:
    bool insert(std::uint64_t key) {
        if (2 * (size_ + 1) > slots_.size()) {
            std::vector<std::uint64_t> held;
            std::swap(held, slots_);
            slots_.assign(2 * held.size(), 0);
            size_ = 0;
            for (std::uint64_t k : held)
                if (k) insert(k);
        }
        // The product's top bits depend on every bit of the key.
        std::size_t mask = slots_.size() - 1;
        std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots_.size()));
        for (; slots_[i] != 0; i = (i + 1) & mask)
            if (slots_[i] == key) return false;
        slots_[i] = key;
        ++size_;
        return true;
    }
    std::size_t size() const { return size_; }

  private:
    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(1024);
    std::size_t size_ = 0;
};

/// Whether the pyramid can be cleared from `start`: every classic move tried, in no
/// order, with no cut. Gives up (none) past `limit` positions.
std::optional<bool> plainClassicSearch(const Layout& layout, const Position& start,
                                       std::size_t limit = 2'000'000) {
    KeySet met;
    std::vector<Position> todo{start};
    while (!todo.empty()) {
        Position at = todo.back();
        todo.pop_back();
        if (at.pyramid == 0) return true;
        at.settle();
        if (!met.insert(at.key())) continue;
        if (met.size() > limit) return std::nullopt;
        // The cards in play, each as the position without it: at most seven free pyramid
        // cards (no two of one diagonal) and the two piles' tops.
        std::array<std::pair<int, Position>, 9> inPlay;
        std::size_t count = 0;
        for (int row = 1; row <= 7; ++row)
            for (int column = 0; column < row; ++column) {
                auto bit = [](int r, int c) { return 1u << solver::slotOf(r, c); };
                bool covered =
                    row < 7 && (at.pyramid & (bit(row + 1, column) | bit(row + 1, column + 1)));
                if (!(at.pyramid & bit(row, column)) || covered) continue;
                Position without = at;
                without.pyramid &= ~bit(row, column);
                inPlay[count++] = {layout.pyramid[std::size_t(solver::slotOf(row, column))],
                                   without};
            }
        for (auto top : {at.deckTop(), at.discardTop()})
            if (top) {
                Position without = at;
                without.stock &= ~(1u << *top);
                inPlay[count++] = {layout.stock[std::size_t(*top)], without};
            }
        // The piles' moves first on the stack, so that the cards' are tried first.
        if (auto top = at.deckTop()) {
            Position drawn = at;
            drawn.parting = *top + 1;
            todo.push_back(drawn);
        } else if (at.discardTop() && at.redealsLeft > 0) {
            Position redealt = at;
            redealt.parting = 0;
            --redealt.redealsLeft;
            todo.push_back(redealt);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (inPlay[i].first == 13) todo.push_back(inPlay[i].second);
            for (std::size_t j = i + 1; j < count; ++j)
                if (inPlay[i].first + inPlay[j].first == 13) {
                    Position both = inPlay[i].second;
                    both.pyramid &= inPlay[j].second.pyramid;
                    both.stock &= inPlay[j].second.stock;
                    todo.push_back(both);
                }
        }
    }
    return false;
}

/// Plays the headless commands of a line on the game as a player of classic rules
/// does: a tap selects a card, a second tap on its partner pairs them, a King goes at
/// one tap. Fails at the first command the game refuses.
void playLine(model::Game& g, const std::vector<solver::Command>& line) {
    int selected = -1; ///< the card the first tap of a pair selected
    for (const solver::Command& c : line) {
        std::string text = solver::textOf(c);
        SCOPED_TRACE(text);
        if (c.kind == solver::Command::Draw || c.kind == solver::Command::Reload) {
            ASSERT_EQ(selected, -1) << "a press with a card selected";
            auto m = c.kind == solver::Command::Draw ? g.skipMove() : g.redealMove();
            ASSERT_TRUE(m);
            g.apply(*m);
            continue;
        }
        int card = c.kind == solver::Command::TapPyramid
                       ? model::kDeckCards + model::slotOf(c.row, c.column)
                   : c.kind == solver::Command::TapDeck ? g.deckTop().value_or(-1)
                                                        : g.discardTop().value_or(-1);
        ASSERT_GE(card, 0) << "a tap on an empty pile";
        if (g.valueOf(card) == rules::kKing) {
            ASSERT_EQ(selected, -1) << "a King tapped with a card selected";
            model::Move king{model::Move::Kind::King, card, -1, g.placeOf(card)};
            ASSERT_TRUE(g.isLegal(king));
            g.apply(king);
        } else if (selected >= 0) {
            model::Move pair{model::Move::Kind::Pair, selected, card, g.placeOf(selected),
                             g.placeOf(card)};
            ASSERT_TRUE(g.isLegal(pair));
            g.apply(pair);
            selected = -1;
        } else {
            selected = card;
        }
    }
    EXPECT_EQ(selected, -1);
}

Position withRedeals(Position at, int left) {
    at.redealsLeft = left;
    return at;
}

} // namespace

TEST(ClassicSolver, AgreesWithAPlainExhaustiveSearchNearTheEnd) {
    std::mt19937 rng(20270102);
    solver::Solver s(solver::Solver::kClassicStateLimit, kClassic);
    int won = 0, lost = 0;
    for (int i = 0; i < 6000; ++i) {
        // Random values repeat like three decks; numbered deals are one deck.
        Deal deal = i % 2 ? solver_reference::randomDeal(rng)
                          : solver::dealOfNumber(std::uint32_t(1 + rng() % 100000), 1);
        Layout layout(deal);
        Position at = withRedeals(
            solver_reference::randomEndPosition(rng, 3 + int(rng() % 13), int(rng() % 16)),
            int(rng() % 3));
        solver::Solution answer = s.solve(layout, at);
        bool truth = plainClassicSearch(layout, at).value();
        ASSERT_EQ(answer.winnable, std::optional<bool>(truth)) << "position " << i;
        (truth ? won : lost)++;
    }
    // Both answers are met often enough for the comparison to mean something.
    EXPECT_GT(won, 600);
    EXPECT_GT(lost, 600);
}

TEST(ClassicSolver, AgreesWithAPlainExhaustiveSearchOnWholeDeals) {
    // The plain search meets millions of positions on a lost deal with both re-deals:
    // each deal is played with 0, 1 or 2 re-deals, and compared where it gets through.
    solver::Solver s(solver::Solver::kClassicStateLimit, kClassic);
    int won = 0, lost = 0;
    for (std::uint32_t n = 1; n <= 150; ++n) {
        Deal deal = solver::dealOfNumber(n, 1);
        Position start = withRedeals(Position{}, int(n % 3));
        solver::Solution answer = s.solve(Layout(deal), start);
        auto truth = plainClassicSearch(Layout(deal), start, 200'000);
        if (!truth) {
            // Beyond what the plain search can do here: the solver must still answer.
            EXPECT_TRUE(answer.winnable.has_value()) << "deal " << n;
            continue;
        }
        ASSERT_EQ(answer.winnable, truth) << "deal " << n;
        (*truth ? won : lost)++;
    }
    // Deterministic: deals 1 to 150 give 49 won and 21 lost within the plain search's
    // reach; fewer would mean it no longer compares what it did.
    EXPECT_GE(won, 40);
    EXPECT_GE(lost, 15);
}

TEST(ClassicSolver, AgreesWithAPlainExhaustiveSearchOnHundredsOfDealsInOnePass) {
#ifdef PYRAMID_NO_LONG_TESTS
    GTEST_SKIP() << "some 40 s of a core: the native release build runs it";
#endif
    // With no re-deal the plain search gets through nearly every deal within its limit.
    constexpr std::uint32_t kDeals = 400;
    std::vector<std::optional<bool>> answers(kDeals), truths(kDeals);
    std::atomic<std::uint32_t> next{0};
    auto work = [&] {
        solver::Solver s(solver::Solver::kClassicStateLimit, kClassic);
        for (std::uint32_t i; (i = next++) < kDeals;) {
            Layout layout(solver::dealOfNumber(i + 1, 1));
            answers[i] = s.solve(layout, withRedeals(Position{}, 0)).winnable;
            truths[i] = plainClassicSearch(layout, withRedeals(Position{}, 0), 3'000'000);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 4u); ++t)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();
    int won = 0, lost = 0;
    for (std::uint32_t i = 0; i < kDeals; ++i) {
        ASSERT_TRUE(answers[i].has_value()) << "deal " << i + 1;
        if (!truths[i]) continue;
        ASSERT_EQ(answers[i], truths[i]) << "deal " << i + 1;
        (*truths[i] ? won : lost)++;
    }
    // Deterministic: deals 1 to 400 give 41 won and 354 lost within the plain search's
    // reach; fewer would mean it no longer compares what it did.
    EXPECT_GE(won, 35);
    EXPECT_GE(lost, 330);
}

TEST(ClassicSolver, WinningLinesWinWhenPlayed) {
    struct Case {
        std::uint32_t deal;
        int copies;
        const char* what;
    };
    const Case cases[] = {
        {1, 1, "one deck, a re-deal"},
        {8, 1, "one deck, both re-deals"},
        {2, 1, "one deck"},
        {10, 3, "three decks, both re-deals"},
        {93, 3, "three decks, a re-deal"},
        {103, 3, "three decks"},
    };
    solver::Solver s(solver::Solver::kClassicStateLimit, kClassic);
    bool metReload = false, metKing = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deal) + ": " + c.what);
        solver::Solution answer = s.solve(solver::dealOfNumber(c.deal, c.copies));
        ASSERT_EQ(answer.winnable, std::optional<bool>(true));
        model::Game g =
            model::Game::dealt(model::Game::namesOfDeal(c.deal, c.copies), c.deal,
                               c.copies == 1 ? "1deck" : "3decks", model::Rules::Classic);
        for (const solver::Command& cmd : answer.line) {
            metReload = metReload || cmd.kind == solver::Command::Reload;
            metKing =
                metKing ||
                (cmd.kind == solver::Command::TapPyramid &&
                 g.valueOf(model::kDeckCards + model::slotOf(cmd.row, cmd.column)) == rules::kKing);
        }
        playLine(g, answer.line);
        EXPECT_TRUE(g.won());
    }
    EXPECT_TRUE(metReload);
    EXPECT_TRUE(metKing);
}
