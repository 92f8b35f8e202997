// The deal: its timeline, the row map and the geometry of the pyramid, the 4:3 layout,
// the side controls, and new games started while a deal runs.

#include "table_fixture.h"

using engine::Node;

namespace {
/// A deal whose every card has its own name: deck "D1".."D12","H1".."H12" (bottom
/// first), pyramid "S1".."S12" and "C1".."C12" and four more, apex first.
StackedDeal namedDeal() {
    StackedDeal deal;
    // Index 23 is the deck's top: i = 0 gives D1, i = 11 gives D12, i = 12 starts again at H1 and
    // i = 23 gives H12.
    for (int i = 0; i < 24; ++i)
        deal.deck[static_cast<std::size_t>(i)] =
            std::string(i < 12 ? "D" : "H") + std::to_string(i % 12 + 1);
    int k = 0;
    // k runs on across the rows, so row r starts at k = r(r - 1)/2. Row 7 starts at k = 21, and
    // its last card, k = 27, gets 27 % 12 + 1 = 4 and is C4.
    for (int row = 1; row <= 7; ++row)
        for (int column = 0; column < row; ++column, ++k)
            deal.at(row, column, std::string(k < 12 ? "S" : "C") + std::to_string(k % 12 + 1));
    return deal;
}
} // namespace

