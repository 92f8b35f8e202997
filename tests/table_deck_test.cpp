// The deck and the discard pile: the deck turn, the reveal of the next deck card, the
// re-deal and its move record, and new games that interrupt them.

#include "table_fixture.h"

#include <algorithm>
#include <cmath>

using engine::Node;

namespace {
/// Frames that a wait of `seconds` takes at 60 frames a second: it ends at the first
/// frame after it is over.
int framesFor(double seconds) {
    // The small amount taken off keeps rounding noise from adding a frame: 0.2 s is 12 frames even
    // if the product comes out a hair above 12. A wait of 0.06 s is 3.6 frames and so takes 4.
    return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
}
} // namespace

TEST_F(TableTest, DeckTurnMovesTheCardAndRevealsTheNextOne) {
    // A three pairs with a ten, and the pyramid holds nothing but twos, so the tap on S3 turns it
    // onto the discard pile instead of removing a pair.
    startDealt(StackedDeal().deckTop({"S3", "H5"}));
    Node* three = deckTop();
    Node* five = deckNodes()[22];
    sounds();
    tap(three);
    // The shown deck shrinks and the move counts within the tap itself; the card joins the discard
    // pile a frame later.
    EXPECT_EQ(deckNodes().size(), 23u);
    EXPECT_EQ(gm->mShown.moves, 1);
    frame(); // the turn starts after 0.01 s
    ASSERT_EQ(discardTop(), three);
    EXPECT_EQ(three->parent(), gm->mDiscardPile);
    EXPECT_TRUE(rec(three)->mIsDiscardCard);
    EXPECT_FALSE(rec(three)->mIsDeckCard);
    EXPECT_TRUE(rec(three)->mInPlay);
    // lastMove() undoes on a copy of the model, so asking does not change the game. The place in
    // the record is where an undo would put the card back.
    EXPECT_EQ(lastMove(), (Moved{{model::Place::Deck, three}}));
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::CARD_DROP_SOUND});

    double revealStarted = now();
    advanceTo(revealStarted + 0.2 - kFrame);
    EXPECT_FALSE(faceUp(five));
    advanceTo(revealStarted + 0.2);
    EXPECT_TRUE(faceUp(five));
    EXPECT_FALSE(gm->mBusy.takesTaps());
    advanceTo(revealStarted + 0.3);
    EXPECT_TRUE(gm->mBusy.takesTaps());
    // Taps come back 0.1 s before the turned card has come to rest, so the table has to cope with
    // a tap while mInPlay is still set on it.
    EXPECT_TRUE(rec(three)->mInPlay);
    advanceTo(revealStarted + 0.4);
    EXPECT_FALSE(rec(three)->mInPlay);
    EXPECT_EQ(three->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(faceUp(three));
    EXPECT_EQ(gm->mShown.moves, 1) << "the turn itself counts no move";
}

TEST_F(TableTest, DeckCardPairedWithThePyramidLeavesAfterItsRemovalHasBegun) {
    startDealt(StackedDeal().deckTop({"S7", "H5"}).at(7, 2, "D6"));
    Node* seven = deckTop();
    Node* five = deckNodes()[22];
    double tapped = now();
    tap(card(7, 2));
    // The tapped pyramid card comes first in the record and its partner from the deck second.
    EXPECT_EQ(lastMove()[1], (Moved::value_type{model::Place::Deck, seven}));
    // The model took the pair at the tap, as the record above shows, but the shown deck keeps the
    // seven until 0.65 s. This differs from a plain turn, where the shown deck shrinks at once.
    advanceTo(tapped + 0.65 - kFrame);
    EXPECT_EQ(deckTop(), seven);
    EXPECT_FALSE(faceUp(five));
    advanceTo(tapped + 0.65);
    EXPECT_EQ(deckTop(), five);
    EXPECT_TRUE(faceUp(five));
    // The reveal holds taps back for another 0.1 s after the face shows, as it does after a plain
    // turn.
    advanceTo(tapped + 0.75 - kFrame);
    EXPECT_FALSE(gm->mBusy.takesTaps());
    advanceTo(tapped + 0.75);
    EXPECT_TRUE(gm->mBusy.takesTaps());
}

