// Dragging a card in classic rules: a card in play follows the pointer over everything
// on the table; dropped on a card it makes thirteen with, the two go as a pair, and
// dropped anywhere else it springs back to its place. The press that starts a drag has
// tapped the card already: a drag that ends on the card itself leaves that tap's
// selection, any other drop clears it. In easy rules a drag moves nothing.

#include "platform/engine.h"
#include "table/game_manager.h"

using engine::Node;
using engine::Vec3;

namespace {
constexpr float kSpringSeconds = 0.15f;

Card* cardOf(Node* n) {
    return n->getComponent<Card>();
}

bool inside(const engine::Rect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

/// The pointer's place in the world, or none while no pointer is down.
std::optional<Vec3> pointerInWorld(engine::Camera* camera, bool where) {
    auto p = engine::current().pointer();
    if (!p || !camera) return std::nullopt;
    Vec3 w = camera->screenToWorldPoint(where ? Vec3{p->x, p->y, 0} : Vec3{p->downX, p->downY, 0});
    return Vec3{w.x, w.y, 0};
}
} // namespace

void GameManager::onCardDragBegin(Node* card) {
    if (!classic() || mHandingOver || mDealing || !takesTaps() || keptHold_) return;
    if (cardOf(card)->mInPlay || !inPlayNow(card)) return;
    auto down = pointerInWorld(mainCamera, false);
    if (!down) return;
    // The press's tap selected the card, or cleared it when it was selected already.
    selectedByPress_ = selectedCard() == card;
    clearSelection();
    selected_ = engine::NodeRef(card);
    showSelected(card, true);
    dragStart_ = engine::current().screenRect(card);
    dragged_ = engine::NodeRef(card);
    dragHold_ = mBusy.hold(TableBusy::Why::Tap);
    cardOf(card)->mInPlay = true;
    // Over the pyramid, the piles and their labels while it flies, as large as at home.
    card->setParent(mDragLayer);
    dragGrab_ = card->position() - *down;
    dragGrab_.z = 0;
}

void GameManager::onCardDrag(Node* card) {
    if (dragged_.get() != card) return;
    if (auto p = pointerInWorld(mainCamera, true)) {
        Vec3 at = *p + dragGrab_;
        card->setPosition({at.x, at.y, card->position().z});
    }
}

void GameManager::onCardDragEnd(Node* card) {
    if (dragged_.get() != card) return;
    dragged_ = {};
    dragHold_.reset();
    Card* c = cardOf(card);
    c->mInPlay = false;
    // Home again at the place it flew from, in its own pile or row and at its own size.
    Vec3 at = card->position();
    card->setParent(homeParentOf(card));
    card->setLocalScale(c->mIsPlayerCard ? cardScale : Vec3{1, 1, 1});
    card->setAsLastSibling();
    card->setPosition(at);

    auto p = engine::current().pointer();
    float x = p ? p->x : 0, y = p ? p->y : 0;
    Node* drop = p ? cardInPlayAt(x, y, card) : nullptr;
    if (auto pair = drop ? pairOf(card, drop) : std::nullopt) {
        playClassicMove(*pair);
        updateMoves();
        return;
    }
    bool aTap = p && inside(dragStart_, x, y);
    if (!aTap || !selectedByPress_) selected_ = {};
    if (Node* outline = card->find("selectOutline")) outline->setActive(selected_.get() == card);
    Vec3 home = homeOf(card);
    if (selected_.get() == card) home.y += kLift;
    c->mInPlay = true; // taps on it wait until it lies
    engine::localMove(card, home, kSpringSeconds)
        ->onComplete(
            [this, c, ref = engine::NodeRef(card), sliding = mBusy.hold(TableBusy::Why::Sliding)] {
                c->mInPlay = false;
                sliding->end();
                // The selection may have gone meanwhile (a tap on the felt): it lies down then.
                if (Node* n = ref.get()) showSelected(n, selected_.get() == n);
            });
}

Node* GameManager::cardInPlayAt(float x, float y, Node* except) const {
    for (Node* n : cardsInReach())
        if (n != except && inPlayNow(n) && inside(engine::current().screenRect(n), x, y)) return n;
    return nullptr;
}
