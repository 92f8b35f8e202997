// Taps on cards: blocking, the partner search, the deck–discard offer, Kings, the move
// counter and the refusal of taps while the table is busy.

#include "table_fixture.h"

#include <functional>
#include <limits>

using engine::Node;

// A card at (row, column) is covered by (row + 1, column) and (row + 1, column + 1), so (6,2) is
// free once both (7,2) and (7,3) are gone. Its neighbours each keep one cover, (7,1) and (7,4).
TEST_F(TableTest, ACardIsBlockedWhileACardOfTheRowBelowCoversIt) {
    startDealt();
    EXPECT_FALSE(gm->isCardBlocked(card(7, 0)));
    EXPECT_TRUE(gm->isCardBlocked(card(6, 2)));
    takeOut(7, 2);
    EXPECT_TRUE(gm->isCardBlocked(card(6, 2))); // the lower-right neighbour still covers it
    takeOut(7, 3);
    EXPECT_FALSE(gm->isCardBlocked(card(6, 2)));
    EXPECT_TRUE(gm->isCardBlocked(card(6, 1)));
    EXPECT_TRUE(gm->isCardBlocked(card(6, 3)));
}

TEST_F(TableTest, TapOnABlockedCardShakesItAndPlaysNothing) {
    // The Ace at (6,0) would pair with the free Queen if nothing covered it.
    startDealt(StackedDeal().at(6, 0, "S1").at(7, 3, "H12"));
    Node* covered = card(6, 0);
    engine::Vec3 at = covered->localPosition();
    tap(covered);
    // Early enough to catch the card in mid-shake; by the second look, half a second later, it
    // must be back.
    advance(0.05);
    EXPECT_NE(covered->localPosition(), at) << "the refusal shows";
    advance(0.5);
    expectNear(covered->localPosition(), at);
    // A refusal does not lock the table, so the player can tap another card at once.
    EXPECT_TRUE(gm->mBusy.takesTaps());
    EXPECT_EQ(gm->mShown.moves, 0);
    EXPECT_EQ(gm->mShown.score, 0);
    // The full pyramid, 1 + 2 + ... + 7 cards: the Queen was not taken either.
    EXPECT_EQ(pyramidCount(), 28);
    EXPECT_TRUE(gm->mTimerOn); // the clock starts with the first accepted tap all the same
}

TEST_F(TableTest, PartnerSearchPrefersTheBottomRowThenListOrder) {
    struct Case {
        const char* what;
        StackedDeal deal;
        std::pair<int, int> expected;
        int firstTap = 0; ///< the column of the bottom-row 5 tapped first
    };
    // A 5 and an 8 side by side in the bottom row are paired first, which frees the card
    // above them.
    const Case cases[] = {
        {"bottom row before the row above",
         StackedDeal().at(7, 0, "S5").at(7, 1, "S8").at(6, 0, "H1").at(7, 5, "D1").at(7, 3, "C12"),
         {7, 5}},
        {"first in the row's list",
         StackedDeal().at(7, 0, "S5").at(7, 1, "S8").at(7, 4, "H1").at(7, 6, "D1").at(7, 3, "C12"),
         {7, 4}},
        {"a free card after a blocked one",
         StackedDeal().at(7, 5, "S5").at(7, 6, "S8").at(6, 0, "H1").at(6, 5, "D1").at(7, 3, "C12"),
         {6, 5},
         5},
    };
    for (const Case& c : cases) {
        startDealt(c.deal);
        tap(card(7, c.firstTap));
        Node* queen = card(7, 3);
        Node* expected = card(c.expected.first, c.expected.second);
        // The first pair keeps taps away for a while, so the Queen's tap has to wait or it would
        // be refused.
        tapWhenReady(queen);
        ASSERT_EQ(gm->mModel.history.size(), 2u) << c.what;
        // A move lists the tapped card first and the partner found for it second.
        EXPECT_EQ(lastMove(),
                  (Moved{{model::Place::Pyramid, queen}, {model::Place::Pyramid, expected}}))
            << c.what;
    }
}

