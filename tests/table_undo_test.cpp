// Undo: every kind of move taken back to the exact table before it, a whole game taken
// back to its opening position, the wait for a removal that still animates, several
// undos at once, and the refusals.

#include "table_fixture.h"
#include "winnable_deal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

using engine::Node;

namespace {

/// Everything of the table that a move changes and its undo must restore, in words, so
/// that a difference reads plainly. Rows are listed by column: undo may put a card back
/// at the end of its row list.
struct TableSnapshot {
    int score = 0;
    int bonus = 0;
    int rowsCleared = 0;
    std::string cards;
    bool operator==(const TableSnapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TableSnapshot& s) {
    return out << "score " << s.score << ", bonus " << s.bonus << ", rows cleared " << s.rowsCleared
               << "\n"
               << s.cards;
}

class UndoTest : public TableTest {
  public:
    using EngineTest::frame;

    static std::string describe(Node* n) {
        Card* c = rec(n);
        auto round = [](float v) { return std::lround(v * 100) / 100.0; };
        engine::Vec3 p = n->localPosition(), s = n->localScale();
        std::ostringstream out;
        out << n->name() << (faceUp(n) ? " up" : " down") << (n->activeSelf() ? "" : " hidden")
            << " under " << n->parent()->name() << " at (" << round(p.x) << "," << round(p.y)
            << ") scale " << round(s.x) << " turned " << round(n->localEulerAngles().z)
            << (c->mIsDeckCard ? " deck" : "") << (c->mIsDiscardCard ? " discard" : "")
            << (c->mIsPlayerCard ? " pyramid" : "") << (c->mInPlay ? " moving" : "");
        return out.str();
    }
    TableSnapshot snapshot() const {
        std::ostringstream out;
        for (int row = 1; row <= gm->mRowsLaid; ++row) {
            std::vector<Node*> byColumn = rowNodes(row);
            std::sort(byColumn.begin(), byColumn.end(),
                      [](Node* a, Node* b) { return rec(a)->mColumnIndex < rec(b)->mColumnIndex; });
            out << "row " << row << ":\n";
            for (Node* n : byColumn)
                out << "  " << rec(n)->mColumnIndex << " " << describe(n) << "\n";
        }
        out << "deck, top last:\n";
        for (Node* n : deckNodes())
            out << "  " << describe(n) << "\n";
        out << "discard, top last:\n";
        for (Node* n : discardNodes())
            out << "  " << describe(n) << "\n";
        return {gm->mShown.score, gm->mShown.bonus, gm->mShown.rowsCleared, out.str()};
    }

