// The table's dialogs, the back key and the hand-over to the next game or the title.

#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/quit_dialog.h"
#include "table_fixture.h"

TEST_F(TableTest, BackKeyClosesTheOpenDialogOrOpensTheQuitDialog) {
    startDealt();
    // This drops the sounds of the deal, so that the check below can show that the back key opens
    // and closes the quit dialog in silence.
    sounds();
    pressBack();
    EXPECT_TRUE(gm->mQuitDialog->isShowing);
    EXPECT_TRUE(gm->mDialogBG->activeSelf());
    pressBack();
    EXPECT_FALSE(gm->mQuitDialog->isShowing);
    EXPECT_FALSE(gm->mDialogBG->activeSelf());
    EXPECT_TRUE(sounds().empty());
    advance(0.3);
    EXPECT_EQ(gm->mQuitDialog->mQuitDialog->localPosition(), (engine::Vec3{0, 1700, 0}));

    press("newgame");
    EXPECT_TRUE(gm->mNewGameDialog->isShowing);
    EXPECT_TRUE(gm->mFromNewGame);
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP});
    pressBack();
    EXPECT_FALSE(gm->mNewGameDialog->isShowing);
    EXPECT_FALSE(gm->mDialogBG->activeSelf());
    // Answering no clears this flag, as NewGameControlAsksFirst checks, so closing by the back key
    // is not the same path as that answer.
    EXPECT_TRUE(gm->mFromNewGame) << "the back key leaves the request pending";
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(gm->mGameCount, 0);

    // The message box is opened by hand here, without a game won, so the backdrop has to be
    // switched on by hand as well.
    gm->mDialogBG->setActive(true);
    gm->mMessageBox->show("1200", "01: 02", "40");
    pressBack();
    EXPECT_FALSE(gm->mMessageBox->isShowing);
    EXPECT_FALSE(gm->mDialogBG->activeSelf());
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP});
    // pressBack() has already run one frame, and the 0.1 s are counted after it: five frames pass
    // without a new game and the sixth brings it.
    advance(0.1 - kFrame);
    EXPECT_EQ(gm->mGameCount, 0);
    frame();
    EXPECT_EQ(gm->mGameCount, 1) << "the next game follows 0.1 s after the back key";
}

TEST_F(TableTest, NewGameControlAsksFirst) {
    startDealt(StackedDeal().at(7, 0, "S1").at(7, 1, "H12"));
    tap(card(7, 0));
    advance(1.0);
    press("newgame");
    EXPECT_TRUE(gm->mNewGameDialog->isShowing);
    press("newgame-no");
    EXPECT_FALSE(gm->mNewGameDialog->isShowing);
    EXPECT_FALSE(gm->mFromNewGame);
    EXPECT_FALSE(gm->mDialogBG->activeSelf());
    // Half a second is well past the 0.1 s that a hand-over takes, so a new game started in spite
    // of the answer would show here as a score of 0.
    advance(0.5);
    EXPECT_EQ(gm->mShown.score, 50) << "the game goes on";

    press("newgame");
    press("newgame-yes");
    EXPECT_FALSE(gm->mNewGameDialog->isShowing);
    EXPECT_FALSE(gm->mFromNewGame);
    // Six frames are the 0.1 s between the answer and the next game.
    frames(6);
    EXPECT_EQ(gm->mGameCount, 1);
    EXPECT_EQ(gm->mShown.score, 0);
    EXPECT_FALSE(gm->mPlayBtn->activeSelf()) << "the side controls leave during the deal";
}

