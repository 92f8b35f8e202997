// The table as a value: every kind of move and its undo and redo, the kept text read
// back, bad texts refused, and the rules on it answering as the solver's search does.

#include "long_game.h"
#include "model/game.h"
#include "solver/game_position.h"
#include "solver/moves.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

using model::Game;
using model::Move;
using model::Place;

namespace {

/// A deal by card names: every card not given is a two of clubs, which pairs only with
/// a Jack, and the deal has none.
Game dealOf(std::map<int, std::string> cards, model::Rules rules = model::Rules::Easy) {
    std::vector<std::string> names(model::kCards, "C2");
    for (auto& [index, name] : cards)
        names[std::size_t(index)] = name;
    return Game::dealt(names, {}, "1deck", rules);
}
int at(int row, int column) {
    return model::kDeckCards + model::slotOf(row, column);
}
/// The deck's top card at the start: the last of the deck pile.
constexpr int kTop = model::kDeckCards - 1;

/// The deal the cases below play on: a pair and a King in the bottom row, a Queen above
/// them that the deck's Ace pairs with, and a deck whose next cards pair (5 and 8).
Game sample(model::Rules rules = model::Rules::Easy) {
    return dealOf({{at(7, 0), "H4"},
                   {at(7, 1), "C9"},
                   {at(7, 2), "S13"},
                   {at(6, 0), "D12"},
                   {kTop, "H1"},
                   {kTop - 1, "S5"},
                   {kTop - 2, "D8"}},
                  rules);
}

/// Plays the move a tap on `card` makes, which must be one.
Move tapMove(const Game& g, int card) {
    auto a = g.answerTo(card);
    EXPECT_TRUE(a.move) << "tap on " << card;
    return a.move.value_or(Move{});
}

/// The game with the cards in column order: the undo of a move can put a card back
/// elsewhere in its row's list.
Game byColumn(Game g) {
    for (auto& row : g.rows)
        std::sort(row.begin(), row.end());
    return g;
}

/// Random legal play, undos and redos mixed in: the games a player can reach.
std::vector<Game> playedGames(unsigned seed, int steps, model::Rules rules = model::Rules::Easy) {
    std::mt19937 gen(seed);
    std::vector<std::string> names;
    for (char suit : {'C', 'D', 'H', 'S'})
        for (int v = 1; v <= 13; ++v)
            names.push_back(std::string(1, suit) + std::to_string(v));
    std::shuffle(names.begin(), names.end(), gen);
    Game g = Game::dealt(names, {}, "1deck", rules);
    std::vector<Game> seen;
    for (int i = 0; i < steps && !g.won(); ++i) {
        auto moves = g.legalMoves();
        int roll = int(gen() % 10);
        if (roll == 0)
            g.undo();
        else if (roll == 1)
            g.redo();
        else if (!moves.empty())
            g.apply(moves[gen() % moves.size()]);
        g.countMove();
        if (!g.won()) seen.push_back(g);
    }
    return seen;
}

} // namespace

