// Start-up of the table, new games and the side controls.

#include "table/game_manager.h"

#include "ads/ads_manager.h"

#include "platform/engine.h"
#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/quit_dialog.h"

using engine::Node;
using engine::Vec3;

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

    mScore = mRowsCleared = mMoves = mAnimCount = mWinAnimationPlays = 0;
    // The win animation of the game before plays no further over the new deal.
    mWinAnimationController->stop();
    mBonus = 100;
    updateMoves();
    mHintEnabled = true;
    mTimerOn = false;
    mMoveStack.clear();
    mPointsStack.clear();
    updateScore();
    mTimer->text = "00:00";
    mDeckStack.clear();
    mDiscardStack.clear();
    mCardObjectMap.clear();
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
    auto destroy = [](Node* card) {
        card->setActive(false);
        card->destroy();
    };
    for (Node* card : mDeckStack)
        destroy(card);
    for (Node* card : mDiscardStack)
        destroy(card);
    for (auto& [row, cards] : mCardObjectMap)
        for (Node* card : cards)
            destroy(card);
    // The cards that left the table in pairs or as Kings stayed hidden for undo (those
    // of a resumed game under the table itself); with the history gone nothing refers
    // to them any more.
    for (Node* holder : {mFirstCard, mDeckObject, mDiscardPile, mDeck->node()})
        for (auto& child : holder->children())
            if (child->getComponent<Card>()) destroy(child.get());
}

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
    for (auto& [button, markers] : buttons) {
        button->setLocalPosition(markers.first->localPosition());
        engine::localMove(button, markers.second->localPosition(), 0.3f);
        button->setLocalScale({0, 0, 0});
        engine::localScale(button, {1, 1, 1}, 0.3f);
    }
}

int GameManager::locationOf(Node* cardObj) {
    Card* card = cardObj->getComponent<Card>();
    if (card->mIsDeckCard) return DECK;
    if (card->mIsDiscardCard) return DISCARD;
    return PYRAMID;
}