TEST_F(TableTest, AHandOverToTheNextGameTakesNoFurtherPressOfTheTablesControls) {
    struct Case {
        const char* handOver;
        bool byBackKey; ///< else the new-game control
    };
    for (Case c : {Case{"newgame-yes", false}, Case{"newgame-yes", true}, Case{"win-ok", false},
                   Case{"win-ok", true}}) {
        SCOPED_TRACE(std::string(c.handOver) + (c.byBackKey ? " then back" : " then newgame"));
        startDealt(StackedDeal().at(7, 0, "S1").at(7, 1, "H12"));
        tap(card(7, 0));
        advance(1.0);
        // The std::string makes this compare the text; two plain C strings would compare their
        // addresses.
        if (c.handOver == std::string("win-ok")) {
            gm->mDialogBG->setActive(true);
            gm->mMessageBox->show("1", "00: 01", "1");
        } else {
            press("newgame");
        }
        press(c.handOver);
        // The second press falls in the short wait before the next game starts. press() requires
        // the control to be visible, so the new-game control is still on screen then and has to
        // ignore the click.
        if (c.byBackKey)
            pressBack();
        else
            press("newgame");
        advance(kDealt + 0.5);
        // A count of 1 shows that the hand-over ran once and that the second press did not start
        // another game.
        EXPECT_EQ(gm->mGameCount, 1);
        EXPECT_FALSE(gm->mNewGameDialog->isShowing);
        EXPECT_FALSE(gm->mQuitDialog->isShowing);
        EXPECT_FALSE(gm->mDialogBG->activeSelf());
    }
}

TEST_F(TableTest, QuitConfirmedLoadsTheTitle) {
    startDealt();
    pressBack();
    press("quit-no");
    EXPECT_FALSE(gm->mQuitDialog->isShowing);
    pressBack();
    press("quit-yes");
    EXPECT_FALSE(gm->mDialogBG->activeSelf());
    advance(0.1);
    EXPECT_EQ(engine.scenes().activeScene(), "TitleScene");
}

TEST_F(TableTest, HandOverWaitsForADueInterstitial) {
    startDealt();
    int shown = 0;
    // Both hooks are replaced, so the test decides that an interstitial is due and counts the
    // calls that show it.
    gm->mInterstitialDue = [] { return true; };
    gm->mShowInterstitial = [&shown] { ++shown; };
    gm->mDialogBG->setActive(true);
    gm->mMessageBox->show("1", "00: 01", "1");
    double ok = now();
    press("win-ok");
    EXPECT_TRUE(gm->mProgressBar->activeSelf());
    EXPECT_FALSE(gm->mWinAnimation->activeSelf());
    advanceTo(ok + 0.5 - kFrame);
    EXPECT_EQ(shown, 0);
    advanceTo(ok + 0.5);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(gm->mProgressBar->activeSelf());
    // The next game waits another 0.25 s after the interstitial was shown, in place of the plain
    // 0.1 s hand-over.
    advanceTo(ok + 0.75 - kFrame);
    EXPECT_EQ(gm->mGameCount, 0);
    advanceTo(ok + 0.75);
    EXPECT_EQ(gm->mGameCount, 1);
}

TEST_F(TableTest, NewGameDuringARemovalTouchesNoOldCard) {
    struct Case {
        const char* what;
        double after;
    };
    for (Case c : {Case{"approach", 0.2}, Case{"fly-out", 0.6}, Case{"spin", 1.2}}) {
        startDealt(StackedDeal().at(7, 0, "S1").at(7, 1, "H12").at(7, 3, "D13"));
        tap(card(7, 0));
        // A pair keeps taps locked for 50 frames, about 0.83 s, so after 0.9 s the tap on the King
        // is taken. A King leaves alone, without a partner.
        advance(0.9);
        tap(card(7, 3));
        advance(c.after - 0.9 > 0 ? c.after - 0.9 : 0);
        gm->createNewGame();
        // The old removals get two seconds beyond the new deal to finish; one still running would
        // show as a missing or surplus card in the counts below.
        advance(kDealt + 2);
        EXPECT_EQ(pyramidCount(), 28) << c.what;
        EXPECT_EQ(deckNodes().size(), 24u) << c.what;
        EXPECT_EQ(liveCards(), 52) << c.what;
        EXPECT_TRUE(gm->mBusy.takesTaps()) << c.what;
    }
}
