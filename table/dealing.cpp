// The deal: 24 cards face down on the deck pile, then 28 cards slid one by one from the
// deck pile into the pyramid, apex first.

#include "input/draggable.h"
#include "platform/engine.h"
#include "screens/setting_keys.h"
#include "table/game_manager.h"

#include <algorithm>

using engine::Node;
using engine::Vec3;

namespace {
constexpr int kDeckPileCards = 24;
constexpr int kRows = 7;
} // namespace

// Takes the next card from mDeck, lays it face down at that node and wires its tap and drag
// callbacks to this table. Returns null when no card comes; createDeck then stops its loop and
// dealCard lays nothing.
Node* GameManager::createCard() {
    Node* cardObj = mDeck->getCard();
    if (!cardObj) return nullptr;
    Node* table = mDeck->node();
    cardObj->setParent(table);
    cardObj->setPosition(GetWorldPosOfTransform(mainCamera, table));
    cardObj->setLocalPosition({0, 0, 0});
    cardObj->setLocalScale({1, 1, 1});
    cardObj->setAsLastSibling();
    cardObj->setActive(true);
    mDeck->turnFaceDown(cardObj);
    cardObj->getComponent<Card>()->mTableTakesTaps = [this] { return takesTaps(); };
    if (auto* drag = cardObj->getComponent<Draggable>()) {
        drag->mOnBegin = [this](Node* n) { onCardDragBegin(n); };
        drag->mOnDrag = [this](Node* n) { onCardDrag(n); };
        drag->mOnEnd = [this](Node* n) { onCardDragEnd(n); };
    }
    // The index is read before the push, so the first card gets 0 and mDealIndex matches the
    // card's position in cardsOfDeal_.
    cardObj->getComponent<Card>()->mDealIndex = static_cast<int>(cardsOfDeal_.size());
    cardsOfDeal_.push_back(cardObj);
    return cardObj;
}

Vec3 GameManager::GetWorldPosOfTransform(engine::Camera* cam, Node* target) {
    return cam->screenToWorldPoint(cam->worldToScreenPoint(target->position()));
}

void GameManager::readPace() {
    mPace = fastAnimations(engine::current().settings()) ? kFastPace : 1;
}

// Runs beside dealCards, which must be given the longer first wait (0.3 against 0.1 here). The
// loop itself never waits, so the deck takes deal indexes 0 to 23 before the pyramid takes 24 to
// 51.
engine::Routine GameManager::createDeck() {
    co_await engine::waitSeconds(paced(0.1));
    for (int i = 0; i < kDeckPileCards; ++i) {
        Node* cardObj = createCard();
        if (!cardObj) break;
        cardObj->setParent(mDeckObject);
        cardObj->setPosition(mDeckObject->position());
        cardObj->setLocalPosition({0, 0, 0});
        cardObj->getComponent<Card>()->mIsDeckCard = true;
        cardObj->setActive(true);
        mDeck->turnFaceDown(cardObj);
        mShown.deck.push_back(indexOfCard(cardObj));
    }
    co_await engine::waitSeconds(paced(0.1));
}

engine::Routine GameManager::dealCards(float delay) {
    mGameOn = true;
    mDealing = true;
    // A re-deal sets mDealing too but not dealHold_, so this hold is what marks a first deal for
    // layOutDealAtOnce.
    dealHold_ = mBusy.hold(TableBusy::Why::Deal);
    co_await engine::waitSeconds(paced(static_cast<double>(delay)));
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 0; column < row; ++column) {
            startRoutine(dealCard(row, column, nullptr));
            co_await engine::waitSeconds(paced(0.15));
        }
    }
    endDeal();
}

void GameManager::endDeal() {
    dealSlides_.clear();
    // Started while mDealing is still set, so the reveal takes the hold that leaves taps open. The
    // flag must drop before that routine's first wait ends, or it gives up without turning the
    // card.
    startRoutine(dealTopCard(false, false));
    // The model gets its cards before the hold ends, so no tap is played on an empty model.
    dealtToModel();
    mDealing = false;
    if (dealHold_) dealHold_->end();
    dealHold_.reset();
    startRoutine(bringAllButtonsToLife());
}

bool GameManager::layOutDealAtOnce() {
    // Before the deck pile is laid there is nothing to lay out from.
    if (mPace == 1 || !dealHold_ || mShown.deck.empty()) return false;
    // Stopped first, or the routine would go on to deal the same slots again.
    dealRoutine_.stop();
    std::size_t dealt = 0;
    for (const std::vector<int>& cards : mShown.rows)
        dealt += cards.size();
    std::size_t k = 0;
    // k counts slots in dealing order. With rows 1 and 2 full and one card in row 3, dealt is 4,
    // so dealing resumes at row 3, column 1.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 0; column < row; ++column, ++k)
            if (k >= dealt) startRoutine(dealCard(row, column, nullptr));
    // This includes the slides just started above. The loop below sets place, scale and mInPlay
    // itself instead of relying on a slide's completion.
    for (const engine::TweenPtr& slide : dealSlides_)
        slide->kill();
    for (const std::vector<int>& cards : mShown.rows) {
        for (Node* cardObj : nodesOf(cards)) {
            Card* card = cardObj->getComponent<Card>();
            cardObj->setLocalPosition(slotOf(card->mRowIndex + 1, card->mColumnIndex));
            cardObj->setLocalScale(cardScale);
            card->mInPlay = false;
        }
    }
    endDeal();
    return true;
}

// Each row starts 32 further left and 40 lower, with cards 64 apart. Row 3, column 2 lies at x
// +64, y -80 from the apex, midway between columns 2 and 3 of row 4 (+32 and +96).
Vec3 GameManager::slotOf(int row, int column) const {
    Vec3 origin = mFirstCard->localPosition();
    constexpr float dx = 32, dy = 40;
    return {origin.x - dx * static_cast<float>(row - 1) + 2 * dx * static_cast<float>(column),
            origin.y - dy * static_cast<float>(row - 1), origin.z};
}

engine::Routine GameManager::dealCard(int row, int column, Node* cardObject) {
    if (!cardObject) {
        cardObject = createCard();
        if (!cardObject) co_return;
        cardObject->setLocalScale({1, 1, 1});
    }
    mDeck->turnFaceUp(cardObject);
    cardObject->setParent(mFirstCard);
    cardObject->setPosition(GetWorldPosOfTransform(mainCamera, mDeckObject));

    Card* card = cardObject->getComponent<Card>();
    card->mIsPlayerCard = true;
    card->mRowIndex = row - 1;
    card->mColumnIndex = column;
    card->mInPlay = true;

    // At its column's index among the cards left, as the model's row list has it.
    std::vector<int>& cards = mShown.rows[static_cast<std::size_t>(row - 1)];
    // Capped at the row's size to keep the insertion in range: column 5 in a row holding 2 cards
    // goes to index 2, its end.
    auto at = std::min(static_cast<std::size_t>(column), cards.size());
    cards.insert(cards.begin() + static_cast<long>(at), indexOfCard(cardObject));
    // Only ever raised here, so placing a card in a higher row does not shrink the laid area.
    mRowsLaid = std::max(mRowsLaid, row);

    dealSlides_.push_back(engine::localScale(cardObject, cardScale, paced(0.1f)));
    auto slide = engine::localMove(cardObject, slotOf(row, column), paced(0.1f));
    slide->onComplete([card] { card->mInPlay = false; });
    dealSlides_.push_back(slide);
    playSound(CARD_DEAL);
    co_return;
}