TEST_F(TableTest, TheDecksNextCardTurnsOverAboutItsRevealAndALeavingFaceNeverFlips) {
    struct Case {
        const char* what;
        StackedDeal deal;
        bool pairWithThePyramid;
    };
    const Case cases[] = {
        {"turned onto the discard pile", StackedDeal().deckTop({"S3", "H5"}), false},
        {"paired with the pyramid", StackedDeal().deckTop({"S7", "H5"}).at(7, 2, "D6"), true},
    };
    for (const Case& c : cases) {
        startDealt(c.deal);
        Node* leaving = deckTop();
        Node* next = deckNodes()[22];
        tap(c.pairWithThePyramid ? card(7, 2) : leaving);
        // The -1 marks that the next card has not been seen face up yet.
        float backTurned = 0, faceAtReveal = -1, leavingTurned = 0;
        // 60 frames are one second, which covers the later of the two reveals, 0.65 s after the
        // tap on a pair.
        for (int i = 0; i < 60; ++i) {
            frame();
            float y = next->localEulerAngles().y;
            leavingTurned = std::max(leavingTurned, std::abs(leaving->localEulerAngles().y));
            // backTurned is overwritten while the back shows and so ends as the angle just before
            // the change of side; faceAtReveal is set once, in the first frame after it.
            if (!faceUp(next))
                backTurned = y;
            else if (faceAtReveal < 0)
                faceAtReveal = y;
        }
        EXPECT_GT(backTurned, 45.0f) << c.what << ": the back turns away before the reveal";
        EXPECT_GT(faceAtReveal, 45.0f) << c.what << ": the face turns in after it";
        EXPECT_EQ(next->localEulerAngles().y, 0.0f) << c.what;
        EXPECT_EQ(leavingTurned, 0.0f) << c.what << ": face up all the way";
    }
}