    /// Presses undo and lets the cards come home.
    void undoAndSettle() {
        untilSelectable();
        press("undo");
        advance(0.5);
    }
    /// Turns deck cards onto the discard pile, waiting for each reveal.
    void turnDeckCards(int count) {
        for (int i = 0; i < count; ++i)
            tapWhenReady(deckTop());
        untilSelectable();
        advance(0.4); // the last one lands
    }
    /// Leaves only the `keep` bottom cards on the deck, as if the others had been paired.
    void takeOffDeck(std::size_t keep) {
        while (gm->mShown.deck.size() > keep) {
            deckTop()->setActive(false);
            gm->mShown.deck.pop_back();
            gm->mModel.deck.pop_back();
        }
        gm->mDeck->turnFaceUp(deckTop());
    }
    /// The bonus falls every three seconds of the clock; with the clock stopped here, the
    /// next tap starts it afresh and a test has three seconds before the bonus changes.
    void holdTheBonus() { gm->mTimerOn = false; }
};

} // namespace

TEST_F(UndoTest, EachKindOfMoveIsTakenBackExactlyAndRedoneAsPlayed) {
    struct Case {
        const char* what;
        StackedDeal deal;
        std::function<void(UndoTest&)> before; ///< brings the table to the move
        std::function<void(UndoTest&)> move;
        int bonusChange = 0; ///< what the move and its undo leave changed in the bonus
    };
    auto tapAt = [](int row, int column) {
        return [row, column](UndoTest& t) { t.tap(t.card(row, column)); };
    };
    auto tapDeck = [](UndoTest& t) { t.tap(t.deckTop()); };
    auto reDeal = [](UndoTest& t) { t.press("reload"); };
    StackedDeal threeAtTheBottom;
    threeAtTheBottom.deck[0] = "D4";
    threeAtTheBottom.deck[1] = "H5";
    threeAtTheBottom.deck[2] = "S3";
    const Case cases[] = {
        {"deck turn", StackedDeal().deckTop({"S3", "H5"}), nullptr, tapDeck},
        {"re-deal of one card", StackedDeal(),
         [](UndoTest& t) {
             t.takeOffDeck(1);
             t.turnDeckCards(1);
             t.gm->mShown.bonus = t.gm->mModel.bonus = 150;
         },
         reDeal, -50},
        {"re-deal of three cards", threeAtTheBottom,
         [](UndoTest& t) {
             t.takeOffDeck(3);
             t.turnDeckCards(3);
             t.gm->mShown.bonus = t.gm->mModel.bonus = 150;
         },
         reDeal, -51},
        {"pair with the deck's card", StackedDeal().deckTop({"S7", "H5"}).at(7, 2, "D6"), nullptr,
         tapAt(7, 2)},
        {"pair with the discard pile's card", StackedDeal().deckTop({"S1"}).at(6, 3, "H12"),
         [](UndoTest& t) {
             t.turnDeckCards(1); // the Queen is still covered: the Ace has no partner
             t.takeOut(7, 3);
             t.takeOut(7, 4);
         },
         tapAt(6, 3)},
        {"deck card tapped onto a pyramid partner", StackedDeal().deckTop({"S1"}).at(7, 5, "H12"),
         nullptr, tapDeck},
        {"deck and discard cards matched", StackedDeal().deckTop({"S1", "H12", "D4"}),
         [](UndoTest& t) {
             t.turnDeckCards(1);
             t.tap(t.deckTop()); // the offer of the match control
         },
         [](UndoTest& t) { t.press("match"); }},
        {"pyramid King", StackedDeal().at(7, 6, "S13"), nullptr, tapAt(7, 6), 100},
        {"King from the deck", StackedDeal().deckTop({"H13", "S4"}), nullptr, tapDeck, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDealt(c.deal);
        if (c.before) c.before(*this);
        untilSelectable();
        advance(0.5);
        holdTheBonus();
        TableSnapshot before = snapshot();
        std::size_t records = gm->mModel.history.size();
        c.move(*this);
        untilSelectable();
        advance(1.5); // the removal has ended
        const TableSnapshot played = snapshot();
        ASSERT_NE(played.cards, before.cards);
        int moves = gm->mShown.moves;
        undoAndSettle();
        TableSnapshot expected = before;
        expected.bonus += c.bonusChange;
        EXPECT_EQ(snapshot(), expected);
        EXPECT_EQ(gm->mShown.moves, moves + 1) << "an undo counts as a move";
        EXPECT_EQ(gm->mModel.history.size(), records);
        EXPECT_EQ(gm->mScoreLabel->text, std::to_string(expected.score));
        EXPECT_EQ(gm->mBonusLabel->text, std::to_string(expected.bonus));

        // Redo shows from the frame after the undo; on these lost deals, once the lost
        // banner that lies over it on a phone is closed.
        if (gm->mLostBanner->activeSelf()) press("lost-close");
        frame();
        press("redo");
        untilSelectable();
        advance(1.5);
        EXPECT_EQ(snapshot().cards, played.cards) << "redo plays the move again";
        EXPECT_EQ(gm->mShown.score, played.score);
        EXPECT_EQ(gm->mShown.moves, moves + 2) << "a redo counts as a move";
        EXPECT_EQ(gm->mModel.history.size(), records + 1);
        EXPECT_FALSE(control("redo")->node()->activeSelf()) << "nothing left to redo";
    }
}

TEST_F(UndoTest, APairThatClearedTheThirdRowTakesBackTheClearWithItsPoints) {
    // Rows 7, 6 and 5 are cleared in turn; the last move is the pair that clears row 5.
    StackedDeal deal;
    const char* bottom[] = {"H4", "C9", "D5", "S8", "H6", "C7", "S13"};
    const char* sixth[] = {"C1", "H12", "D2", "C11", "S3", "D10"};
    const char* fifth[] = {"D13", "H5", "D8", "C6", "S7"};
    for (int c = 0; c < 7; ++c)
        deal.at(7, c, bottom[c]);
    for (int c = 0; c < 6; ++c)
        deal.at(6, c, sixth[c]);
    for (int c = 0; c < 5; ++c)
        deal.at(5, c, fifth[c]);
    startDealt(deal);
    const std::pair<int, int> taps[] = {{7, 0}, {7, 2}, {7, 4}, {7, 6}, {6, 0},
                                        {6, 2}, {6, 4}, {5, 0}, {5, 1}};
    for (auto [row, column] : taps)
        tapWhenReady(card(row, column));
    untilSelectable();
    holdTheBonus();
    advance(1.5);
    ASSERT_EQ(gm->mShown.rowsCleared, 2);
    TableSnapshot before = snapshot();

    tapWhenReady(card(5, 3));
    EXPECT_EQ(gm->mShown.rowsCleared, 3);
    EXPECT_EQ(gm->mShown.score, before.score + 50 + 3 * 500);
    EXPECT_EQ(gm->mShown.bonus, before.bonus + 1 + 50);
    advance(1.5);
    undoAndSettle();
    EXPECT_EQ(snapshot(), before);
    engine::Vec3 home = gm->mRowHolderPos;
    expectNear(gm->mRowClearAnimHolder->localPosition(), {home.x, home.y - 50, home.z});
}

TEST_F(UndoTest, EveryMoveOfAGameTakenBackGivesTheOpeningPosition) {
    StackedDeal deal = StackedDeal().deckTop({"D10", "S1"}).at(6, 4, "S3");
    const char* bottom[] = {"H4", "C9", "D5", "S8", "H6", "C7", "D12"};
    for (int c = 0; c < 7; ++c)
        deal.at(7, c, bottom[c]);
    startDealt(deal);
    TableSnapshot opening = snapshot();

    tapWhenReady(deckTop());  // D10 has no free partner: turned onto the discard pile
    tapWhenReady(card(7, 6)); // the Queen with the deck's Ace
    tapWhenReady(card(7, 0)); // pairs in the bottom row, the last one clears it
    tapWhenReady(card(7, 2));
    tapWhenReady(card(7, 4));
    tapWhenReady(card(6, 4)); // the 3 with the discard pile's 10
    tapWhenReady(deckTop());  // a deck turn
    untilSelectable();
    advance(1.5);
    ASSERT_EQ(gm->mModel.history.size(), 7u);
    ASSERT_EQ(gm->mShown.rowsCleared, 1);
    ASSERT_EQ(discardNodes().size(), 1u);

    while (!gm->mModel.history.empty())
        undoAndSettle();
    double clock = now() - gm->mStartTime;
    TableSnapshot expected = opening;
    expected.bonus = 100 - static_cast<int>(std::floor(clock / 3));
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(gm->mShown.score, 0);
    EXPECT_EQ(gm->mShown.moves, 14);
}

TEST_F(UndoTest, AnUndoWaitsForARemovalThatStillAnimates) {
    startDealt(StackedDeal().at(7, 6, "S13"));
    Node* king = card(7, 6);
    tap(king);
    untilSelectable(); // the King's flight has ended, its spin goes on
    ASSERT_TRUE(gm->sequence->isPlaying());
    press("undo");
    while (gm->sequence->isPlaying()) {
        EXPECT_EQ(card(7, 6), nullptr) << "the King waits to come back";
        frame();
    }
    advance(0.05);
    EXPECT_EQ(card(7, 6), nullptr);
    frames(2);
    EXPECT_EQ(card(7, 6), king);
    EXPECT_EQ(gm->mShown.score, 0);
}

TEST_F(UndoTest, SeveralUndosAtOnceTakeBackOneRecordEach) {
    startDealt(StackedDeal().deckTop({"S3", "H5", "D4"}));
    std::vector<Node*> deck = deckNodes();
    turnDeckCards(2);
    press("undo");
    frame();
    press("undo");
    EXPECT_EQ(gm->mShown.moves, 4);
    advance(0.6);
    EXPECT_EQ(deckNodes(), deck);
    EXPECT_TRUE(discardNodes().empty());
    EXPECT_TRUE(faceUp(deckTop()));
    EXPECT_FALSE(faceUp(deckNodes()[22]));
    EXPECT_FALSE(faceUp(deckNodes()[21]));
}

TEST_F(UndoTest, TheDecksTopKeepsItsFaceUntilTheCardTakenBackCoversIt) {
    startDealt(StackedDeal().deckTop({"S3", "H5"}));
    Node* three = deckTop();
    tap(three);
    untilSelectable();
    advance(0.5);
    Node* five = deckTop();
    press("undo");
    bool backShownUncovered = false, landed = false;
    for (int i = 0; i < 60; ++i) {
        frame();
        landed = landed || (deckTop() == three && !rec(three)->mInPlay);
        backShownUncovered = backShownUncovered || (!landed && !faceUp(five));
    }
    EXPECT_TRUE(landed);
    EXPECT_FALSE(backShownUncovered) << "no back shows on the deck while the three flies back";
    EXPECT_FALSE(faceUp(five));
    EXPECT_TRUE(faceUp(three));
}

TEST_F(UndoTest, RefusedUndoOnlyPlaysItsSound) {
    struct Case {
        const char* what;
        std::function<void(UndoTest&)> setUp;
    };
    const Case cases[] = {
        {"empty history", [](UndoTest&) {}},
        {"hints shown",
         [](UndoTest& t) {
             t.turnDeckCards(1);
             t.press("hint");
         }},
        {"during a reveal",
         [](UndoTest& t) {
             t.turnDeckCards(1);
             t.tap(t.deckTop());
             t.frame();
         }},
        {"during a re-deal",
         [](UndoTest& t) {
             t.takeOffDeck(2);
             t.turnDeckCards(2);
             t.press("reload");
             t.frame();
         }},
        {"during a re-deal started by a tap on the empty deck",
         [](UndoTest& t) {
             t.takeOffDeck(2);
             t.turnDeckCards(2);
             t.tap(t.gm->mDeckObject);
             t.frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDealt();
        c.setUp(*this);
        auto records = gm->mModel.history.size();
        auto pileCards = deckNodes().size() + discardNodes().size();
        int moves = gm->mShown.moves;
        sounds();
        press("undo");
        EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP});
        EXPECT_EQ(gm->mShown.moves, moves);
        advance(2.0);
        EXPECT_EQ(gm->mModel.history.size(), records) << "nothing was taken back";
        EXPECT_EQ(deckNodes().size() + discardNodes().size(), pileCards);
    }
}

TEST_F(UndoTest, AWonGameCannotBeTakenBack) {
    // Undoing the winning move would leave the bonus paid into the score and the win
    // dialog on its way; the win is final instead.
    StackedDeal deal;
    std::istringstream names(kWinnableDeck);
    std::string name;
    for (std::string& deckCard : deal.deck)
        names >> deckCard;
    for (int row = 1; row <= 7; ++row)
        for (int column = 0; column < row; ++column) {
            names >> name;
            deal.at(row, column, name);
        }
    startDealt(deal);
    for (auto [row, column] : kWinningTaps)
        tapWhenReady(card(row, column));
    untilSelectable();
    ASSERT_EQ(gm->mShown.rowsCleared, 7);
    int score = gm->mShown.score;
    int moves = gm->mShown.moves;
    press("undo");
    advance(1.0);
    EXPECT_EQ(gm->mShown.score, score);
    EXPECT_EQ(gm->mShown.moves, moves);
    EXPECT_EQ(gm->mShown.rowsCleared, 7);
}

TEST_F(UndoTest, ANewGameWhileCardsGoBackLeavesTheNewDealWhole) {
    startDealt(StackedDeal().deckTop({"S3", "H5"}).at(7, 5, "D13"));
    turnDeckCards(1);
    tapWhenReady(card(7, 5));
    untilSelectable();
    advance(1.0);
    press("undo");
    frame();
    press("undo");
    advance(0.1); // both records popped, their cards on their way back
    // Both undos have acted: their cards are shown back in their row and on the deck.
    ASSERT_NE(card(7, 5), nullptr);
    ASSERT_EQ(deckNodes().size(), 24u);
    gm->createNewGame();
    advance(kDealt + 1.0);
    EXPECT_EQ(pyramidCount(), 28);
    EXPECT_EQ(deckNodes().size(), 24u);
    EXPECT_TRUE(discardNodes().empty());
    EXPECT_EQ(liveCards(), 52);
    EXPECT_EQ(gm->mShown.score, 0);
}
