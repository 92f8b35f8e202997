// Start-up of the table, new games and the side controls.

#include "table/game_manager.h"

#include "ads/ads_manager.h"

#include "platform/engine.h"
#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/quit_dialog.h"

using engine::Node;
using engine::Vec3;

// The two names are those showFullscreenAd() passes to invoke(), so they have to match in both
// places. Without an AdsManager no ad is due, and the hand-over keeps its short delay of 0.1 s.
void GameManager::awake() {
    registerMethod("createNewGame", [this] { createNewGame(); });
    registerMethod("loadTitleScene", [this] { loadTitleScene(); });
    mInterstitialDue = [] {
        return AdsManager::instance && AdsManager::instance->goodTimeToShowInterstitial();
    };
    mShowInterstitial = [] {
        if (AdsManager::instance) AdsManager::instance->ShowInterstitial(false);
    };
}

void GameManager::start() {
    enableLogs();

    mDeck = node()->getComponent<Deck>();
    mMessageBox = node()->getComponent<MessageBox>();
    mQuitDialog = node()->getComponent<QuitDialog>();
    mNewGameDialog = node()->getComponent<NewGameDialog>();
    getSoundSettings();
    readPace();
    mRowHolderPos = mRowClearAnimHolder->localPosition();
    if (mResumeSavedGame && resumeSavedGame()) return;
    deckRoutine_ = startRoutine(createDeck());
    dealRoutine_ = startRoutine(dealCards(0.3f));
}

void GameManager::enableLogs() {
    engine::current().logger().setEnabled(false);
}

void GameManager::createNewGame() {
    ++mGameCount;
    mHandingOver = false;
    keepResult();
    forgetSavedGame(); // the game before is won or abandoned
    counted_ = resultKept_ = celebrated_ = false;
    kindOfGame_.clear();
    bests_ = {};
    // What the old game had under way ends with it.
    mBusy.clear();
    shakes_.clear();
    moveAllButtonsBack();
    mDeckObject->setActive(false);
    mDiscardPile->setActive(false);
    mReloadBtn->setActive(false);
    if (mDealing) dealRoutine_.stop();
    // The old game's deck routine and re-deal would otherwise fill or empty the new
    // game's piles.
    deckRoutine_.stop();
    reDealRoutine_.stop();
    clearSelection();
    dragged_ = {};
    destroyCardsOfGame();
    cardsOfDeal_.clear();
    mModel = {};
    mShown = {};
    mRowsLaid = 0;
    undosWaiting_ = 0;

    mAnimCount = mWinAnimationPlays = 0;
    // The win animation of the game before plays no further over the new deal.
    mWinAnimationController->stop();
    updateMoves();
    mHintEnabled = true;
    mTimerOn = false;
    updateScore();
    mTimer->text = "00:00";
    mDeckObject->setActive(true);
    mDiscardPile->setActive(true);

    // After the deal of the day the run's choices deal again, unless it is replayed.
    if (mDaily && mDeck->mNextDealNumber != mDeck->mDealNumber) endDaily();
    mDeck->createDeck();
    readPace();
    deckRoutine_ = startRoutine(createDeck());
    dealRoutine_ = startRoutine(dealCards(0.3f));
    hideMatchAndSkipButtons();
    mRowClearAnimHolder->setLocalPosition(mRowHolderPos);
}

void GameManager::destroyCardsOfGame() {
    // Every card of the game, those that left the table in pairs or as Kings too: they
    // stayed hidden for undo, and with the history gone nothing refers to them any more.
    for (Node* card : cardsOfDeal_) {
        card->setActive(false);
        card->destroy();
    }
}

// The buttons wait hidden at their first markers until dealCards() ends and starts
// bringAllButtonsToLife().
void GameManager::moveAllButtonsBack() {
    mUndoBtn->setLocalPosition(mUndoBtnOrig->localPosition());
    mHintBtn->setLocalPosition(mHintBtnOrig->localPosition());
    mPlayBtn->setLocalPosition(mPlayBtnOrig->localPosition());
    mSettingBtn->setLocalPosition(mSettingBtnOrig->localPosition());
    for (Node* button : {mUndoBtn, mHintBtn, mPlayBtn, mSettingBtn})
        button->setActive(false);
}

engine::Routine GameManager::bringAllButtonsToLife() {
    const std::pair<Node*, std::pair<Node*, Node*>> buttons[] = {
        {mUndoBtn, {mUndoBtnOrig, mUndoBtnDest}},
        {mHintBtn, {mHintBtnOrig, mHintBtnDest}},
        {mPlayBtn, {mPlayBtnOrig, mPlayBtnDest}},
        {mSettingBtn, {mSettingBtnOrig, mSettingBtnDest}},
    };
    for (auto& [button, markers] : buttons)
        button->setActive(true);
    co_await engine::waitSeconds(0.2);
    // Each button starts at its first marker with scale 0 and grows to full size while it slides
    // to the second, both in 0.3 s.
    for (auto& [button, markers] : buttons) {
        button->setLocalPosition(markers.first->localPosition());
        engine::localMove(button, markers.second->localPosition(), 0.3f);
        button->setLocalScale({0, 0, 0});
        engine::localScale(button, {1, 1, 1}, 0.3f);
    }
}

Node* GameManager::shownDeckTop() const {
    return mShown.deck.empty() ? nullptr : cardOfIndex(mShown.deck.back());
}

Node* GameManager::shownDiscardTop() const {
    return mShown.discard.empty() ? nullptr : cardOfIndex(mShown.discard.back());
}

std::vector<Node*> GameManager::nodesOf(const std::vector<int>& indexes) const {
    std::vector<Node*> nodes;
    for (int index : indexes)
        nodes.push_back(cardOfIndex(index));
    return nodes;
}

std::vector<Node*> GameManager::cardsInReach() const {
    std::vector<Node*> cards;
    for (Node* top : {shownDeckTop(), shownDiscardTop()})
        if (top) cards.push_back(top);
    for (const std::vector<int>& row : mShown.rows)
        for (int index : row)
            cards.push_back(cardOfIndex(index));
    return cards;
}
