// The player's record: a game is counted at its first move, and its result is kept once
// it ends, won or given up for a new game. A game left for the title screen or the
// background is neither: it is kept for resuming.

#include "platform/engine.h"
#include "table/game_manager.h"

std::string GameManager::kindOfGame() const {
    if (!kindOfGame_.empty()) return kindOfGame_;
    return Statistics::kindOf(mDeck->NUM_OF_DECK, mDeck->mWinnableOnly);
}

Statistics GameManager::statistics() const {
    return Statistics(engine::current().settings(), kindOfGame());
}

void GameManager::countGameOnItsFirstMove() {
    if (counted_ || mMoves == 0 || !mGameOn) return;
    counted_ = true;
    statistics().gameStarted();
}

void GameManager::keepResult() {
    if (!counted_ || resultKept_) return;
    resultKept_ = true;
    if (won()) {
        bests_ = statistics().gameWon(mScore, static_cast<int>(winSeconds_), mMoves);
    } else {
        double clock = mTimerOn ? engine::time() - mStartTime : 0;
        statistics().gameLost(static_cast<int>(clock));
    }
}
