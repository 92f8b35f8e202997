// Whether the game can still be won: each position the table comes to take taps in is
// put to the solver, and the player hears once, quietly, when a move lost a game that
// could have been won.

#include "platform/engine.h"
#include "table/game_manager.h"

namespace {
constexpr double kNoWayToastSeconds = 2.5;
} // namespace

const char* const GameManager::kNoWayToWin = "No way to win from here — undo or start a new game";

std::optional<bool> GameManager::winnable() {
    askAboutPosition();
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
        // A new deal that cannot be won was not lost by a move.
        judgedGame_ = mGameCount;
        lastDecided_.reset();
        noWayToSay_ = false;
    }
    std::optional<bool> now = winnable();
    if (now && judgedPosition_ != positionId_) {
        judgedPosition_ = positionId_;
        if (!*now && lastDecided_ == true) noWayToSay_ = true;
        if (*now) noWayToSay_ = false;
        lastDecided_ = now;
    }
    // A hint display has the toast: the news waits until it ends.
    if (noWayToSay_ && mHintEnabled && !mBusy.holds(TableBusy::Why::Hint)) {
        noWayToSay_ = false;
        startRoutine(sayNoWayToWin());
    }
}

engine::Routine GameManager::sayNoWayToWin() {
    showToast(kNoWayToWin);
    co_await engine::waitSeconds(kNoWayToastSeconds);
    // A hint shown meanwhile owns the toast now.
    if (mHintText->text == kNoWayToWin) hideToast();
}
