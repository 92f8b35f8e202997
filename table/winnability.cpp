// Whether the game can still be won: each position the table comes to take taps in is
// put to the solver, and a banner says so while the game is lost, with the ways on:
// undo, a new game, or playing on.

#include "platform/engine.h"
#include "table/game_manager.h"

using engine::Node;

const char* const GameManager::kNoWayToWin = "No way to win from here";
const char* const GameManager::kDealCannotBeWon = "This deal cannot be won";

std::optional<bool> GameManager::winnable() {
    askAboutPosition();
    // With no move left the game is lost, whatever the search is still to say.
    if (settled() && mModel.lost()) return false;
    auto answer = winnabilitySearch_ ? winnabilitySearch_->answer() : std::nullopt;
    if (!answer || answer->id != positionId_ || !settled()) return std::nullopt;
    return answer->winnable;
}

bool GameManager::settled() const {
    return !mDealing && mBusy.takesTaps();
}

void GameManager::askAboutPosition() {
    if (!settled()) return;
    auto position = positionOf(mModel);
    if (!position) position = standInPosition();
    if (position == askedPosition_ && askedGame_ == mGameCount) return;
    askedPosition_ = position;
    askedGame_ = mGameCount;
    ++positionId_;
    if (!position) return; // the solver cannot play this table as it plays: unknown
    if (!winnabilitySearch_)
        winnabilitySearch_ = std::make_shared<WinnabilitySearch>(mSearchOffThread);
    winnabilitySearch_->ask(positionId_, *position);
    if (mSearchOffThread) startRoutine(awaitAnswer(positionId_));
}

std::optional<TablePosition> GameManager::standInPosition() const {
    if (judgedGame_ == mGameCount && lastDecided_) return std::nullopt;
    model::Game near = mModel;
    if (!near.redoable.empty() ? near.redo().has_value() : near.undo().has_value())
        return positionOf(near);
    return std::nullopt;
}

engine::Routine GameManager::awaitAnswer(std::uint64_t id) {
    // Waiting frame by frame keeps the window's frames coming (an idle window draws
    // once a second) so the answer is taken as soon as it is there.
    co_await engine::waitUntil([this, id] {
        auto answer = winnabilitySearch_->answer();
        return positionId_ != id || (answer && answer->id == id);
    });
    followWinnability();
}

void GameManager::followWinnability() {
    if (judgedGame_ != mGameCount) {
        judgedGame_ = mGameCount;
        lastDecided_.reset();
        everWinnable_ = lostClosed_ = false;
    }
    std::optional<bool> now = winnable();
    if (now && judgedPosition_ != positionId_) {
        judgedPosition_ = positionId_;
        // Back to a winnable position, the next fall shows the banner again.
        if (*now) everWinnable_ = true, lostClosed_ = false;
        lastDecided_ = now;
    }
    // It stays while moves run in a lost game, until pressed or undone out of.
    showLostBanner(lastDecided_ == false && !lostClosed_ && mGameOn && !mHandingOver);
}

void GameManager::showLostBanner(bool shown) {
    if (shown) {
        mLostText->text = everWinnable_ ? kNoWayToWin : kDealCannotBeWon;
        bool undoable = !mModel.history.empty();
        if (mLostUndo->activeSelf() != undoable) mLostUndo->setActive(undoable);
        // Two answers or three, spread evenly over the plate.
        int of = undoable ? 3 : 2, i = 0;
        float step = of == 3 ? 310 : 400;
        for (Node* answer : {mLostUndo, mLostNewGame, mLostClose})
            if (answer->activeSelf())
                answer->setLocalPosition({(i++ - (of - 1) / 2.0f) * step, -50, 0});
    }
    if (mLostBanner->activeSelf() != shown) mLostBanner->setActive(shown);
}

void GameManager::onLostUndo() {
    onUndo();
}

void GameManager::onLostNewGame() {
    playSound(BUTTON_TAP);
    if (mHandingOver) return;
    // Given up: counted as played and lost, even before its first move.
    if (!counted_) {
        counted_ = true;
        statistics().gameStarted();
    }
    showLostBanner(false);
    showFullscreenAd(false);
}

void GameManager::onLostClose() {
    playSound(BUTTON_TAP);
    lostClosed_ = true;
    showLostBanner(false);
}
