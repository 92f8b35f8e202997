// The table's dialogs, the back key, and the hand-over from a finished or abandoned
// game to the next one or to the title screen.

#include "platform/engine.h"
#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/quit_dialog.h"
#include "table/game_manager.h"

void GameManager::update() {
    if (engine::current().input().backKeyDown()) onBack();
    playKeptTap();
    countGameOnItsFirstMove();
    saveGame();
    followWinnability();
    showDeckCount();
    showClassicControls();
    liftSelectedAtRest();
}

void GameManager::onBack() {
    if (mMessageBox && mMessageBox->isShowing) {
        onWinDialogOK();
    } else if (mQuitDialog && mQuitDialog->isShowing) {
        mDialogBG->setActive(false);
        mQuitDialog->hide();
    } else if (mNewGameDialog && mNewGameDialog->isShowing) {
        mDialogBG->setActive(false);
        mNewGameDialog->hide();
    } else if (mQuitDialog && !mHandingOver) {
        mDialogBG->setActive(true);
        mQuitDialog->show();
    }
}

void GameManager::onNewGame() {
    playSound(BUTTON_TAP);
    if (mHandingOver) return; // the next table is on its way: its deal brings the control back
    if (mGameOn) {
        mFromNewGame = true;
        mDialogBG->setActive(true);
        mNewGameDialog->show();
        return;
    }
    mNewGameDialog->hide();
    showFullscreenAd(false);
}

void GameManager::onQuitDialogYes() {
    playSound(BUTTON_TAP);
    mDialogBG->setActive(false);
    if (!mFromNewGame) return;
    mFromNewGame = false;
    mNewGameDialog->hide();
    showFullscreenAd(false);
}

void GameManager::onReplayDeal() {
    if (!mFromNewGame) return; // the dialog is already on its way out
    mDeck->replayNextDeal();
    onQuitDialogYes();
}

void GameManager::onNewGameDialogClose() {
    playSound(BUTTON_TAP);
    mFromNewGame = false;
    mDialogBG->setActive(false);
    mNewGameDialog->hide();
}

void GameManager::onQuitDlgYes() {
    playSound(BUTTON_TAP);
    // A second press while the dialog slides away would start a second hand-over.
    if (!mQuitDialog->isShowing) return;
    saveGame(true); // back to the title: Play resumes this game
    mDialogBG->setActive(false);
    mQuitDialog->hide();
    showFullscreenAd(true);
}

void GameManager::onQuitDialogNo() {
    playSound(BUTTON_TAP);
    mFromNewGame = false;
    mDialogBG->setActive(false);
    mQuitDialog->hide();
}

void GameManager::showFullscreenAd(bool exit) {
    mHandingOver = true;
    double delay = 0.1;
    if (mInterstitialDue && mInterstitialDue()) {
        showProgress("");
        startRoutine(showInterstitalAd());
        delay = 0.75;
    }
    invoke(exit ? "loadTitleScene" : "createNewGame", delay);
}

engine::Routine GameManager::showInterstitalAd() {
    co_await engine::waitSeconds(0.5);
    if (mShowInterstitial) mShowInterstitial();
    hideProgress();
}

void GameManager::showProgress(const std::string& /*text*/) {
    mProgressBar->setActive(true);
    mWinAnimation->setActive(false);
}

void GameManager::hideProgress() {
    mProgressBar->setActive(false);
}

void GameManager::loadTitleScene() {
    engine::current().scenes().load("TitleScene");
}
