// The deck and the discard pile: revealing the deck's next card, turning a deck card
// onto the discard pile, and the re-deal of the discard pile into the deck.

#include "platform/engine.h"
#include "table/game_manager.h"

#include <algorithm>

using engine::Node;

namespace {
/// Each half of the deck's next card turning over: its back edge-on by the reveal, its
/// face open again as the table takes taps.
constexpr float kHalfTurn = 0.1f;
} // namespace

Node* GameManager::cardUnderDeckTop(Node* leaving) const {
    const std::vector<int>& deck = mShown.deck;
    std::size_t n = deck.size();
    if (n == 0) return nullptr;
    if (!leaving) return shownDeckTop();
    return n >= 2 && shownDeckTop() == leaving ? cardOfIndex(deck[n - 2]) : nullptr;
}

engine::SequencePtr GameManager::startTurningOver(Node* card, double revealIn) {
    if (!card) return nullptr;
    float half = paced(kHalfTurn);
    auto turn = engine::sequence();
    turn->appendInterval(std::max(0.0, revealIn - half));
    engine::TweenPtr edgeOn = engine::rotate(card, {0, 90, 0}, half);
    edgeOn->setEase(engine::Ease::Linear);
    turn->append(edgeOn);
    return turn;
}

void GameManager::stopTurningOver(const engine::SequencePtr& turn, Node* turned) {
    if (turn) turn->kill();
    if (turned) turned->setLocalEulerAngles({0, 0, 0});
}

void GameManager::endTurningOver(const engine::SequencePtr& turn, Node* turned, Node* top) {
    stopTurningOver(turn, turned);
    // The face opens from edge-on, where the back's half turn left off.
    top->setLocalEulerAngles({0, 90, 0});
    engine::rotate(top, {0, 0, 0}, paced(kHalfTurn))->setEase(engine::Ease::OutQuad);
}

engine::Routine GameManager::dealTopCard(bool popBefore, bool match, TableBusy::Hold removal) {
    // With popBefore the deck's top card is the one just paired, popped below.
    Node* paired = popBefore ? shownDeckTop() : nullptr;
    // The deal's own reveal leaves taps open: the deal opens them as it ends.
    TableBusy::Hold revealing =
        mBusy.hold(mDealing ? TableBusy::Why::Sliding : TableBusy::Why::Reveal);
    // The card that shows next turns over in two halves about the reveal: a face never
    // pops up over a back.
    Node* next = cardUnderDeckTop(paired);
    engine::NodeRef turned(next);
    engine::SequencePtr turning =
        startTurningOver(next, paced(0.2 + (match ? 0.25 : 0) + (popBefore ? 0.2 : 0)));
    co_await engine::guard(paired);
    co_await engine::waitSeconds(paced(0.2));
    if (mDealing) { // a new deal has taken over and restores the input lock
        stopTurningOver(turning, turned.get());
        co_return;
    }
    if (match) co_await engine::waitSeconds(paced(0.25));
    if (popBefore) {
        co_await engine::waitSeconds(paced(0.2));
        if (paired && shownDeckTop() == paired) mShown.deck.pop_back();
    }
    if (mShown.deck.empty()) {
        stopTurningOver(turning, turned.get());
        showReloadIfDeckEmpty();
    } else {
        Node* top = shownDeckTop();
        co_await engine::guard(top);
        top->setAsLastSibling();
        top->setActive(true);
        top->setPosition(mDeckObject->position());
        top->setLocalPosition({0, 0, 0});
        top->setLocalScale({1, 1, 1});
        mDeck->turnFaceUp(top);
        endTurningOver(turning, turned.get(), top);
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

    mShown.discard.push_back(indexOfCard(cardObj));
    startRoutine(dealTopCard(false, false));
}

void GameManager::onReDeal() {
    // Reload is for an empty deck only: onto a deck that holds cards it would bury them.
    if (mHandingOver || !mBusy.takesTaps() || mDealing || !mShown.deck.empty()) return;
    mDealing = true;
    reDealRoutine_ = startRoutine(moveAllFromDiscardStackToDeck());
}

engine::Routine GameManager::moveAllFromDiscardStackToDeck() {
    TableBusy::Hold reDealing = mBusy.hold(TableBusy::Why::Deal);
    mDealing = true;
    std::size_t n = mShown.discard.size();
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
    for (std::size_t i = 0; i < n && !mShown.discard.empty(); ++i) {
        Node* cardObj = shownDiscardTop();
        mShown.deck.push_back(mShown.discard.back());
        mShown.discard.pop_back();
        Card* card = cardObj->getComponent<Card>();
        card->mIsDeckCard = true;
        card->mIsDiscardCard = false;
        card->mInPlay = true;

        cardObj->setParent(mDeckObject);
        engine::localMove(cardObj, {0, 0, 0}, paced(0.05f))->onComplete([card] {
            card->mInPlay = false;
        });
        cardObj->setAsLastSibling();
        if (i + 1 < n) mDeck->turnFaceDown(cardObj);
        co_await engine::waitSeconds(paced(0.06));
    }
    if (bonusChange != 0) { // the model's re-deal, shown once the cards are back
        mShown.bonus += bonusChange;
        updateScore();
    }
    co_await engine::waitSeconds(closingWait);
    mDealing = false;
    mHintEnabled = true;
    mShown.countMove();
    updateMoves();
}

void GameManager::showDeckCount() {
    Node* plate = mDeckCount->node()->parent();
    bool shown = mGameOn && !mShown.deck.empty();
    if (plate->activeSelf() != shown) plate->setActive(shown);
    std::string count = std::to_string(mShown.deck.size());
    if (shown && mDeckCount->text != count) mDeckCount->text = std::move(count);
}

void GameManager::showReloadIfDeckEmpty() {
    // In classic rules the re-deals left decide too (showClassicControls).
    mReloadBtn->setActive(mShown.deck.empty() && (!classic() || mModel.redealMove()));
}

void GameManager::onDeckClicked(Node* cardObj) {
    if (mShown.deck.empty()) {
        reDealRoutine_ = startRoutine(moveAllFromDiscardStackToDeck());
    } else if (cardObj->getComponent<Card>()) {
        // Only a deck card can be turned; the pile's own node is covered by its cards.
        startRoutine(dealToOpenPile(cardObj));
    }
}
