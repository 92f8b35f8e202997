// The deck and the discard pile: revealing the deck's next card, turning a deck card
// onto the discard pile, and the re-deal of the discard pile into the deck.

#include "platform/engine.h"
#include "table/game_manager.h"

#include <algorithm>

using engine::Node;

engine::Routine GameManager::dealTopCard(bool popBefore, bool match, TableBusy::Hold removal) {
    // With popBefore the deck's top card is the one just paired, popped below.
    Node* paired = popBefore && !mDeckStack.empty() ? mDeckStack.back() : nullptr;
    // The deal's own reveal leaves taps open: the deal opens them as it ends.
    TableBusy::Hold revealing =
        mBusy.hold(mDealing ? TableBusy::Why::Sliding : TableBusy::Why::Reveal);
    co_await engine::guard(paired);
    co_await engine::waitSeconds(paced(0.2));
    if (mDealing) co_return; // a new deal has taken over and restores the input lock
    if (match) co_await engine::waitSeconds(paced(0.25));
    if (popBefore) {
        co_await engine::waitSeconds(paced(0.2));
        if (!mDeckStack.empty() && mDeckStack.back() == paired) mDeckStack.pop_back();
    }
    if (mDeckStack.empty()) {
        showReloadIfDeckEmpty();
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
    co_await engine::waitSeconds(paced(0.1));
    // The paired card has left with the card after it turned up: the table is open
    // again, though the pair still flies.
    if (removal) removal->end();
}

engine::Routine GameManager::dealToOpenPile(Node* cardObj) {
    TableBusy::Hold turning = mBusy.hold(TableBusy::Why::DeckTurn);
    co_await engine::guard(cardObj);
    if (mDealing) co_return;
    co_await engine::waitSeconds(paced(0.01));
    if (mDealing) co_return;
    Card* card = cardObj->getComponent<Card>();
    card->mIsDeckCard = false;
    card->mIsDiscardCard = true;
    card->mInPlay = true;

    cardObj->setPosition(mDeckObject->position());
    cardObj->setParent(mDiscardPile);
    engine::localMove(cardObj, {0, 0, 0}, paced(0.4f))
        ->onComplete([card, sliding = mBusy.hold(TableBusy::Why::Sliding)] {
            card->mInPlay = false;
            sliding->end();
        });
    cardObj->setAsLastSibling();
    // The deck's top card is face up already: it slides over, face up all the way.
    mDeck->turnFaceUp(cardObj);
    playSound(CARD_DROP_SOUND);

    mDiscardStack.push_back(cardObj);
    mMoveStack.push_back({{DECK, cardObj}}); // the model turned it at the tap
    mPointsStack.push_back(0);
    startRoutine(dealTopCard(false, false));
}

void GameManager::onReDeal() {
    // Reload is for an empty deck only: onto a deck that holds cards it would bury them.
    if (mHandingOver || !mBusy.takesTaps() || mDealing || !mDeckStack.empty()) return;
    mDealing = true;
    reDealRoutine_ = startRoutine(moveAllFromDiscardStackToDeck());
}

engine::Routine GameManager::moveAllFromDiscardStackToDeck() {
    TableBusy::Hold reDealing = mBusy.hold(TableBusy::Why::Deal);
    mDealing = true;
    std::size_t n = mDiscardStack.size();
    MoveRecord record;
    double closingWait = paced(0.03 + 0.06 * static_cast<double>(n));
    if (n == 0 || !mModel.redealMove()) { // classic rules: no re-deal left
        mDealing = false;
        co_return;
    }
    clearSelection();
    int bonus = mModel.bonus;
    if (auto redeal = mModel.redealMove()) play(*redeal);
    mModel.countMove();
    int bonusChange = mModel.bonus - bonus;
    // The deck holds cards again from the first step on, and the piles' tops change.
    mReloadBtn->setActive(false);
    hideMatchAndSkipButtons();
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
        engine::localMove(cardObj, {0, 0, 0}, paced(0.05f))->onComplete([card] {
            card->mInPlay = false;
        });
        cardObj->setAsLastSibling();
        if (i + 1 < n) mDeck->turnFaceDown(cardObj);
        co_await engine::waitSeconds(paced(0.06));
    }
    if (bonusChange != 0) { // the model's re-deal, shown once the cards are back
        mBonus += bonusChange;
        updateScore();
    }
    co_await engine::waitSeconds(closingWait);
    std::reverse(record.begin(), record.end());
    mMoveStack.push_back(std::move(record));
    mPointsStack.push_back(0);
    mDealing = false;
    mHintEnabled = true;
    ++mMoves;
    updateMoves();
}

void GameManager::showDeckCount() {
    Node* plate = mDeckCount->node()->parent();
    bool shown = mGameOn && !mDeckStack.empty();
    if (plate->activeSelf() != shown) plate->setActive(shown);
    std::string count = std::to_string(mDeckStack.size());
    if (shown && mDeckCount->text != count) mDeckCount->text = std::move(count);
}

void GameManager::showReloadIfDeckEmpty() {
    // In classic rules the re-deals left decide too (showClassicControls).
    mReloadBtn->setActive(mDeckStack.empty() && (!classic() || mModel.redealMove()));
}

void GameManager::onDeckClicked(Node* cardObj) {
    if (mDeckStack.empty()) {
        reDealRoutine_ = startRoutine(moveAllFromDiscardStackToDeck());
    } else if (cardObj->getComponent<Card>()) {
        // Only a deck card can be turned; the pile's own node is covered by its cards.
        startRoutine(dealToOpenPile(cardObj));
    }
}
