// The deal: 24 cards face down on the deck pile, then 28 cards slid one by one from the
// deck pile into the pyramid, apex first.

#include "input/draggable.h"
#include "platform/engine.h"
#include "screens/setting_keys.h"
#include "table/game_manager.h"

using engine::Node;
using engine::Vec3;

namespace {
constexpr int kDeckPileCards = 24;
constexpr int kRows = 7;
} // namespace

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
    cardsOfDeal_.push_back(cardObj);
    return cardObj;
}

Vec3 GameManager::GetWorldPosOfTransform(engine::Camera* cam, Node* target) {
    return cam->screenToWorldPoint(cam->worldToScreenPoint(target->position()));
}

void GameManager::readPace() {
    mPace = fastAnimations(engine::current().settings()) ? kFastPace : 1;
}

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
        mDeckStack.push_back(cardObj);
    }
    co_await engine::waitSeconds(paced(0.1));
}

engine::Routine GameManager::dealCards(float delay) {
    mGameOn = true;
    mDealing = true;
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
    startRoutine(dealTopCard(false, false));
    dealtToModel();
    mDealing = false;
    if (dealHold_) dealHold_->end();
    dealHold_.reset();
    startRoutine(bringAllButtonsToLife());
}

bool GameManager::layOutDealAtOnce() {
    // Before the deck pile is laid there is nothing to lay out from.
    if (mPace == 1 || !dealHold_ || mDeckStack.empty()) return false;
    dealRoutine_.stop();
    std::size_t dealt = 0;
    for (const auto& [row, cards] : mCardObjectMap)
        dealt += cards.size();
    std::size_t k = 0;
    for (int row = 1; row <= kRows; ++row)
        for (int column = 0; column < row; ++column, ++k)
            if (k >= dealt) startRoutine(dealCard(row, column, nullptr));
    for (const engine::TweenPtr& slide : dealSlides_)
        slide->kill();
    for (const auto& [row, cards] : mCardObjectMap) {
        for (Node* cardObj : cards) {
            Card* card = cardObj->getComponent<Card>();
            cardObj->setLocalPosition(slotOf(row, card->mColumnIndex));
            cardObj->setLocalScale(cardScale);
            card->mInPlay = false;
        }
    }
    endDeal();
    return true;
}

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

    std::vector<Node*> cards;
    if (row != 1) {
        if (auto it = mCardObjectMap.find(row); it != mCardObjectMap.end()) cards = it->second;
    }
    auto at = static_cast<std::size_t>(column);
    if (column < static_cast<int>(cards.size()))
        cards.insert(cards.begin() + static_cast<long>(at), cardObject);
    else
        cards.push_back(cardObject);
    mCardObjectMap.erase(row);
    mCardObjectMap.emplace(row, std::move(cards));

    dealSlides_.push_back(engine::localScale(cardObject, cardScale, paced(0.1f)));
    auto slide = engine::localMove(cardObject, slotOf(row, column), paced(0.1f));
    slide->onComplete([card] { card->mInPlay = false; });
    dealSlides_.push_back(slide);
    playSound(CARD_DEAL);
    co_return;
}
