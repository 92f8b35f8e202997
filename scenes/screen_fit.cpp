/*
 * Scales a canvas to the shape of the screen. update() compares the screen with the size last
 * fitted and calls fit() when they differ; fit() gets the numbers from fitFor(), sets the canvas's
 * scale and the covers' sizes, then passes the result to the callback.
 */
#include "scenes/screen_fit.h"

#include "platform/engine.h"

#include <algorithm>

namespace {

/// Canvas units to world units: the camera shows 1920 units from top to bottom.
constexpr float kUnit = 0.01f;

} // namespace

ScreenFit::Fit ScreenFit::fitFor(int width, int height, float landscapeHeight,
                                 float landscapeWidth) {
    float shownWidth = kCanvasHeight * static_cast<float>(width) / static_cast<float>(height);
    Fit f;
    // On a 1024 x 768 screen asked for 1080 by 1900 units, the height allows a scale of 1.78 but
    // the width only 2560 / 1900 = 1.35, so 1900 x 1425 units show.
    if (width > height)
        f.scale = landscapeWidth > 0
                      ? std::min(kCanvasHeight / landscapeHeight, shownWidth / landscapeWidth)
                      : kCanvasHeight / landscapeHeight;
    else
        f.scale = std::min(1.0f, shownWidth / kCanvasWidth);
    f.visible = {shownWidth / f.scale, kCanvasHeight / f.scale};
    return f;
}

void ScreenFit::fit() {
    const engine::Screen& screen = engine::current().screen();
    if (screen.width <= 0 || screen.height <= 0) return;
    width_ = screen.width;
    height_ = screen.height;
    // Taken once, before the first stretch: read again later, these would be the stretched sizes
    // and a cover could not shrink back.
    if (built_.empty())
        for (engine::Node* n : covers_)
            built_.push_back(n->getComponent<engine::Image>()->size);
    Fit f = fitFor(width_, height_, landscapeHeight_, landscapeWidth_);
    node()->setLocalScale({kUnit * f.scale, kUnit * f.scale, 1});
    for (size_t i = 0; i < covers_.size(); ++i)
        covers_[i]->getComponent<engine::Image>()->size = {std::max(built_[i].w, f.visible.w),
                                                           std::max(built_[i].h, f.visible.h)};
    if (onFit_) onFit_(f);
}

void ScreenFit::update() {
    const engine::Screen& screen = engine::current().screen();
    if (screen.width != width_ || screen.height != height_) fit();
}
