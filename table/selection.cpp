// What a tap on a card does: routing by the card's kind, the blocking rule, the search
// for a partner by the thirteen rule, and the bookkeeping of a pair or a King.

#include "model/rules.h"
#include "platform/engine.h"
#include "table/game_manager.h"

#include <optional>

using engine::Node;

namespace {
Card* cardOf(Node* n) {
    return n->getComponent<Card>();
}
int valueOf(Node* n) {
    return cardOf(n)->mFaceValue;
}
} // namespace

void GameManager::onCardClicked(Node* card) {
    if (layOutDealAtOnce()) return;
    // A card still on its way (onto a pile, back into its slot) takes its tap once it lies.
    Card* moving = cardOf(card);
    if (takesTaps() && !(moving && moving->mInPlay)) {
        dropKeptTap(); // this tap is the latest
        onCardCliked(card);
    } else if (holdsTapsBack()) {
        keepTap(card);
    }
}

void GameManager::onCardCliked(Node* cardObj) {
    Card* card = cardOf(cardObj);
    if ((card && card->mInPlay) || mHandingOver) return;
    // A won game is over: a tap no longer starts its clock or plays its deck.
    if (won()) return;
    startClock();
    if (!mBusy.takesTaps()) return;
    TableBusy::Hold tapping = mBusy.hold(TableBusy::Why::Tap);
    if (classic()) {
        onClassicTap(cardObj);
    } else if (card) {
        if (card->mIsPlayerCard)
            onPyramidCardClicked(cardObj);
        else if (card->mIsDeckCard)
            onDeckCardClicked(cardObj);
        else if (card->mIsDiscardCard)
            onDiscardCardClicked(cardObj);
    } else {
        onDeckClicked(cardObj);
        mShown.countMove();
        mModel.countMove();
    }
    updateMoves();
}

void GameManager::onPyramidCardClicked(Node* cardObj) {
    if (isCardBlocked(cardObj)) {
        refuseBlockedCard(cardObj);
        return;
    }
    if (playCard(cardObj) == 1) {
        hideMatchAndSkipButtons();
        mShown.countMove();
        mModel.countMove();
    } else {
        shake(cardObj, 5);
    }
}

void GameManager::onDeckCardClicked(Node* cardObj) {
    if (mDealing) return;
    switch (playCard(cardObj)) {
    case -1:
        if (!mShown.deck.empty()) mShown.deck.pop_back();
        startRoutine(dealToOpenPile(cardObj));
        mShown.countMove();
        mModel.countMove();
        break;
    case 0:
        highlightPairedCards();
        break;
    default:
        if (!mShown.deck.empty()) mShown.deck.pop_back();
        startRoutine(dealTopCard(false, false));
        mShown.countMove();
        mModel.countMove();
        break;
    }
}

void GameManager::onDiscardCardClicked(Node* cardObj) {
    switch (playCard(cardObj)) {
    case -1:
        shake(cardObj, -5);
        mShown.countMove();
        mModel.countMove();
        break;
    case 0:
        highlightPairedCards();
        break;
    default:
        hideMatchAndSkipButtons();
        break;
    }
}

void GameManager::startClock() {
    if (mTimerOn) return;
    mTimerOn = true;
    mStartTime = engine::time();
}

void GameManager::shake(Node* cardObj, float dy) {
    std::erase_if(shakes_, [](const auto& s) { return !s.second->isPlaying(); });
    // A shake swings about where the card stood when it began: a second one started
    // mid-swing would swing about that point and leave the card off its place.
    if (shakes_.contains(cardObj)) return;
    playSound(REFUSED);
    // The punch vector is the card's world position pushed a little aside.
    engine::Vec3 p = cardObj->position();
    shakes_[cardObj] = engine::punchPosition(cardObj, {p.x + 5, p.y + dy, 0}, 0.1f, 10, 1);
}

void GameManager::refuseBlockedCard(Node* cardObj) {
    // A covered card answers as a free card without a partner does: the player sees the
    // tap was taken and refused, and the card stays where it lies.
    shake(cardObj, 5);
}