TEST_F(TableTest, PyramidPartnerComesBeforeTheDeckAndTheDeckBeforeTheDiscardPile) {
    struct Case {
        const char* what;
        StackedDeal deal;
        model::Place partnerFrom;
    };
    // The first 7 of the deck is turned onto the discard pile while the 6 at (6,0) is
    // still covered; the 5 and the 8 that cover it are then paired.
    auto base = [] { return StackedDeal().at(7, 0, "S5").at(7, 1, "S8").at(6, 0, "D6"); };
    // Each deal drops the best source of the one before. With all three 7s in reach the pyramid
    // wins, without its 7 the deck does, and the discard pile is used when the deck shows a 2.
    const Case cases[] = {
        {"free pyramid 7", base().at(7, 4, "C7").deckTop({"S7", "H7"}), model::Place::Pyramid},
        {"deck 7 and discard 7", base().deckTop({"S7", "H7"}), model::Place::Deck},
        {"discard 7 only", base().deckTop({"S7", "C2"}), model::Place::Discard},
    };
    for (const Case& c : cases) {
        startDealt(c.deal);
        // The 7 has no free 6 to go with yet, so this tap turns it over instead of pairing it.
        tap(deckTop());
        tapWhenReady(card(7, 0));
        Node* six = card(6, 0);
        tapWhenReady(six);
        // Three moves: the turned 7, the pair of 5 and 8, and the pair under test.
        ASSERT_EQ(gm->mModel.history.size(), 3u) << c.what;
        EXPECT_EQ(lastMove()[0], (Moved::value_type{model::Place::Pyramid, six}));
        EXPECT_EQ(lastMove()[1].first, c.partnerFrom) << c.what;
    }
}

TEST_F(TableTest, DeckAndDiscardPairIsOfferedAndSettledByMatchOrSkip) {
    // The 9 is turned onto the discard pile, then the deck shows the 4.
    StackedDeal deal = StackedDeal().deckTop({"S9", "H4", "C2"});
    for (bool match : {true, false}) {
        // Both ends of the pair are tried, since a tap on either the deck's 4 or the 9 on the
        // discard pile must bring up the same offer.
        for (bool tapDiscard : {false, true}) {
            startDealt(deal);
            Node* nine = deckTop();
            tap(nine);
            untilSelectable();
            advance(0.2); // the 9 lands on the discard pile
            Node* four = deckTop();
            tap(tapDiscard ? discardTop() : four);
            EXPECT_TRUE(gm->mMatchButton->activeSelf());
            EXPECT_TRUE(gm->mSkipButton->activeSelf());
            EXPECT_TRUE(gm->mBusy.takesTaps());
            // The one move is the turning of the 9. The offer stays open until a button settles
            // it, and that is when the second move is counted.
            EXPECT_EQ(gm->mShown.moves, 1) << "the offer counts no move";
            EXPECT_EQ(gm->mShown.score, 0);

            press(match ? "match" : "skip");
            EXPECT_FALSE(gm->mMatchButton->activeSelf());
            EXPECT_FALSE(gm->mSkipButton->activeSelf());
            EXPECT_EQ(gm->mShown.moves, 2);
            EXPECT_EQ(gm->mMovesLbl->text, "2");
            advance(1.0);
            if (match) {
                EXPECT_EQ(gm->mShown.score, 50);
                // The deck's card comes first here whichever of the two was tapped.
                EXPECT_EQ(lastMove(),
                          (Moved{{model::Place::Deck, four}, {model::Place::Discard, nine}}));
                EXPECT_TRUE(discardNodes().empty());
                // 52 cards less the 28 of the pyramid leave 24, and the 9 and the 4 are gone from
                // those.
                EXPECT_EQ(deckNodes().size(), 22u);
            } else {
                EXPECT_EQ(gm->mShown.score, 0);
                // Skipping turns the 4 over onto the 9, just as a tap on a deck card without
                // partner would.
                EXPECT_EQ(discardTop(), four);
                EXPECT_EQ(discardNodes().size(), 2u);
            }
            EXPECT_TRUE(faceUp(deckTop()));
        }
    }
}

