// Score and bonus through a whole game, row clears, the win with its dialog and its
// animation, and the clock with the bonus decay.

#include "screens/message_box.h"
#include "table_fixture.h"

using engine::Node;

namespace {
/// A pyramid that the taps of `winningTaps` clear row by row from the bottom; the apex
/// Queen goes last with the deck's Ace.
StackedDeal winnableDeal() {
    // Pairs lie side by side: in the bottom row 1+12, 2+11 and 3+10 add up to thirteen and the
    // King goes alone. Each row can thus be emptied by itself, which uncovers the whole row above.
    const char* rows[7][7] = {
        {"C12"},
        {"D6", "D7"},
        {"S5", "S8", "H13"},
        {"C3", "C10", "C4", "C9"},
        {"D1", "D12", "D2", "D11", "D13"},
        {"H4", "H9", "H5", "H8", "H6", "H7"},
        {"S1", "S12", "S2", "S11", "S3", "S10", "S13"},
    };
    StackedDeal deal;
    for (int row = 1; row <= 7; ++row)
        for (int column = 0; column < row; ++column)
            deal.at(row, column, rows[row - 1][column]);
    // The apex Queen has no card left in the pyramid to go with, so her partner has to be the
    // deck's top card.
    deal.deckTop({"H1"});
    return deal;
}
// Row and column of the sixteen cards to tap, in play order. Each tap on an even column takes the
// card to its right along, except at the Kings in (7,6), (5,4) and (3,2). The order matters: a row
// is covered until the one below it is gone.
const std::vector<std::pair<int, int>> winningTaps = {
    {7, 0}, {7, 2}, {7, 4}, {7, 6}, {6, 0}, {6, 2}, {6, 4}, {5, 0},
    {5, 2}, {5, 4}, {4, 0}, {4, 2}, {3, 0}, {3, 2}, {2, 0}, {1, 0},
};
} // namespace

TEST_F(TableTest, RowsClearedFromTheBottomScoreMoreEachAndTheWinPaysTheBonus) {
    // The last pair adds 1 and the seventh row 50 before the bonus is paid out tenfold: 74 + 51 =
    // 125 pays 1250, while -55 + 51 = -4 is negative and pays nothing.
    for (auto [bonusBefore, payment] : {std::pair{74, 1250}, {-55, 0}}) {
        startDealt(winnableDeal());
        int rowPoints = 0;
        // Stops one short of the end, because the apex tap wins the game and is checked separately
        // below with a bonus set by hand.
        for (std::size_t i = 0; i + 1 < winningTaps.size(); ++i) {
            auto [row, column] = winningTaps[i];
            Node* n = card(row, column);
            // The wait comes before the figures are read, so that a lowering of the bonus by the
            // clock in the meantime does not upset the comparison.
            untilSelectable();
            int score = gm->mShown.score, bonus = gm->mShown.bonus,
                cleared = gm->mShown.rowsCleared;
            bool king = rec(n)->mFaceValue == 13;
            tap(n);
            bool rowDone = rowNodes(row).empty();
            ASSERT_EQ(gm->mShown.rowsCleared, cleared + (rowDone ? 1 : 0)) << row << "," << column;
            // The award grows with the number of rows cleared so far, this one included: 500 for
            // the first, 3000 for the sixth.
            int award = rowDone ? 500 * gm->mShown.rowsCleared : 0;
            rowPoints += award;
            EXPECT_EQ(gm->mShown.score, score + 50 + award);
            // The King's doubling comes before the 50 for the row. A King that ends a row at a
            // bonus of 103 leaves 103 * 2 + 50 = 256.
            EXPECT_EQ(gm->mShown.bonus, (king ? bonus * 2 : bonus + 1) + (rowDone ? 50 : 0));
            EXPECT_EQ(gm->mScoreLabel->text, std::to_string(gm->mShown.score));
        }
        EXPECT_EQ(gm->mShown.rowsCleared, 6);
        EXPECT_EQ(rowPoints, 500 + 1000 + 1500 + 2000 + 2500 + 3000);

        untilSelectable();
        // The bonus is held both in mShown and in mModel, so a value set by hand goes into both to
        // keep them in step.
        gm->mShown.bonus = gm->mModel.bonus = bonusBefore;
        int score = gm->mShown.score;
        tap(card(1, 0));
        // The tap's own time is the zero point for the dialog at 1.6 s and the win animation at
        // 2.1 s.
        double won = now();
        EXPECT_EQ(gm->mShown.rowsCleared, 7);
        EXPECT_FALSE(gm->mTimerOn);
        // 50 for the pair, 500 * 7 for the seventh row, then the payment.
        EXPECT_EQ(gm->mShown.score, score + 50 + 3500 + payment) << bonusBefore;
        EXPECT_EQ(gm->mShown.bonus, bonusBefore + 51);
        // Taken after the timer has stopped; the dialog and the label at the very end must still
        // show this text.
        std::string clock = gm->mTimer->text;

        advanceTo(won + 1.6 - kFrame);
        EXPECT_FALSE(gm->mMessageBox->isShowing);
        // Empties the record of sounds, so that the check below sees just what this one frame
        // plays.
        sounds();
        advanceTo(won + 1.6);
        EXPECT_TRUE(gm->mMessageBox->isShowing);
        EXPECT_TRUE(gm->mDialogBG->activeSelf());
        EXPECT_EQ(gm->mMessageBox->mScore->getComponent<engine::Text>()->text,
                  "Score: " + std::to_string(gm->mShown.score));
        EXPECT_EQ(gm->mMessageBox->mTime->getComponent<engine::Text>()->text, "Time: " + clock);
        EXPECT_EQ(gm->mMessageBox->mMoves->getComponent<engine::Text>()->text,
                  "Moves: " + std::to_string(gm->mShown.moves));
        EXPECT_EQ(sounds(), std::vector<int>{GameManager::VICTORY});

        // Three plays of the win animation, the first 0.5 s after the dialog.
        int playsBefore = gm->mWinAnimationController->playsStarted();
        advanceTo(won + 2.1 - kFrame);
        EXPECT_FALSE(gm->mWinAnimation->activeSelf());
        advanceTo(won + 2.1);
        EXPECT_TRUE(gm->mWinAnimation->activeSelf());
        advance(10);
        EXPECT_EQ(gm->mWinAnimationController->playsStarted() - playsBefore, 3);
        EXPECT_EQ(gm->mAnimCount, 0);
        EXPECT_EQ(gm->mTimer->text, clock) << "the clock stays stopped";
    }
}

