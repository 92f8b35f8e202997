#include "scenes/card_exit_fade.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CardExitFade::onEnable() {
    restore();
    lastTurn_ = turn();
    turnedLastFrame_ = false;
}

float CardExitFade::turn() const {
    // The card's x axis as the table sees it: a flip about y leaves it in the xz plane,
    // a spin about z turns it within the table's plane.
    engine::Vec3 x = node()->localRotation().rotate({1, 0, 0});
    return std::atan2(x.y, x.x);
}

void CardExitFade::update() {
    float now = turn();
    bool turned = std::fabs(now - lastTurn_) > 1e-3f;
    lastTurn_ = now;
    // Turning on two frames running is a spin; a card put back upright turns once.
    if (turned && turnedLastFrame_ && spinStart_ < 0) {
        spinStart_ = engine::time();
        if (auto* binding = node()->getComponent<engine::ClickBinding>())
            tapArea_ = std::exchange(binding->size, engine::Size{});
        node()->visit([this](engine::Node& n) {
            if (auto* image = n.getComponent<engine::Image>())
                images_.push_back({image, image->alpha});
            if (auto* text = n.getComponent<engine::Text>())
                texts_.push_back({text, text->color.a});
        });
    }
    turnedLastFrame_ = turned;
    if (spinStart_ < 0) return;
    // A spin that stopped with the card still on the table was not its exit.
    stillFrames_ = turned ? 0 : stillFrames_ + 1;
    if (stillFrames_ >= kStillFrames) {
        restore();
        return;
    }
    double t = (engine::time() - spinStart_ - kFadeAfter) / kFadeSeconds;
    fadeTo(1 - static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void CardExitFade::fadeTo(float opacity) {
    for (auto [image, alpha] : images_)
        image->alpha = alpha * opacity;
    for (auto [text, alpha] : texts_)
        text->color.a = alpha * opacity;
}

void CardExitFade::restore() {
    fadeTo(1);
    auto* binding = node()->getComponent<engine::ClickBinding>();
    if (binding && spinStart_ >= 0) binding->size = tapArea_;
    images_.clear();
    texts_.clear();
    spinStart_ = -1;
    stillFrames_ = 0;
}
