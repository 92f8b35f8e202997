/*
 * Shows one side of a card or the other by switching its child nodes, and passes the end of an
 * animation on to class-wide handlers. A turning card changes face once, at about a quarter turn,
 * and mIsFaceUpdated then keeps later rotation steps from doing it again.
 */
#include "cards/card.h"

engine::Notification<engine::Node*> Card::onCardDealAnimComplete;
engine::Notification<engine::Node*> Card::onRotationComplete;

namespace {
// Raising a notification always finds at least this handler.
const bool kNotificationsReady = [] {
    // Has to run after the two notifications above are constructed, since it assigns to both;
    // statics in one source file are initialised from top to bottom.
    Card::resetClassState();
    return true;
}();
} // namespace

void Card::resetClassState() {
    onCardDealAnimComplete = {};
    onRotationComplete = {};
    onCardDealAnimComplete.add([](engine::Node*) {});
    onRotationComplete.add([](engine::Node*) {});
}

void Card::changeFace() {
    if (auto* face = node()->find("cardFace")) face->setActive(true);
    if (auto* back = node()->find("cardBack")) back->setActive(false);
}

void Card::showHalo(bool halo) {
    if (auto* glow = node()->find("hintGlow")) glow->setActive(halo);
}

std::string Card::toString() const {
    return std::string(1, Constants::symbolName(mSymbol)[0]) + std::to_string(mFaceValue);
}

bool Card::select() {
    // A refused tap returns the old state and leaves the card where it is.
    if ((mTableTakesTaps && !mTableTakesTaps()) || !mIsPlayerCard) return state;
    engine::Vec3 p = node()->localPosition();
    p.y += state ? -20.0f : 20.0f;
    node()->setLocalPosition(p);
    state = !state;
    return state;
}

void Card::setSelected(bool selected, bool /*isDiscard*/) {
    if (auto* tint = node()->find("cardFace/colorTint")) tint->setActive(selected);
}

void Card::onRotate() {
    if (mIsFaceUpdated) return;
    // The world angle is read back from a rotation and carries a little rounding:
    // 85 degrees may read 84.99999.
    constexpr float kFaceAngle = 85.0f - 1e-3f;
    // A card whose mIsFaceVisible is off keeps its back through the turn.
    if (node()->eulerAngles().y >= kFaceAngle && mIsFaceVisible) {
        changeFace();
        mIsFaceUpdated = true;
    }
}

void Card::onRotationCompleted() {
    changeFace();
    onRotationComplete.raise(node());
}

void Card::onMoveComplete() {
    onCardDealAnimComplete.raise(node());
}