TEST_F(TableTest, OnePairThatEmptiesTwoRowsCountsTwoClears) {
    startDealt(StackedDeal().at(6, 0, "S1").at(7, 6, "H12"));
    // takeOut removes cards without score or row count, as the exact totals below show. What
    // remains is one card in each of the two lowest rows, an Ace and a Queen.
    for (int column = 0; column < 6; ++column)
        takeOut(7, column);
    for (int column = 1; column < 6; ++column)
        takeOut(6, column);
    sounds();
    int plays = gm->mRowClearAnimation->playsStarted();
    tap(card(7, 6));
    EXPECT_EQ(gm->mShown.rowsCleared, 2);
    // The two rows are paid one after the other, as first and second clear, not both at 500.
    EXPECT_EQ(gm->mShown.score, 50 + 500 + 1000);
    // The starting 100, 1 for the pair and 50 for each of the two rows.
    EXPECT_EQ(gm->mShown.bonus, 100 + 1 + 100);
    advance(0.7);
    EXPECT_TRUE(gm->mRowClearAnimHolder->activeSelf());
    EXPECT_EQ(gm->mRowClearAnimation->playsStarted() - plays, 2);
    // Both showings read the count when they start: the node stands at the second height.
    EXPECT_EQ(gm->mRowClearAnimHolder->localPosition().y, gm->mRowHolderPos.y + 25);
    int rowClears = 0;
    for (int id : sounds())
        rowClears += id == GameManager::ROW_CLEAR2;
    EXPECT_EQ(rowClears, 2);
}

TEST_F(TableTest, ClockRunsFromTheFirstTapAndLowersTheBonusEveryThreeSeconds) {
    startDealt();
    EXPECT_EQ(gm->mTimer->text, "00:00");
    double first = now();
    // This card finds no partner, so the tap starts the clock but leaves the bonus at 100.
    tap(card(7, 0));
    advanceTo(first + 2.9);
    EXPECT_EQ(gm->mShown.bonus, 100);
    advanceTo(first + 3.0);
    EXPECT_EQ(gm->mShown.bonus, 99);
    EXPECT_EQ(gm->mBonusLabel->text, "99");
    advanceTo(first + 7.0);
    EXPECT_EQ(gm->mTimer->text, "00:07");
    // Lowered at 3 s and again at 6 s.
    EXPECT_EQ(gm->mShown.bonus, 98);

    struct Case {
        double t;
        const char* text;
    };
    for (Case c : {Case{59.5, "00:59"}, Case{60.0, "01:00"}, Case{765.2, "12:45"},
                   Case{3599.9, "59:59"}, Case{3600.0, "1:00:00"}, Case{8102.5, "2:15:02"},
                   Case{36061.0, "10:01:01"}, Case{model::kMaxClockSeconds + 60, "2777:46:39"}}) {
        // Places the start so that the next frame, kFrame later, sees exactly c.t seconds gone:
        // 765.2 s reads 12 * 60 + 45, "12:45". No long wait is needed.
        gm->mStartTime = now() + kFrame - c.t;
        frame();
        EXPECT_EQ(gm->mTimer->text, c.text) << c.t;
    }

    // The bonus goes on falling below zero.
    gm->mShown.bonus = gm->mModel.bonus = 0;
    // 9000 is a multiple of three. The jump lowers the bonus just once, from 0 to -1, not once for
    // each three seconds skipped.
    gm->mStartTime = now() + kFrame - 9000.0;
    frame();
    EXPECT_EQ(gm->mShown.bonus, -1);
    EXPECT_EQ(gm->mBonusLabel->text, "-1");
}