TEST_F(TableTest, KingsAreRemovedAloneFromEveryPlace) {
    struct Case {
        const char* what;
        StackedDeal deal;
        model::Place from;
    };
    const Case cases[] = {
        {"pyramid", StackedDeal().at(7, 2, "S13"), model::Place::Pyramid},
        {"deck", StackedDeal().deckTop({"H13", "D5"}), model::Place::Deck},
        {"discard", StackedDeal().deckTop({"C2", "H13", "D5"}), model::Place::Discard},
    };
    for (const Case& c : cases) {
        startDealt(c.deal);
        Node* below = nullptr;
        // A tap on the deck's King would remove him, so he has to be skipped onto the pile. The 2
        // goes there first to show that only the King is taken off again.
        if (c.from == model::Place::Discard) {
            tap(deckTop()); // a 2 to lie under the King
            untilSelectable();
            below = discardTop();
            gm->onSkip(); // the only way for a King onto the discard pile
            untilSelectable();
            advance(0.5);
        }
        Node* king = c.from == model::Place::Pyramid ? card(7, 2)
                     : c.from == model::Place::Deck  ? deckTop()
                                                     : discardTop();
        // The way to the discard pile has already cost moves, so the count is compared with the
        // one just before the King's tap.
        int moves = gm->mShown.moves;
        tap(king);
        EXPECT_EQ(gm->mShown.score, 50) << c.what;
        // The starting 100 doubled, without the 1 that a pair would add.
        EXPECT_EQ(gm->mShown.bonus, 200) << c.what;
        EXPECT_EQ(gm->mBonusLabel->text, "200");
        EXPECT_EQ(lastMove(), (Moved{{c.from, king}})) << c.what;
        // Taking a King from the discard pile counts no move, while from the pyramid or the deck
        // he counts one.
        EXPECT_EQ(gm->mShown.moves, moves + (c.from == model::Place::Discard ? 0 : 1)) << c.what;
        EXPECT_EQ(gm->mShown.rowsCleared, 0);
        advance(1.0);
        EXPECT_FALSE(king->activeSelf()) << c.what;
        if (c.from == model::Place::Pyramid) {
            EXPECT_EQ(pyramidCount(), 27);
        } else if (c.from == model::Place::Deck) {
            EXPECT_EQ(deckTop()->name(), "D5");
        } else {
            EXPECT_EQ(discardTop(), below);
        }
    }
}

TEST_F(TableTest, MovesCountedByTaps) {
    struct Case {
        const char* what;
        StackedDeal deal;
        // Gets the fixture as an argument, since the table it acts on is dealt only when the case
        // runs.
        std::function<void(TableTest&)> act;
        int moves;
    };
    auto tapCard = [](int row, int column) {
        return [row, column](TableTest& t) { t.tap(t.card(row, column)); };
    };
    // On the pyramid only a tap that removes cards counts, and on the deck turning counts like
    // pairing. The discard pile is the other way round: a tap without partner counts one, so with
    // the turn before it that makes 2, but a pair made from there adds nothing to the turn's 1.
    const Case cases[] = {
        {"pyramid pair", StackedDeal().at(7, 0, "S1").at(7, 1, "H12"), tapCard(7, 0), 1},
        {"pyramid blocked", StackedDeal().at(6, 0, "S1").at(7, 4, "H12"), tapCard(6, 0), 0},
        {"pyramid without partner", StackedDeal(), tapCard(7, 0), 0},
        {"deck pair", StackedDeal().deckTop({"S1"}).at(7, 2, "H12"),
         [](TableTest& t) { t.tap(t.deckTop()); }, 1},
        {"deck turned", StackedDeal(), [](TableTest& t) { t.tap(t.deckTop()); }, 1},
        {"discard without partner", StackedDeal(),
         [](TableTest& t) {
             t.tap(t.deckTop());
             t.untilSelectable();
             t.advance(0.2); // the 2 lands on the discard pile
             t.tap(t.discardTop());
         },
         2},
        {"discard pair", StackedDeal().deckTop({"S1"}).at(6, 0, "H12"),
         [](TableTest& t) {
             // With (6,0) covered the deck's Ace finds no partner and is turned over. Taking out
             // (7,0) and (7,1) then frees the Queen for the tap on the discard pile.
             t.tap(t.deckTop()); // the Queen is still covered
             t.takeOut(7, 0);
             t.takeOut(7, 1);
             t.untilSelectable();
             t.advance(0.2);
             t.tap(t.discardTop());
         },
         1},
        {"empty deck itself", StackedDeal(),
         [](TableTest& t) {
             // The deck is kept in mShown and in mModel; both are emptied so that they agree when
             // the deck's own node is tapped.
             t.gm->mShown.deck.clear();
             t.gm->mModel.deck.clear();
             t.tap(t.gm->mDeckObject);
         },
         1},
    };
    for (const Case& c : cases) {
        startDealt(c.deal);
        c.act(*this);
        EXPECT_EQ(gm->mShown.moves, c.moves) << c.what;
        EXPECT_EQ(gm->mMovesLbl->text, std::to_string(c.moves)) << c.what;
    }
}