TEST(ModelGame, EachMoveIsTakenBackByUndoAndPlayedAgainByRedo) {
    struct Case {
        const char* what;
        std::vector<int> before; ///< cards tapped first
        int tapped;
        int points, bonusAfter, bonusAfterUndo;
    };
    const Case cases[] = {
        {"a pyramid pair", {}, at(7, 0), 50, 101, 100},
        {"a King doubles the bonus, and its undo leaves it", {}, at(7, 2), 50, 200, 200},
        {"a deck card with the pyramid", {at(7, 0), at(7, 2)}, at(6, 0), 50, 203, 202},
        {"the deck's top turned", {}, kTop, 0, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = sample();
        for (int card : c.before)
            g.apply(tapMove(g, card));
        const Game start = g;
        auto out = g.apply(tapMove(g, c.tapped));
        const Game played = g;
        EXPECT_EQ(out.points, c.points);
        EXPECT_EQ(g.bonus, c.bonusAfter);
        ASSERT_TRUE(g.undo());
        EXPECT_EQ(g.bonus, c.bonusAfterUndo);
        EXPECT_EQ(g.redoable, std::vector<Move>{out.move});
        Game undone = g;
        undone.bonus = start.bonus;
        undone.redoable.clear();
        EXPECT_EQ(byColumn(undone), byColumn(start));
        ASSERT_TRUE(g.redo());
        g.bonus = played.bonus;
        EXPECT_EQ(byColumn(g), byColumn(played));
    }
}

TEST(ModelGame, RowClearsReDealsAndMatchesAddUpAndUndoBack) {
    // The pair of the bottom row's two cards clears nothing; a King alone at the apex
    // once its rows are gone clears row after row.
    Game g = sample();
    g.apply(tapMove(g, at(7, 0)));            // H4 + C9
    g.apply(tapMove(g, at(7, 2)));            // the King
    g.apply(tapMove(g, at(6, 0)));            // D12 + the deck's Ace
    g.apply(tapMove(g, g.deckTop().value())); // the 5 turns
    EXPECT_EQ(g.answerTo(g.deckTop().value()).answer, rules::Answer::OfferMatch);
    auto match = g.matchMove();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->first, kTop - 2);
    EXPECT_EQ(match->firstFrom, Place::Deck);
    EXPECT_EQ(match->secondFrom, Place::Discard);
    g.apply(*match);
    while (g.deckTop())
        g.apply(*g.skipMove());
    std::vector<int> discard = g.discard;
    int bonus = g.bonus;
    auto redeal = g.apply(*g.redealMove());
    EXPECT_EQ(g.bonus, bonus > 100 ? bonus - 50 : bonus);
    EXPECT_EQ(g.deck, std::vector<int>(discard.rbegin(), discard.rend()));
    EXPECT_EQ(redeal.cards.size(), discard.size());
    ASSERT_TRUE(g.undo());
    EXPECT_EQ(g.discard, discard);
    EXPECT_TRUE(g.deck.empty());
    EXPECT_EQ(g.score, 200);

    // Emptying a row scores 500 for the first row cleared, and its undo takes it back.
    Game rows = dealOf({{at(7, 0), "S13"}, {at(7, 1), "H13"}});
    for (int column = 2; column < 7; ++column)
        rows.rows[6].erase(std::find(rows.rows[6].begin(), rows.rows[6].end(), at(7, column)));
    rows.apply(tapMove(rows, at(7, 0)));
    auto cleared = rows.apply(tapMove(rows, at(7, 1)));
    EXPECT_EQ(cleared.rowsChanged, 1);
    EXPECT_EQ(rows.score, 100 + 500);
    EXPECT_EQ(rows.bonus, 400 + 50);
    auto undone = rows.undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->rowsChanged, 1);
    EXPECT_EQ(rows.score, 50);
    EXPECT_EQ(rows.bonus, 400);
    EXPECT_EQ(rows.rows[6], std::vector<int>{at(7, 1)});
}

TEST(ModelGame, RefusesWhatTheRulesDoNotAllow) {
    Game g = sample();
    const std::pair<const char*, Move> cases[] = {
        {"a covered card", {Move::Kind::Pair, at(6, 0), kTop, Place::Pyramid, Place::Deck}},
        {"a pair that is not 13",
         {Move::Kind::Pair, at(7, 0), at(7, 2), Place::Pyramid, Place::Pyramid}},
        {"a King that is not one", {Move::Kind::King, at(7, 0), -1, Place::Pyramid}},
        {"a card not on top of the deck", {Move::Kind::Turn, kTop - 1, -1, Place::Deck}},
        {"a card where it is not", {Move::Kind::King, at(7, 2), -1, Place::Deck}},
        {"a re-deal of a deck that holds cards", {Move::Kind::Redeal}},
        {"a card that does not exist", {Move::Kind::King, 99, -1, Place::Pyramid}},
    };
    for (auto& [what, m] : cases)
        EXPECT_FALSE(g.isLegal(m)) << what;
    EXPECT_FALSE(g.answerTo(at(6, 0)).move) << "a covered card does nothing";
    EXPECT_FALSE(g.undo()) << "nothing to undo";
    EXPECT_FALSE(g.redo()) << "nothing to redo";
}

TEST(ModelGame, AnyMoveButARedoClearsTheRedoList) {
    Game g = sample();
    g.apply(tapMove(g, at(7, 0)));
    g.apply(tapMove(g, at(7, 2)));
    g.undo();
    g.undo();
    ASSERT_EQ(g.redoable.size(), 2u);
    ASSERT_TRUE(g.redo());
    EXPECT_EQ(g.redoable.size(), 1u);
    g.apply(tapMove(g, g.deckTop().value()));
    EXPECT_TRUE(g.redoable.empty());
}