TEST_F(TableTest, TheMovesFigureStopsAtItsMaximum) {
    startDealt();
    // One below the maximum: the first deck tap reaches it, and neither the second tap nor the
    // undo may change it.
    gm->mShown.moves = gm->mModel.moves = model::kMaxMoves - 1;
    tap(deckTop());
    advance(1.0);
    tap(deckTop());
    advance(1.0);
    press("undo");
    advance(1.0);
    EXPECT_EQ(gm->mShown.moves, model::kMaxMoves);
    EXPECT_EQ(gm->mModel.moves, model::kMaxMoves);
    EXPECT_EQ(gm->mMovesLbl->text, std::to_string(model::kMaxMoves));
}

TEST_F(TableTest, BonusSecondOfTheLastGameIsNotLoweredTwice) {
    startDealt();
    // The second at which the bonus was last lowered, as an earlier game would leave it; it
    // outlives createNewGame.
    gm->mSecs = 120;
    gm->createNewGame();
    advance(kDealt);
    // The new game's deal is shuffled: its clock is started without a tap.
    gm->mTimerOn = true;
    gm->mStartTime = now() + kFrame - 120.0;
    frame();
    // 120 is a multiple of three but equals the remembered second, so nothing is taken off. The
    // next lowering comes at 123.
    EXPECT_EQ(gm->mShown.bonus, 100);
    advance(3.0);
    EXPECT_EQ(gm->mShown.bonus, 99);
    EXPECT_EQ(gm->mSecs, 123);
}

TEST_F(TableTest, ANewGameEndsTheCelebrationOfTheGameBefore) {
    struct Case {
        const char* what;
        double newGameAfterWin;
        const char* controls[2];
    };
    const Case cases[] = {
        {"before the row-clear and the dialog", 0.3, {"newgame", "newgame-yes"}},
        {"during the first play of the win animation", 2.5, {"win-ok", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDealt(StackedDeal().at(1, 0, "S13"));
        for (int row = 2; row <= 7; ++row)
            for (int column = 0; column < row; ++column)
                takeOut(row, column);
        // The cards taken out counted no rows, so the six are entered by hand; the apex King then
        // makes the seventh and wins.
        gm->mShown.rowsCleared = gm->mModel.rowsCleared = 6;
        tap(card(1, 0));
        ASSERT_EQ(gm->mShown.rowsCleared, 7);
        advance(c.newGameAfterWin);
        for (const char* control : c.controls)
            if (control) press(control);
        advance(0.1);
        // Makes sure that the controls really started a new game; otherwise the checks for silence
        // below would prove nothing.
        ASSERT_EQ(gm->mGameCount, 1);
        sounds();
        int rowClearPlays = gm->mRowClearAnimation->playsStarted();
        int winPlays = gm->mWinAnimationController->playsStarted();

        // Long enough to pass the times at which the old win would have shown its dialog and
        // played its animation.
        advance(6);
        EXPECT_FALSE(gm->mMessageBox->isShowing) << "no win dialog over the new deal";
        EXPECT_EQ(gm->mWinAnimationPlays, 0);
        EXPECT_EQ(gm->mWinAnimationController->playsStarted(), winPlays);
        EXPECT_EQ(gm->mRowClearAnimation->playsStarted(), rowClearPlays);
        EXPECT_EQ(gm->mRowClearAnimHolder->localPosition().y, gm->mRowHolderPos.y);
        for (int id : sounds()) {
            EXPECT_NE(id, GameManager::VICTORY);
            EXPECT_NE(id, GameManager::ROW_CLEAR2);
        }
    }
}