TEST_F(TableTest, CardWithoutPartnerIsShakenInPlace) {
    startDealt();
    Node* n = card(7, 3);
    engine::Vec3 home = n->localPosition();
    tap(n);
    EXPECT_TRUE(gm->mBusy.takesTaps());
    // The shake is over soon, so it is looked for after a few frames. The card must then stand
    // exactly where it was, or repeated refusals would make it drift.
    frames(3);
    EXPECT_NE(n->localPosition(), home);
    advance(0.2);
    EXPECT_EQ(n->localPosition(), home);
    EXPECT_EQ(gm->mShown.score, 0);
}

TEST_F(TableTest, TapsAreRefusedWhileDealingBusyOrOnAMovingCard) {
    // startTable leaves the deal running, which this test needs; taps are refused at 4.45 s and
    // accepted at 4.5 s.
    startTable(StackedDeal()
                   .at(7, 0, "S1")
                   .at(7, 1, "H12")
                   .at(7, 5, "D1")
                   .at(7, 6, "C12")
                   .at(7, 3, "S13"));
    advanceTo(4.45);
    tap(card(7, 0));
    EXPECT_FALSE(gm->mTimerOn) << "refused while dealing";
    EXPECT_EQ(gm->mShown.moves, 0);
    advanceTo(4.5);
    tap(card(7, 0));
    EXPECT_TRUE(gm->mTimerOn);
    EXPECT_EQ(gm->mShown.score, 50);

    // A pair keeps taps away until its cards fly out, about 0.8 s.
    advanceTo(5.5);
    Node* king = card(7, 3);
    double tapped = now();
    tap(card(7, 5));
    EXPECT_EQ(gm->mShown.score, 100);
    // Brackets the moment of release: the King is refused 0.8 s after the pair's tap and accepted
    // at 0.85 s. The score moves at the tap itself, so it tells at once whether a tap was taken.
    advanceTo(tapped + 0.8);
    tap(king);
    EXPECT_EQ(gm->mShown.score, 100) << "refused while busy";
    advanceTo(tapped + 0.85);
    tap(king);
    EXPECT_EQ(gm->mShown.score, 150);
    // A King keeps them away for 0.7 s.
    double kingTapped = now();
    advanceTo(kingTapped + 0.7 - kFrame);
    EXPECT_FALSE(gm->mBusy.takesTaps());
    advanceTo(kingTapped + 0.7);
    EXPECT_TRUE(gm->mBusy.takesTaps());

    // A card on its way is not taken, and the tap starts no clock.
    Node* moving = card(7, 2);
    // Marks the card as moving by hand. The timer is switched off as well, so that a clock wrongly
    // started by the refused tap would show.
    rec(moving)->mInPlay = true;
    gm->mTimerOn = false;
    int moves = gm->mShown.moves;
    tap(moving);
    EXPECT_FALSE(gm->mTimerOn);
    EXPECT_EQ(gm->mShown.moves, moves);
    EXPECT_TRUE(gm->mBusy.takesTaps());
}

TEST_F(TableTest, KingsDoubleTheBonusUpToACapThatTheWinPaymentCannotOverflow) {
    startDealt(StackedDeal().at(7, 2, "S13"));
    // Doubled freely this would be about half the int range, and ten times that would overflow.
    gm->mShown.bonus = gm->mModel.bonus = std::numeric_limits<int>::max() / 4;
    tap(card(7, 2));
    EXPECT_GT(gm->mShown.bonus, std::numeric_limits<int>::max() / 40);
    // The cap must lie between the two bounds. At most max / 20 is 107374182, and ten times that,
    // 1073741820, uses only half the range and leaves room for the score it is added to.
    EXPECT_LE(gm->mShown.bonus, std::numeric_limits<int>::max() / 20) << "ten times it still fits";
}