bool GameManager::isCardBlocked(Node* cardObj) {
    return mShown.isBlocked(indexOfCard(cardObj));
}

Node* GameManager::pyramidCardAt(int row, int column) const {
    if (row < 1 || row > model::kRows) return nullptr;
    for (int index : mShown.rows[static_cast<std::size_t>(row - 1)])
        if (model::columnOfSlot(index - model::kDeckCards) == column) return cardOfIndex(index);
    return nullptr;
}

Node* GameManager::fetchPairCard(Node* cardObj) {
    auto partner = mShown.pyramidPartner(valueOf(cardObj));
    return partner ? cardOfIndex(*partner) : nullptr;
}

int GameManager::playCard(Node* cardObj) {
    model::TapAnswer tap = redoing_ ? redoAnswer_ : mModel.answerTo(indexOfCard(cardObj));
    if (tap.move) play(*tap.move);
    switch (tap.answer) {
    case rules::Answer::King:
        removeKing(cardObj);
        return 1;
    case rules::Answer::PyramidPair:
        matchCards(cardObj, cardOfIndex(tap.move->second));
        return 1;
    case rules::Answer::DeckPair: {
        TableBusy::Hold removal = matchCards(cardObj, shownDeckTop());
        startRoutine(dealTopCard(true, true, removal));
        return 1;
    }
    case rules::Answer::DiscardPair:
        matchCards(cardObj, shownDiscardTop());
        return 1;
    case rules::Answer::OfferMatch:
        return 0;
    case rules::Answer::TurnOver:
    case rules::Answer::Refused:
        break;
    }
    return -1;
}

void GameManager::removeKing(Node* cardObj) {
    discardKing(cardObj);
    showFigures();
    removeCardFromRow(cardObj);
    celebrateIfWon();
    if (cardOf(cardObj)->mIsDiscardCard && !mShown.discard.empty()) mShown.discard.pop_back();
}

TableBusy::Hold GameManager::matchCards(Node* cardObj, Node* go) {
    TableBusy::Hold removal = mBusy.hold(TableBusy::Why::Removal);
    showFigures();
    startRoutine(discardPair(cardObj, go, removal));
    removeCardFromRow(cardObj);
    removeCardFromRow(go);
    celebrateIfWon();
    for (Node* n : {cardObj, go})
        if (cardOf(n)->mIsDiscardCard && !mShown.discard.empty()) mShown.discard.pop_back();
    return removal;
}

void GameManager::highlightPairedCards() {
    mSkipButton->setActive(true);
    mMatchButton->setActive(true);
}

void GameManager::hideMatchAndSkipButtons() {
    mMatchButton->setActive(false);
    mSkipButton->setActive(false);
}

void GameManager::onMatch() {
    // Offered only while both piles show a card and the two make thirteen; a press that
    // comes while the table is busy would pair cards that are on their way elsewhere.
    if (mHandingOver || !mBusy.takesTaps() || mShown.deck.empty() || mShown.discard.empty()) return;
    auto match = mModel.matchMove();
    if (!match) return;
    play(*match);
    mModel.countMove();
    Node* deckCard = shownDeckTop();
    mShown.deck.pop_back();
    matchCards(deckCard, shownDiscardTop());
    hideMatchAndSkipButtons();
    startRoutine(dealTopCard(false, false));
    playSound(BUTTON_TAP);
    mShown.countMove();
    updateMoves();
}

void GameManager::onSkip() {
    if (mHandingOver || !mBusy.takesTaps() || mShown.deck.empty()) return;
    if (auto skip = mModel.skipMove()) play(*skip);
    mModel.countMove();
    Node* deckCard = shownDeckTop();
    mShown.deck.pop_back();
    startRoutine(dealToOpenPile(deckCard));
    hideMatchAndSkipButtons();
    playSound(BUTTON_TAP);
    mShown.countMove();
    updateMoves();
}