TEST(ModelGame, TheKeptTextReadsBackAsTheSameGame) {
    for (auto [seed, rules] : {std::pair{1u, model::Rules::Easy},
                               {2u, model::Rules::Easy},
                               {3u, model::Rules::Easy},
                               {4u, model::Rules::Easy},
                               {5u, model::Rules::Classic},
                               {6u, model::Rules::Classic}}) {
        for (const Game& g : playedGames(seed, 400, rules)) {
            std::string why;
            auto back = Game::parse(g.text(), why);
            ASSERT_TRUE(back) << why << "\n" << g.text();
            EXPECT_EQ(*back, g);
        }
    }
}

TEST(ModelGame, ALongGameIsKeptCompactly) {
    // 150 passes through the deck, each ended by a re-deal: 3,750 moves.
    Game g = sample();
    turnAndRedeal(g, 150);
    ASSERT_EQ(g.history.size(), 3750u);
    std::string why;
    auto back = Game::parse(g.text(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, g);
    EXPECT_LT(g.text().size(), 4096u);
}

TEST(ModelGame, BadTextsAreRefused) {
    Game g = sample();
    g.apply(tapMove(g, at(7, 0)));
    g.countMove();
    const std::string good = g.text();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        auto where = t.find(from);
        EXPECT_NE(where, std::string::npos) << from;
        return where == std::string::npos ? t : t.replace(where, from.size(), to);
    };
    Game numbered = Game::dealt(Game::namesOfDeal(77, 1), 77u);
    std::string otherDeal = numbered.text();
    otherDeal.replace(otherDeal.find("deal 77"), 7, "deal 78");
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"another version", replaced("saved game 2", "saved game 9")},
        {"other rules", replaced("rules easy", "rules other")},
        {"a card that does not exist", replaced("cards C2", "cards X1")},
        {"a score that does not add up", replaced("figures 50 ", "figures 9999 ")},
        {"a bonus over its cap", replaced("figures 50 101", "figures 50 2147483647")},
        {"moves past the maximum", replaced(" 101 1 0", " 101 1000000 0")},
        {"a clock past the maximum", replaced("clock 0.000000", "clock 10000000")},
        {"a clock in hexadecimal", replaced("clock 0.000000", "clock 0x10")},
        {"a clock with an exponent", replaced("clock 0.000000", "clock 1e3")},
        {"a daily game with no deal number", replaced("kind 1deck", "kind daily")},
        {"a pair that does not make 13", replaced("p45p.46p", "p45p.47p")},
        {"a card twice in the pyramid", replaced("/ 47 48", "/ 47 47 48")},
        {"a pyramid the history does not lead to", replaced("/ 47 48", "/ 46 48")},
        {"a redo that is not legal", replaced("\nredo", "\nredo r")},
        {"a deal number that is not its cards'", otherDeal},
        {"something after the end", good + "more\n"},
        {"huge", good + std::string(Game::kMaxTextBytes, ' ')},
    };
    for (auto& [what, text] : cases) {
        std::string why;
        EXPECT_FALSE(Game::parse(text, why)) << what;
        EXPECT_FALSE(why.empty()) << what;
    }
    std::string why;
    EXPECT_TRUE(Game::parse(numbered.text(), why)) << why;
}