TEST_F(TableTest, DealTimelinePutsTheCodesInTheirPlaces) {
    // The times below are readings of the clock, not offsets from a saved start, so nothing may
    // run frames before this call.
    startTable(namedDeal());
    EXPECT_TRUE(gm->mGameOn);
    EXPECT_TRUE(gm->mDealing);
    EXPECT_FALSE(gm->mBusy.takesTaps());

    // Checking one frame before a time and again at it pins the event to a single frame. The same
    // bracket is used for each step of the timeline.
    advanceTo(0.1 - kFrame);
    EXPECT_TRUE(deckNodes().empty());
    advanceTo(0.1);
    ASSERT_EQ(deckNodes().size(), 24u);
    EXPECT_EQ(deckNodes().front()->name(), "D1");
    EXPECT_EQ(deckTop()->name(), "H12");
    for (Node* n : deckNodes()) {
        EXPECT_FALSE(faceUp(n));
        EXPECT_TRUE(rec(n)->mIsDeckCard);
    }

    // The (k+1)-th pyramid card starts at 0.3 + 0.15 k with the deal sound.
    sounds();
    for (int k = 0; k < 28; ++k) {
        advanceTo(0.3 + 0.15 * k - kFrame);
        EXPECT_EQ(pyramidCount(), k) << k;
        advanceTo(0.3 + 0.15 * k);
        EXPECT_EQ(pyramidCount(), k + 1) << k;
        // sounds() empties the record as it reads it, so this also proves that one card makes
        // exactly one deal sound.
        EXPECT_EQ(sounds(), std::vector<int>{GameManager::CARD_DEAL}) << k;
    }
    EXPECT_EQ(card(1, 0)->name(), "S1");
    EXPECT_EQ(card(7, 6)->name(), "C4");

    // The last card starts at 0.3 + 0.15 * 27 = 4.35, and the deal ends one more interval later,
    // at 4.5.
    advanceTo(4.5 - kFrame);
    EXPECT_TRUE(gm->mDealing);
    EXPECT_FALSE(gm->mHintBtn->activeSelf());
    advanceTo(4.5);
    EXPECT_FALSE(gm->mDealing);
    EXPECT_TRUE(gm->mBusy.takesTaps());
    EXPECT_TRUE(gm->mPlayBtn->activeSelf());
    // Taps come back while the deck's top card still lies face down; its reveal follows 0.2 s
    // after the end of the deal.
    EXPECT_FALSE(faceUp(deckTop()));
    advanceTo(4.7);
    EXPECT_TRUE(faceUp(deckTop()));
    EXPECT_FALSE(faceUp(deckNodes()[22]));
    // The controls need 0.5 s from the end of the deal to reach their places. startDealt() stops
    // at 4.8, so a test that uses it begins while they are still on their way.
    advanceTo(5.0);
    EXPECT_EQ(gm->mPlayBtn->localPosition(), gm->mPlayBtnDest->localPosition());
    EXPECT_EQ(gm->mPlayBtn->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(TableTest, RowMapHoldsEachRowInColumnOrderAtItsSlots) {
    startDealt();
    ASSERT_EQ(gm->mRowsLaid, 7);
    for (int row = 1; row <= 7; ++row) {
        const auto cards = rowNodes(row);
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(row));
        for (int column = 0; column < row; ++column) {
            Node* n = cards[static_cast<std::size_t>(column)];
            // Row keys count from 1, but the index kept in the card counts from 0.
            EXPECT_EQ(rec(n)->mRowIndex, row - 1);
            EXPECT_EQ(rec(n)->mColumnIndex, column);
            EXPECT_TRUE(rec(n)->mIsPlayerCard);
            EXPECT_FALSE(rec(n)->mInPlay);
            EXPECT_TRUE(faceUp(n));
            EXPECT_EQ(n->parent(), gm->mFirstCard);
            EXPECT_EQ(n->localScale(), gm->cardScale);
        }
    }
    // Positions are relative to mFirstCard. These four fit x = 64 * column - 32 * (row - 1) and y
    // = -40 * (row - 1): for row 7, column 6 that is 384 - 192 = 192 and -240.
    EXPECT_EQ(card(7, 0)->localPosition(), (engine::Vec3{-192, -240, 0}));
    EXPECT_EQ(card(7, 6)->localPosition(), (engine::Vec3{192, -240, 0}));
    EXPECT_EQ(card(2, 0)->localPosition(), (engine::Vec3{-32, -40, 0}));
    EXPECT_EQ(card(2, 1)->localPosition(), (engine::Vec3{32, -40, 0}));
}

TEST_F(TableTest, NewGameDuringTheDealEndsItAndDealsAFullTable) {
    startTable();
    // At 2.0 the deal is part way: card k = 11 started at 1.95, so 12 of the 28 pyramid cards are
    // out.
    advanceTo(2.0);
    gm->createNewGame();
    EXPECT_FALSE(gm->mPlayBtn->activeSelf());
    advanceTo(2.0 + kDealt);
    EXPECT_EQ(pyramidCount(), 28);
    EXPECT_EQ(deckNodes().size(), 24u);
    // This counts card nodes in the whole scene, not the piles. 28 + 24 = 52 leaves no room for a
    // card of the broken-off deal.
    EXPECT_EQ(liveCards(), 52);
    EXPECT_FALSE(gm->mDealing);
    EXPECT_TRUE(gm->mBusy.takesTaps());
    EXPECT_EQ(gm->mGameCount, 1);
    EXPECT_TRUE(gm->mPlayBtn->activeSelf());
}

TEST_F(TableTest, NewGameResetsTheFiguresAndKeepsTheClockSecond) {
    startDealt(StackedDeal().at(7, 0, "S1").at(7, 1, "H12"));
    tap(card(7, 0));
    gm->mSecs = 120;
    advance(1.0);
    gm->createNewGame();
    // No frame runs between createNewGame() and these checks, so the figures and labels must be
    // reset inside the call itself, not by the deal that follows.
    EXPECT_EQ(gm->mShown.score, 0);
    EXPECT_EQ(gm->mShown.bonus, 100);
    EXPECT_EQ(gm->mShown.moves, 0);
    EXPECT_EQ(gm->mShown.rowsCleared, 0);
    EXPECT_FALSE(gm->mTimerOn);
    EXPECT_EQ(gm->mTimer->text, "00:00");
    EXPECT_EQ(gm->mScoreLabel->text, "0");
    EXPECT_EQ(gm->mBonusLabel->text, "100");
    EXPECT_EQ(gm->mMovesLbl->text, "0");
    EXPECT_TRUE(gm->mModel.history.empty());
    // The label already reads 00:00 while mSecs keeps its value, so the two do not agree right
    // after a new game.
    EXPECT_EQ(gm->mSecs, 120);
    advance(kDealt);
    // The pair taken out of the old game is gone with it.
    EXPECT_EQ(liveCards(), 52);
}

TEST_F(TableTest, SideControlsFlyInFromTheirStartMarkersWhenEachDealEnds) {
    startTable();
    const std::pair<Node*, std::pair<Node*, Node*>> controls[] = {
        {gm->mHintBtn, {gm->mHintBtnOrig, gm->mHintBtnDest}},
        {gm->mUndoBtn, {gm->mUndoBtnOrig, gm->mUndoBtnDest}},
        {gm->mPlayBtn, {gm->mPlayBtnOrig, gm->mPlayBtnDest}},
        {gm->mSettingBtn, {gm->mSettingBtnOrig, gm->mSettingBtnDest}},
    };
    // The first round watches the deal of startTable(), the second the one that createNewGame()
    // starts at the end of the first round. Times are therefore taken from `started`.
    for (const char* deal : {"first deal", "deal of a new game"}) {
        SCOPED_TRACE(deal);
        double started = now();
        for (auto& [control, markers] : controls)
            EXPECT_FALSE(control->activeSelf()) << control->name();
        advanceTo(started + 4.5 + kFrame);
        for (auto& [control, markers] : controls) {
            EXPECT_TRUE(control->activeSelf()) << control->name();
            // A control becomes active at its start marker before it moves, so it never shows up
            // first at the place where the last flight left it.
            EXPECT_EQ(control->localPosition().y, markers.first->localPosition().y)
                << control->name() << " waits at its start marker";
        }
        advanceTo(started + 5.0 + kFrame);
        for (auto& [control, markers] : controls) {
            EXPECT_EQ(control->localPosition().y, markers.second->localPosition().y)
                << control->name();
            EXPECT_EQ(control->localScale().x, 1.0f) << control->name();
        }
        gm->createNewGame();
    }
}
