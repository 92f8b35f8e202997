// The player's record: a game is counted at its first move, and its result is kept once
// it ends, won or given up for a new game. A game left for the title screen or the
// background is neither: it is kept for resuming. Each rule set keeps its own record, and
// the deal of the day is a kind of its own, with the streak of days won in a row.

#include "platform/engine.h"
#include "table/game_manager.h"

std::string GameManager::kindOfGame() const {
    if (mDaily) return "daily";
    if (!kindOfGame_.empty()) return kindOfGame_;
    return Statistics::kindOf(mDeck->NUM_OF_DECK, mDeck->mWinnableOnly);
}

rules::Set GameManager::rulesOfGame() const {
    return mModel.names.empty() ? mDeck->mRules : mModel.rules;
}

Statistics GameManager::statistics() const {
    return Statistics(engine::current().settings(),
                      Statistics::kindOf(rulesOfGame(), kindOfGame()));
}

void GameManager::countGameOnItsFirstMove() {
    if (counted_ || mShown.moves == 0 || !mGameOn) return;
    counted_ = true;
    statistics().gameStarted();
}

void GameManager::keepResult() {
    if (!counted_ || resultKept_) return;
    resultKept_ = true;
    if (won()) {
        bests_ = statistics().gameWon(mShown.score, static_cast<int>(winSeconds_), mShown.moves);
        if (mDaily) Statistics::dailyWon(engine::current().settings(), *mDaily, rulesOfGame());
    } else {
        statistics().gameLost(static_cast<int>(clockReading()));
    }
}

void GameManager::dealDaily(const solver::CalendarDate& day) {
    rules::Set rules = mDeck->mRules;
    solver::Solver solver(solver::Solver::defaultStateLimit(rules), rules);
    std::uint32_t number = solver::dailyDealNumber(day, solver::provenByTapRules(solver));
    mDaily = day;
    runDecks_ = std::exchange(mDeck->NUM_OF_DECK, 1);
    runWinnableOnly_ = std::exchange(mDeck->mWinnableOnly, false);
    mDeck->mNextDealNumber = number;
    Statistics::rememberDaily(engine::current().settings(), day, number, rules);
}

void GameManager::endDaily() {
    mDaily.reset();
    mDeck->NUM_OF_DECK = runDecks_;
    mDeck->mWinnableOnly = runWinnableOnly_;
}
