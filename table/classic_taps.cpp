// Classic rules on the table: the player picks both cards of a pair. A tap on a card in
// play selects it (lifted and outlined), a tap on a second one pairs the two when they
// make thirteen and otherwise moves the selection there; a King goes at one tap. The
// draw control turns the deck's top, reload turns the pile back while re-deals are left.

#include "platform/engine.h"
#include "table/game_manager.h"

using engine::Node;
using model::Move;
using model::Place;

namespace {
Card* cardOf(Node* n) {
    return n ? n->getComponent<Card>() : nullptr;
}
} // namespace

bool GameManager::inPlayNow(Node* target) const {
    if (target == mDeckObject) return mShown.deck.empty() && mModel.redealMove().has_value();
    int index = target ? indexOfCard(target) : -1;
    if (index < 0 || mModel.names.empty()) return false;
    switch (mModel.placeOf(index)) {
    case Place::Pyramid:
        return !mModel.isBlocked(index);
    case Place::Deck:
        // The deck's top once it has turned face up.
        return index == mModel.deckTop() && shownDeckTop() == target && target->activeSelf();
    case Place::Discard:
        return index == mModel.discardTop();
    case Place::Removed:
        break;
    }
    return false;
}

void GameManager::onClassicTap(Node* target) {
    Card* card = cardOf(target);
    if (!card) { // the deck pile's own node: the empty deck re-deals while re-deals are left
        if (auto redeal = mShown.deck.empty() ? mModel.redealMove() : std::nullopt)
            playClassicMove(*redeal);
        return;
    }
    if (!inPlayNow(target)) {
        if (card->mIsPlayerCard) shake(target, 5);
        return;
    }
    int index = indexOfCard(target);
    Node* chosen = selectedCard();
    if (chosen == target) return clearSelection();
    if (mModel.valueOf(index) == rules::kKing)
        return playClassicMove({Move::Kind::King, index, -1, mModel.placeOf(index)});
    if (auto pair = chosen ? pairOf(chosen, target) : std::nullopt) return playClassicMove(*pair);
    clearSelection();
    selected_ = engine::NodeRef(target);
    showSelected(target, true);
}

std::optional<Move> GameManager::pairOf(Node* moving, Node* target) const {
    int first = indexOfCard(moving), second = indexOfCard(target);
    Move pair{Move::Kind::Pair, first, second, mModel.placeOf(first), mModel.placeOf(second)};
    return mModel.isLegal(pair) ? std::optional(pair) : std::nullopt;
}

void GameManager::onFeltTapped() {
    // While a hint moves the selected card it is to come back to where it stands now.
    if (classic() && takesTaps()) clearSelection();
}

void GameManager::onDraw() {
    if (mHandingOver || mDealing || !mBusy.takesTaps() || mShown.deck.empty()) return;
    auto turn = mModel.skipMove();
    if (!turn || !classic()) return;
    playSound(BUTTON_TAP);
    startClock();
    playClassicMove(*turn);
    updateMoves();
}

void GameManager::playClassicMove(const Move& move) {
    clearSelection();
    hideMatchAndSkipButtons();
    Node* first = move.first >= 0 ? cardOfIndex(move.first) : nullptr; // none for a re-deal
    switch (move.kind) {
    case Move::Kind::King:
        play(move);
        removeKing(first);
        if (move.firstFrom == Place::Deck) {
            mShown.deck.pop_back();
            startRoutine(dealTopCard(false, false));
        }
        break;
    case Move::Kind::Pair:
        play(move);
        removeChosenPair(first, cardOfIndex(move.second));
        break;
    case Move::Kind::Turn:
        play(move);
        mShown.deck.pop_back();
        startRoutine(dealToOpenPile(first));
        break;
    case Move::Kind::Redeal:
        // The re-deal plays itself on the model and counts itself as it ends.
        reDealRoutine_ = startRoutine(moveAllFromDiscardStackToDeck());
        return;
    }
    mShown.countMove();
    mModel.countMove();
}

void GameManager::removeChosenPair(Node* moving, Node* target) {
    Node* deckTop = shownDeckTop();
    if (moving == deckTop) mShown.deck.pop_back();
    TableBusy::Hold removal = matchCards(moving, target);
    // The deck's next card turns up once the deck's card has gone, as for easy pairs.
    if (target == deckTop)
        startRoutine(dealTopCard(true, true, removal));
    else if (moving == deckTop)
        startRoutine(dealTopCard(false, false));
}

void GameManager::clearSelection() {
    if (Node* card = selected_.get()) showSelected(card, false);
    selected_ = {};
}

Node* GameManager::homeParentOf(Node* card) const {
    const Card* c = cardOf(card);
    if (c->mIsDeckCard) return mDeckObject;
    if (c->mIsDiscardCard) return mDiscardPile;
    return mFirstCard;
}

engine::Vec3 GameManager::homeOf(Node* card) const {
    const Card* c = cardOf(card);
    if (c->mIsPlayerCard) return slotOf(c->mRowIndex + 1, c->mColumnIndex);
    return {0, 0, 0};
}

void GameManager::showSelected(Node* card, bool selected) {
    if (Node* outline = card->find("selectOutline")) outline->setActive(selected);
    if (selected) card->setAsLastSibling(); // over its neighbours' edges
    // A card on its way somewhere is not lifted nor put down: it lands where it goes.
    if (cardOf(card)->mInPlay || card->parent() != homeParentOf(card)) return;
    card->setLocalPosition(homeOf(card) + engine::Vec3{0, selected ? kLift : 0, 0});
}

void GameManager::liftSelectedAtRest() {
    Node* card = selectedCard();
    if (!card || cardOf(card)->mInPlay || card->parent() != homeParentOf(card)) return;
    engine::Vec3 lifted = homeOf(card) + engine::Vec3{0, kLift, 0};
    if (card->localPosition() != lifted) card->setLocalPosition(lifted);
}

std::string GameManager::redealsText(int left, bool deckEmpty) {
    if (left > 0) return std::to_string(left) + (left == 1 ? " re-deal left" : " re-deals left");
    return deckEmpty ? "No re-deals left" : "Last pass";
}

void GameManager::showClassicControls() {
    bool playing = classic() && !mModel.names.empty() && !mModel.won();
    bool settledPiles = playing && !mDealing; // no re-deal under way
    auto show = [](Node* n, bool shown) {
        if (n->activeSelf() != shown) n->setActive(shown);
    };
    show(mDrawBtn, settledPiles && !mModel.deck.empty() && !mShown.deck.empty());
    show(mRedealsLabel->node()->parent(), playing);
    if (!classic()) return;
    show(mReloadBtn, settledPiles && mShown.deck.empty() && mModel.redealMove().has_value());
    std::string words = redealsText(mModel.redealsLeft().value_or(0), mModel.deck.empty());
    if (playing && mRedealsLabel->text != words) mRedealsLabel->text = std::move(words);
}