TEST(ModelGame, TheKeptTextIsReadByItsWordsAndLines) {
    Game g = sample();
    g.apply(tapMove(g, at(7, 0)));
    g.clockSeconds = 12.5;
    const std::string good = g.text();
    auto everywhere = [](std::string t, const std::string& from, const std::string& to) {
        for (auto at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
            t.replace(at, from.size(), to);
        return t;
    };
    // Any white space between the words after the first line, and no line end after the
    // last line.
    const std::size_t header = good.find('\n');
    for (const std::string& text :
         {good.substr(0, header) + everywhere(good.substr(header), " ", " \t "),
          good.substr(0, good.size() - 1)}) {
        std::string why;
        auto back = Game::parse(text, why);
        ASSERT_TRUE(back) << why << "\n" << text;
        EXPECT_EQ(*back, g);
    }
    for (const char* clock : {"twelve", "12.5s", "1e-400", "1e400", ""}) {
        std::string text = good, why;
        text.replace(text.find("12.500000"), 9, clock);
        EXPECT_FALSE(Game::parse(text, why)) << clock;
        EXPECT_EQ(why, "a bad clock") << clock;
    }
}

TEST(ModelGame, AGameKeptByTheVersionBeforeIsReadAsItWasLeft) {
    // A King, the whole deck turned, a re-deal, a turn and a King, as that version kept it.
    std::ifstream in(std::string(PYRAMID_FIXTURES) + "/model/version1.game");
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto g = Game::parse(text.str(), why);
    ASSERT_TRUE(g) << why;
    EXPECT_EQ(g->history.size(), 28u);
    EXPECT_EQ(g->history[25], Move{Move::Kind::Redeal});
    EXPECT_EQ(g->score, 100);
    EXPECT_EQ(g->moves, 28);
    EXPECT_EQ(g->discard, std::vector<int>{23});
    EXPECT_EQ(g->deck.size(), 23u);
    EXPECT_EQ(g->rows[6], (std::vector<int>{at(7, 2), at(7, 3), at(7, 4), at(7, 5), at(7, 6)}));
    EXPECT_EQ(Game::parse(g->text(), why), g);
    std::string badRecord = text.str();
    badRecord.replace(badRecord.find("record 50 2:46"), 14, "record 50 2:40");
    EXPECT_FALSE(Game::parse(badRecord, why)) << "a covered King";
}

TEST(ModelGame, TheMovesCounterAndTheBonusSaturate) {
    Game g = sample();
    g.moves = model::kMaxMoves - 1;
    g.countMove();
    g.countMove();
    EXPECT_EQ(g.moves, model::kMaxMoves);
    g.bonus = model::kBonusCap - 1;
    g.apply(tapMove(g, at(7, 2))); // a King doubles it
    EXPECT_EQ(g.bonus, model::kBonusCap);
    g.apply(tapMove(g, at(7, 0))); // a pair adds one
    EXPECT_EQ(g.bonus, model::kBonusCap);
    g.bonus = model::kBonusFloor;
    g.lowerBonus(1);
    EXPECT_EQ(g.bonus, model::kBonusFloor);
}

TEST(ModelGame, TheRulesAnswerAsTheSolversSearchOnTheSamePositions) {
    // The moves the model offers lead to the positions the solver's moves lead to, on
    // the positions of random play, compared as pyramid slots and the piles' values.
    using Seen = std::tuple<std::uint32_t, std::vector<int>, std::vector<int>>;
    auto ofSolver = [](const solver::Layout& layout, const solver::Position& n) {
        std::vector<int> discard, deck;
        for (int place = 0; place < solver::kStockCards; ++place)
            if (n.stock >> place & 1)
                (place < n.parting ? discard : deck).push_back(layout.stock[std::size_t(place)]);
        return Seen{n.pyramid, discard, deck};
    };
    auto ofModel = [](const Game& g) {
        Seen s;
        for (const auto& row : g.rows)
            for (int card : row)
                std::get<0>(s) |= 1u << (card - model::kDeckCards);
        for (int card : g.discard)
            std::get<1>(s).push_back(g.valueOf(card));
        for (auto it = g.deck.rbegin(); it != g.deck.rend(); ++it)
            std::get<2>(s).push_back(g.valueOf(*it));
        return s;
    };
    bool comparedAny = false;
    for (unsigned seed : {11u, 12u, 13u}) {
        for (const Game& g : playedGames(seed, 300)) {
            auto position = positionOf(g);
            if (!position) continue; // a row out of column order: the solver cannot say
            solver::Layout layout(position->deal);
            std::array<solver::Move, solver::kMaxMoves> moves;
            int count = solver::movesOf(layout, position->at, moves);
            std::multiset<Seen> theirs, ours;
            for (int i = 0; i < count; ++i)
                theirs.insert(ofSolver(layout, moves[std::size_t(i)].next));
            for (const Move& m : g.legalMoves()) {
                Game next = g;
                next.apply(m);
                ours.insert(ofModel(next));
            }
            EXPECT_EQ(ours, theirs) << g.text();
            comparedAny = true;
        }
    }
    EXPECT_TRUE(comparedAny);
}

namespace {
Move pair(const Game& g, int first, int second) {
    return {Move::Kind::Pair, first, second, g.placeOf(first), g.placeOf(second)};
}
Move king(const Game& g, int card) {
    return {Move::Kind::King, card, -1, g.placeOf(card)};
}
Move turn(const Game& g) {
    return {Move::Kind::Turn, g.deckTop().value_or(-1), -1, Place::Deck};
}
void turnAll(Game& g) {
    while (g.deckTop())
        g.apply(turn(g));
}
} // namespace

TEST(ModelGame, ClassicOffersEveryPairAndKingOfTheCardsInPlay) {
    struct Case {
        const char* what;
        int turns; ///< deck cards turned first
        std::vector<Move> (*expected)(const Game&);
    };
    const Case cases[] = {
        {"the bottom row's pair, its King, the turn", 0,
         [](const Game& g) {
             return std::vector{pair(g, at(7, 0), at(7, 1)), king(g, at(7, 2)), turn(g)};
         }},
        {"the piles' two tops pair, no partner picked for the discard's Ace", 2,
         [](const Game& g) {
             return std::vector{pair(g, at(7, 0), at(7, 1)), king(g, at(7, 2)),
                                pair(g, kTop - 2, kTop - 1), turn(g)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = sample(model::Rules::Classic);
        for (int i = 0; i < c.turns; ++i)
            g.apply(turn(g));
        auto moves = g.legalMoves();
        auto expected = c.expected(g);
        std::sort(moves.begin(), moves.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::sort(expected.begin(), expected.end(),
                  [](auto& a, auto& b) { return a.first < b.first; });
        EXPECT_EQ(moves, expected);
        for (const Move& m : moves)
            EXPECT_TRUE(g.isLegal(m));
    }
    // A card blocked by the row below pairs with nothing, even the deck's Ace.
    Game g = sample(model::Rules::Classic);
    EXPECT_FALSE(g.isLegal(pair(g, kTop, at(6, 0))));
}

TEST(ModelGame, AClassicTapPlaysAKingAloneAndNothingElseByItself) {
    // The easy rules would pair the 4 with the 9 beside it and the deck's Ace with the
    // Queen: in classic the player picks, so a tap selects and plays nothing.
    Game g = sample(model::Rules::Classic);
    struct Case {
        int card;
        bool inPlay;
        std::optional<Move> move;
    };
    const Case cases[] = {
        {at(7, 2), true, king(g, at(7, 2))}, {at(7, 0), true, std::nullopt},
        {kTop, true, std::nullopt},          {at(6, 0), false, std::nullopt}, // covered
        {kTop - 1, false, std::nullopt}, // under the deck's top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(g.inPlay(c.card), c.inPlay);
        EXPECT_EQ(g.answerTo(c.card).move, c.move);
        EXPECT_EQ(g.answerTo(c.card).answer, c.move ? rules::Answer::King : rules::Answer::Refused);
    }
}

TEST(ModelGame, ClassicGoesThroughTheDeckThreeTimesThenIsLost) {
    // No card of this deal pairs: only turns and re-deals are left to play.
    Game g = dealOf({}, model::Rules::Classic);
    EXPECT_EQ(g.redealsLeft(), 2);
    for (int left : {1, 0}) {
        turnAll(g);
        ASSERT_TRUE(g.redealMove());
        g.apply(*g.redealMove());
        EXPECT_EQ(g.redealsLeft(), left);
    }
    turnAll(g);
    EXPECT_FALSE(g.redealMove());
    EXPECT_FALSE(g.isLegal(Move{Move::Kind::Redeal}));
    EXPECT_TRUE(g.lost());
    EXPECT_TRUE(g.legalMoves().empty());

    // Undoing the turns and the last re-deal gives that re-deal back.
    for (int i = 0; i < model::kDeckCards + 1; ++i)
        ASSERT_TRUE(g.undo());
    EXPECT_EQ(g.redealsLeft(), 1);
    EXPECT_FALSE(g.lost());
    EXPECT_TRUE(g.redealMove());

    // Kept and read back, the re-deals spent stay spent.
    g.redo();
    std::string why;
    auto back = Game::parse(g.text(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->redealsLeft(), 0);
    EXPECT_EQ(back->rules, model::Rules::Classic);

    // Easy deals again without end and is never lost.
    Game easy = dealOf({});
    for (int pass = 0; pass < 4; ++pass) {
        turnAll(easy);
        ASSERT_TRUE(easy.redealMove()) << pass;
        easy.apply(*easy.redealMove());
    }
    EXPECT_FALSE(easy.lost());
    EXPECT_EQ(easy.redealsLeft(), std::nullopt);
}
