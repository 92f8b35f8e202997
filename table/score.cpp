// Score, bonus, clock and moves on their labels; the row-clear animation; the win with
// its dialog and its animation played three times.

#include "platform/engine.h"
#include "screens/clock_text.h"
#include "screens/message_box.h"
#include "table/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr int kWinAnimationPlays = 3;
/// A clock reading that lands on a whole second by the frame clock counts as that second
/// despite rounding.
constexpr double kClockSlack = 1e-6;
} // namespace

void GameManager::updateScore() {
    mScoreLabel->text = std::to_string(mShown.score);
    mBonusLabel->text = std::to_string(mShown.bonus);
}

void GameManager::updateMoves() {
    mMovesLbl->text = std::to_string(mShown.moves);
}

void GameManager::showClock(double seconds) {
    mTimer->text = clockText(seconds);
}

double GameManager::clockReading() const {
    if (!mTimerOn) return 0;
    return std::clamp(engine::time() - mStartTime, 0.0, model::kMaxClockSeconds);
}

void GameManager::onGui() {
    showRedo();
    if (!mTimerOn) return;
    engine::current().showClockTicking();
    double t = std::min(engine::time() - mStartTime + kClockSlack, model::kMaxClockSeconds);
    showClock(t);
    int n = static_cast<int>(std::floor(t));
    if (n > 0 && n % 3 == 0 && n != mSecs) {
        --mShown.bonus;
        mModel.lowerBonus(1);
        mSecs = n;
        mBonusLabel->text = std::to_string(mShown.bonus);
    }
}

engine::Routine GameManager::showRowClearAnimation() {
    int game = mGameCount;
    co_await engine::waitSeconds(0.65);
    if (game != mGameCount) co_return; // the row was cleared in a game that has ended
    int k = mShown.rowsCleared;
    mRowClearAnimation->node()->setActive(false);
    mRowClearAnimHolder->setActive(true);
    mRowClearAnimHolder->setLocalPosition(
        {mRowHolderPos.x, mRowHolderPos.y + 25.0f * static_cast<float>(k) - 25, mRowHolderPos.z});
    mRowClearAnimation->node()->setActive(true);
    mRowClearAnimation->setSequence("rowclear");
    mRowClearAnimation->setLoopOnce();
    mRowClearAnimation->play();
    playSound(ROW_CLEAR2);
}

engine::Routine GameManager::showWinDialog() {
    int game = mGameCount;
    co_await engine::waitSeconds(1.6);
    if (game != mGameCount) co_return; // a new game was asked for before the dialog came
    mDialogBG->setActive(true);
    keepResult();
    mMessageBox->show(std::to_string(mShown.score), mTimer->text, std::to_string(mShown.moves));
    if (mMessageBox->mBests) {
        std::string bests = bests_.score ? "New best score!" : "";
        if (bests_.time) bests += std::string(bests.empty() ? "" : "  ") + "Fastest win!";
        mMessageBox->mBests->text = bests;
    }
    startRoutine(showWinAnimation());
    playSound(VICTORY);
}

engine::Routine GameManager::showWinAnimation() {
    mAnimCount = 0;
    int game = mGameCount;
    co_await engine::waitSeconds(0.5);
    if (game != mGameCount) co_return; // the dialog was closed and the next game dealt
    mWinAnimation->setActive(true);
    mWinAnimationController->setSequence("win");
    mWinAnimationController->setLoopOnce();
    mWinAnimationController->play();
    ++mWinAnimationPlays;
}

void GameManager::MWinAnimationController_OnPlayStoppedEvent(engine::Node* /*obj*/) {
    ++mAnimCount;
    if (mAnimCount < kWinAnimationPlays) {
        mWinAnimationController->setSequence("win");
        mWinAnimationController->restart();
        ++mWinAnimationPlays;
    } else {
        mAnimCount = 0;
    }
}

void GameManager::onEnable() {
    stopHandlerId_ = mWinAnimationController->onPlayStopped.add(
        [this](engine::Node* obj) { MWinAnimationController_OnPlayStoppedEvent(obj); });
}

void GameManager::onDisable() {
    mWinAnimationController->onPlayStopped.remove(stopHandlerId_);
}

void GameManager::onWinDialogOK() {
    playSound(BUTTON_TAP);
    // The dialog hands over once: a press while it slides away, or before it came, would
    // start a second hand-over or a new game without a win.
    if (!mMessageBox->isShowing) return;
    mDialogBG->setActive(false);
    mMessageBox->hide();
    showFullscreenAd(false);
}
