// The tap kept while the table holds taps back: during a removal, a deck turn, an undo or
// a hint, the latest tap on a card, the deck or the discard pile waits, and is played
// the moment the table takes taps again if it still means a move then. In classic rules
// a pair is two taps: the one before the latest waits too, and goes first.

#include "platform/engine.h"
#include "screens/message_box.h"
#include "table/game_manager.h"

using engine::Node;

bool GameManager::holdsTapsBack() const {
    bool dialogShown =
        (mDialogBG && mDialogBG->activeSelf()) || (mMessageBox && mMessageBox->isShowing);
    return !mDealing && !mHandingOver && !won() && !dialogShown;
}

Node* GameManager::cardTurnedFromDeck() const {
    if (mModel.history.empty() || mModel.history.back().kind != model::Move::Kind::Turn)
        return nullptr;
    Node* card = cardOfIndex(mModel.history.back().first);
    const Card* c = card ? card->getComponent<Card>() : nullptr;
    return c && (c->mInPlay || card->parent() != mDiscardPile) ? card : nullptr;
}

std::pair<float, float> GameManager::placeCentre(const Node* pile) const {
    engine::Rect r = engine::current().screenRect(pile);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool GameManager::tapNearerDeck() const {
    auto point = engine::current().tapPoint();
    if (!point) return true;
    auto distance2 = [&](const Node* pile) {
        auto [x, y] = placeCentre(pile);
        return (point->first - x) * (point->first - x) + (point->second - y) * (point->second - y);
    };
    return distance2(mDeckObject) <= distance2(mDiscardPile);
}

void GameManager::keepTap(Node* target) {
    // A card turned from the deck flies from the deck's place to the discard pile's. A
    // finger that meets it nearer the deck meant the deck (its next card); nearer the
    // discard pile, it meant that card, the pile's top once it lies there.
    if (target && target == cardTurnedFromDeck() && tapNearerDeck()) target = mDeckObject;
    if (classic() && keptTap_) keptEarlierTap_ = keptTap_;
    keptTap_ = engine::NodeRef(target);
    if (!keptHold_) keptHold_ = mBusy.hold(TableBusy::Why::KeptTap);
    ++tapsKept_;
}

void GameManager::dropKeptTap() {
    keptTap_ = {};
    keptEarlierTap_ = {};
    keptHold_.reset();
}

Node* GameManager::keptTarget(const engine::NodeRef& kept) const {
    Node* n = kept.get();
    if (n == mDeckObject && !mShown.deck.empty()) return shownDeckTop();
    return n;
}

bool GameManager::meansMove(Node* target) const {
    if (classic()) return inPlayNow(target);
    if (target == mDeckObject) return mShown.deck.empty() && mModel.redealMove().has_value();
    return mModel.answerTo(indexOfCard(target)).answer != rules::Answer::Refused;
}

void GameManager::playKeptTap() {
    if (!keptHold_) return;
    if (!holdsTapsBack()) return dropKeptTap();
    if (!takesTaps()) return;
    if (keptEarlierTap_) {
        Node* earlier = keptTarget(keptEarlierTap_);
        if (earlier && meansMove(earlier)) {
            const Card* card = earlier->getComponent<Card>();
            if (card && card->mInPlay) return; // it takes the tap once it lies
            keptEarlierTap_ = {};
            onCardCliked(earlier);
            if (!takesTaps()) return; // it made a move: the latest tap waits for its end
        }
        keptEarlierTap_ = {};
    }
    Node* target = keptTarget(keptTap_);
    if (!target || !meansMove(target)) return dropKeptTap();
    const Card* card = target->getComponent<Card>();
    if (card && card->mInPlay) return; // it takes the tap once it lies
    dropKeptTap();
    onCardCliked(target);
}
