// The deck and the discard pile: revealing the deck's next card, turning a deck card
// onto the discard pile, and the re-deal of the discard pile into the deck.

#include "platform/engine.h"
#include "table/game_manager.h"

#include <algorithm>

using engine::Node;

engine::Routine GameManager::dealTopCard(bool popBefore, bool match) {
    // With popBefore the deck's top card is the one just paired, popped below.
    Node* paired = popBefore && !mDeckStack.empty() ? mDeckStack.back() : nullptr;
    co_await engine::guard(paired);
    Card::mSelectable = false;
    co_await engine::waitSeconds(0.2);
    if (mDealing) co_return; // a new deal has taken over and restores the input lock
    if (match) co_await engine::waitSeconds(0.25);
    if (popBefore) {
        co_await engine::waitSeconds(0.2);
        if (!mDeckStack.empty()) mDeckStack.pop_back();
    }
    if (mDeckStack.empty()) {
        mReloadBtn->setActive(true);
    } else {
        Node* top = mDeckStack.back();
        co_await engine::guard(top);
        top->setAsLastSibling();
        top->setActive(true);
        top->setPosition(mDeckObject->position());
        top->setLocalPosition({0, 0, 0});
        top->setLocalScale({1, 1, 1});
        mDeck->turnFaceUp(top);
    }
    co_await engine::waitSeconds(0.1);
    if (mDealing) co_return; // a new deal began meanwhile; it unlocks taps when it ends
    Card::mSelectable = true;
}

engine::Routine GameManager::dealToOpenPile(Node* cardObj) {
    co_await engine::guard(cardObj);
    if (mDealing) co_return;
    co_await engine::waitSeconds(0.01);
    if (mDealing) co_return;
    Card* card = cardObj->getComponent<Card>();
    card->mIsDeckCard = false;
    card->mIsDiscardCard = true;
    card->mInPlay = true;

    cardObj->setPosition(mDeckObject->position());
    cardObj->setParent(mDiscardPile);
    engine::localMove(cardObj, {0, 0, 0}, 0.4f)->onComplete([card] { card->mInPlay = false; });
    cardObj->setAsLastSibling();
    rotateCard(cardObj);
    playSound(CARD_DROP_SOUND);

    mDiscardStack.push_back(cardObj);
    mMoveStack.push_back({{DECK, cardObj}});
    mPointsStack.push_back(0);
    startRoutine(dealTopCard(false, false));
}

void GameManager::rotateCard(Node* gameObject) {
    engine::rotate(gameObject, {0, 90, 0}, 0.2f)->onComplete([this, gameObject] {
        gameObject->getComponent<Card>()->changeFace();
        onRotationComplete(gameObject);
    });
}

void GameManager::onRotationComplete(Node* gameObject) {
    engine::rotate(gameObject, {0, 0, 0}, 0.2f);
}

void GameManager::onReDeal() {
    if (!Card::mSelectable || mDealing) return;
    mDealing = true;
    reDealRoutine_ = startRoutine(moveAllFromDiscardStackToDeck());
}

engine::Routine GameManager::moveAllFromDiscardStackToDeck() {
    Card::mSelectable = false;
    mDealing = true;
    std::size_t n = mDiscardStack.size();
    MoveRecord record;
    double closingWait = 0.03 + 0.06 * static_cast<double>(n);
    if (n == 0) {
        Card::mSelectable = true;
        mDealing = false;
        co_return;
    }
    for (std::size_t i = 0; i < n && !mDiscardStack.empty(); ++i) {
        Node* cardObj = mDiscardStack.back();
        mDiscardStack.pop_back();
        Card* card = cardObj->getComponent<Card>();
        card->mIsDeckCard = true;
        card->mIsDiscardCard = false;
        card->mInPlay = true;
        mDeckStack.push_back(cardObj);
        record.push_back({DISCARD, cardObj});

        cardObj->setParent(mDeckObject);
        engine::localMove(cardObj, {0, 0, 0}, 0.05f)->onComplete([card] { card->mInPlay = false; });
        cardObj->setAsLastSibling();
        if (i + 1 < n) mDeck->turnFaceDown(cardObj);
        co_await engine::waitSeconds(0.06);
    }
    if (mBonus > 100) {
        mBonus -= 50;
        updateScore();
    }
    co_await engine::waitSeconds(closingWait);
    std::reverse(record.begin(), record.end());
    mMoveStack.push_back(std::move(record));
    mPointsStack.push_back(0);
    Card::mSelectable = true;
    mDealing = false;
    mHintEnabled = true;
    ++mMoves;
    updateMoves();
}

void GameManager::onDeckClicked(Node* cardObj) {
    if (mDeckStack.empty()) {
        reDealRoutine_ = startRoutine(moveAllFromDiscardStackToDeck());
    } else if (cardObj->getComponent<Card>()) {
        // Only a deck card can be turned; the pile's own node is covered by its cards.
        startRoutine(dealToOpenPile(cardObj));
    }
}