TEST_F(TableTest, ReDealReturnsTheDiscardPileInTheOrderOfThePass) {
    startDealt();
    std::vector<Node*> turned;
    while (!deckNodes().empty()) {
        // Reading deckTop() here and again for the tap gives the same card, because the shown deck
        // changes at the tap and not during the wait that comes before it.
        turned.push_back(deckTop());
        tapWhenReady(deckTop());
    }
    untilSelectable();
    EXPECT_TRUE(gm->mReloadBtn->activeSelf()) << "an empty deck shows the reload control";
    int moves = gm->mShown.moves;

    double started = now();
    tap(gm->mDeckObject); // the empty deck's own place
    EXPECT_TRUE(gm->mDealing);
    std::size_t n = turned.size();
    // Each card's 0.06 s wait is rounded up to whole frames by itself, the closing wait once as a
    // whole. For 24 cards that is 4 * 24 = 96 frames plus 89 for 1.47 s, 185 in all.
    int end = framesFor(0.06) * static_cast<int>(n) + framesFor(0.03 + 0.06 * n);
    advanceTo(started + (end - 1) * kFrame);
    EXPECT_TRUE(gm->mDealing);
    // The history holds the 24 turns and one entry for the whole re-deal; the tap on the empty
    // deck counts as a move but leaves no entry.
    EXPECT_EQ(gm->mModel.history.size(), n + 1) << "the model re-dealt at the tap";
    advanceTo(started + end * kFrame);
    EXPECT_FALSE(gm->mDealing);
    EXPECT_TRUE(gm->mBusy.takesTaps());
    EXPECT_TRUE(gm->mHintEnabled);
    EXPECT_EQ(gm->mShown.moves, moves + 2) << "the tap on the deck and the re-deal";

    EXPECT_TRUE(discardNodes().empty());
    std::vector<Node*> deck = deckNodes();
    // deckNodes() lists the bottom card first, so it is reversed to compare with the order of
    // turning. The card turned first is on top again, and a second pass meets the cards in the
    // same order.
    std::vector<Node*> topDown(deck.rbegin(), deck.rend());
    EXPECT_EQ(topDown, turned);
    EXPECT_TRUE(faceUp(deckTop()));
    EXPECT_TRUE(std::none_of(deck.begin(), deck.end() - 1, faceUp));
    const Moved record = lastMove();
    ASSERT_EQ(record.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(record[i], (Moved::value_type{model::Place::Discard, turned[i]}));
}

TEST_F(TableTest, ReDealLowersABonusAboveAHundred) {
    // A bonus above 100 loses 50, even if that takes it below 100: 101 becomes 51 and 150 becomes
    // 100, while 100 itself stays.
    for (auto [before, after] : {std::pair{101, 51}, {100, 100}, {150, 100}}) {
        startDealt();
        while (deckTop()) {
            tap(deckTop());
            untilSelectable();
        }
        gm->mTimerOn = false; // the bonus falls no further while the clock stands
        // The model and the shown game each hold a bonus, so both are set to keep them in step
        // before the re-deal.
        gm->mShown.bonus = gm->mModel.bonus = before;
        gm->updateScore();
        press("reload");
        untilSelectable();
        EXPECT_EQ(gm->mShown.bonus, after) << before;
        EXPECT_EQ(gm->mBonusLabel->text, std::to_string(after));
    }
}

TEST_F(TableTest, ReDealOfAnEmptyDiscardPileChangesNothing) {
    startDealt();
    // The handler is called directly, since with cards still in the deck a tap there would turn
    // one instead.
    gm->onReDeal();
    EXPECT_FALSE(gm->mDealing);
    EXPECT_TRUE(gm->mBusy.takesTaps());
    EXPECT_TRUE(gm->mModel.history.empty());
    EXPECT_EQ(gm->mShown.moves, 0);
    EXPECT_EQ(deckNodes().size(), 24u);
}

TEST_F(TableTest, NewGameDuringAReDealOrARevealKeepsTheNewPilesWhole) {
    struct Case {
        const char* what;
        StackedDeal deal;
        // A plain function pointer can hold these lambdas because they capture nothing; they get
        // the fixture as an argument.
        void (*interrupt)(TableTest&);
    };
    const Case cases[] = {
        {"re-deal", StackedDeal(),
         [](TableTest& t) {
             for (int i = 0; i < 5; ++i)
                 t.tapWhenReady(t.deckTop());
             t.untilSelectable();
             t.gm->onReDeal();
             // With five cards the re-deal takes 20 + 20 frames, so 0.15 s, or 9 frames, breaks it
             // off while cards are still going back.
             t.advance(0.15);
         }},
        {"reveal after a deck pair", StackedDeal().deckTop({"S7"}).at(7, 2, "D6"),
         [](TableTest& t) {
             t.tap(t.card(7, 2));
             // At 0.5 s the seven is still on the shown deck, which it would leave at 0.65 s. If
             // that step outlived the old game, it would take a card from the new deck.
             t.advance(0.5);
         }},
    };
    for (const Case& c : cases) {
        startDealt(c.deal);
        c.interrupt(*this);
        gm->createNewGame();
        // The two seconds beyond the deal give steps left over from the old game time to show up
        // in the new piles.
        advance(kDealt + 2);
        EXPECT_EQ(deckNodes().size(), 24u) << c.what;
        EXPECT_TRUE(discardNodes().empty()) << c.what;
        EXPECT_EQ(pyramidCount(), 28) << c.what;
        EXPECT_EQ(liveCards(), 52) << c.what;
        EXPECT_TRUE(gm->mModel.history.empty()) << c.what;
        EXPECT_FALSE(gm->mDealing) << c.what;
        EXPECT_TRUE(gm->mBusy.takesTaps()) << c.what;
    }
}

TEST_F(TableTest, RevealOfAnEmptyDeckUnlocksNoTapsDuringTheNextDeal) {
    startDealt();
    while (gm->mShown.deck.size() > 1) {
        // The node must be hidden before the pop, because deckTop() finds it through the shown
        // deck.
        deckTop()->setActive(false);
        gm->mShown.deck.pop_back();
        gm->mModel.deck.pop_back();
    }
    tap(deckTop());
    advance(0.25); // the reveal has shown the reload control and waits its last 0.1 s
    ASSERT_TRUE(gm->mReloadBtn->activeSelf());
    gm->createNewGame();
    // This passes the moment, about 0.31 s after the tap, at which the old reveal would have given
    // taps back.
    advance(0.1);
    EXPECT_TRUE(gm->mDealing);
    EXPECT_FALSE(gm->mBusy.takesTaps()) << "the new deal keeps taps locked until it ends";
}

TEST_F(TableTest, TheDeckCountFollowsTheDeckAndGoesWithItsLastCard) {
    startDealt();
    auto shown = [this] {
        // A hidden label may still hold its text, so it is read as empty unless its node is active
        // in the scene.
        return gm->mDeckCount->node()->activeInHierarchy() ? gm->mDeckCount->text : "";
    };
    EXPECT_EQ(shown(), "24");
    tapWhenReady(deckTop());
    untilSelectable();
    EXPECT_EQ(shown(), "23");
    for (int i = 0; i < 23; ++i)
        tapWhenReady(deckTop());
    untilSelectable();
    EXPECT_EQ(shown(), "") << "no count on the empty deck";
    press("undo");
    untilSelectable();
    EXPECT_EQ(shown(), "1") << "an undo brings a card and its count back";
}
