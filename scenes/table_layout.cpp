#include "scenes/table_layout.h"

#include <algorithm>

using engine::Size;
using engine::Vec3;
using namespace table_geometry;

namespace {

/// The pyramid's card and its whole box at scale 1, in canvas units.
constexpr float kCardW = kCardFrame.w * kFrameScale * kPyramidCard;
constexpr float kCardH = kCardFrame.h * kFrameScale * kPyramidCard;
constexpr float kPyramidW = 12 * kHalfStep * kFrameScale + kCardW;
constexpr float kPyramidH = 6 * kRowStep * kFrameScale + kCardH;
/// From the apex card's centre down to the middle of the pyramid's box.
constexpr float kApexToMiddle = kPyramidH / 2 - kCardH / 2;

constexpr float kMargin = 40;
/// The figures and the deal's number under them.
constexpr float kTopBand = 195;
/// The side controls' size at scale 1, and the banner's strip under them.
constexpr float kControl = 170;
constexpr float kBannerStrip = 185;
/// The banner's strip as a share of the screen's height: the banner keeps its height
/// in screen points whichever way the screen is held.
constexpr float kBannerShare = kBannerStrip / 1920;
/// The match and skip controls at scale 1.
constexpr Size kMatch{300, 130};

/// The side controls in a row along the bottom, above the banner's strip.
void controlsAlongTheBottom(TableLayout& l, float scale) {
    l.controlScale = std::min(scale, 1.25f);
    float y = -l.visible.h / 2 + kBannerStrip + kControl / 2 * l.controlScale;
    for (int i = 0; i < 4; ++i)
        l.controls[static_cast<std::size_t>(i)] = {
            (-390 + 260 * static_cast<float>(i)) * l.controlScale, y, 0};
    // The toast shows in the band between the pyramid and the controls.
    l.toast = {0, y + kControl / 2 * l.controlScale + 75, 0};
    l.rowClear = {0, l.toast.y + 60, 0};
    l.lostBanner = {0, l.toast.y + 45, 0};
}

void phone(TableLayout& l, float scale, float top, float bottom) {
    l.arrangement = TableLayout::Arrangement::Phone;
    l.scale = scale;
    float gap = (top - bottom - (kCardH + kPyramidH) * scale) / 3;
    float piles = top - gap - kCardH / 2 * scale;
    l.deck = {-130 * scale, piles, 0};
    l.discard = {130 * scale, piles, 0};
    l.reload = {-370 * scale, piles, 0};
    // At least 44 CSS pixels tall on a 360x640 phone.
    l.matchScale = 1.05f * scale;
    l.match = {-372 * scale, piles, 0};
    l.skip = {372 * scale, piles, 0};
    l.apex = {0, piles - kCardH * scale - gap, 0};
}

void tablet(TableLayout& l, float top, float bottom) {
    l.arrangement = TableLayout::Arrangement::Tablet;
    l.scale = std::min(l.visible.w / 1080, (top - bottom - 2 * kMargin) / kPyramidH);
    float s = l.scale;
    l.apex = {0, (top + bottom) / 2 + kApexToMiddle * s, 0};
    float pileX = l.visible.w / 2 - kMargin - kCardW / 2 * s;
    l.deck = {-pileX, l.apex.y, 0};
    l.discard = {pileX, l.apex.y, 0};
    l.matchScale = 0.8f * std::min(s, 1.2f);
    float matchX = l.visible.w / 2 - kMargin - kMatch.w / 2 * l.matchScale;
    float matchY = l.apex.y - kCardH / 2 * s - 30 - kMatch.h / 2 * l.matchScale;
    l.match = {-matchX, matchY, 0};
    l.skip = {matchX, matchY, 0};
    l.reload = l.match;
}

/// The pyramid's scale in landscape between `top` and `bottom`, with a column on
/// either side as wide as its controls and the piles' cards.
float landscapeScale(Size visible, float top, float bottom, float column) {
    float byHeight = (top - bottom - kMargin) / kPyramidH;
    float s = std::min(byHeight, (visible.w - 4 * kMargin - 2 * column) / kPyramidW);
    if (kCardW * s > column)
        s = std::min(byHeight, (visible.w - 4 * kMargin) / (kPyramidW + 2 * kCardW));
    return s;
}

void landscape(TableLayout& l) {
    l.arrangement = TableLayout::Arrangement::Landscape;
    float top = l.visible.h / 2 - kTopBand;
    float bottom = -l.visible.h / 2 + kBannerShare * l.visible.h;
    l.controlScale = 1;
    // Match and skip as large as on a phone (a finger's size on a phone held sideways)
    // where the width leaves the pyramid its full height; smaller on squarer screens.
    auto columnFor = [&](float matchScale) {
        return std::max(kMatch.w * matchScale, kControl * l.controlScale);
    };
    float byHeight = (top - bottom - kMargin) / kPyramidH;
    l.matchScale = 1.05f;
    if (landscapeScale(l.visible, top, bottom, columnFor(l.matchScale)) < byHeight)
        l.matchScale = 0.8f;
    float s = landscapeScale(l.visible, top, bottom, columnFor(l.matchScale));
    float column = std::max(columnFor(l.matchScale), kCardW * s);
    l.scale = s;
    l.apex = {0, (top + bottom) / 2 + kApexToMiddle * s, 0};

    float left = -l.visible.w / 2 + kMargin + column / 2;
    float gap = kMargin / 2;
    l.deck = {left, top - kCardH / 2 * s, 0};
    l.discard = {left, l.deck.y - kCardH * s - gap, 0};
    l.match = {left, l.discard.y - kCardH / 2 * s - gap - kMatch.h / 2 * l.matchScale, 0};
    l.skip = {left, l.match.y - kMatch.h * l.matchScale - gap, 0};
    l.reload = l.match;

    // The side controls spread from the top of the pyramid's band to its bottom.
    float control = kControl * l.controlScale;
    float step = std::min(control + kMargin, (top - bottom - control) / 3);
    float right = -left, middle = (top + bottom) / 2;
    for (int i = 0; i < 4; ++i)
        l.controls[static_cast<std::size_t>(i)] = {
            right, middle + (1.5f - static_cast<float>(i)) * step, 0};
    l.redoOffset = {-165, 0, 0};
    l.toast = {0, bottom + 100, 0};
    l.rowClear = {0, bottom + 250, 0};
    // Under the deal's label, over the cards that are played last, and between the
    // piles' column and the side controls' (the deck's count stands out beside it).
    l.lostBannerScale = std::min(1.0f, 2 * (right - column / 2 - 2 * kMargin) / kLostBanner.w);
    l.lostBanner = {0, l.dealLabel.y - 40 - kLostBanner.h / 2 * l.lostBannerScale, 0};
}

} // namespace

TableLayout TableLayout::forVisible(Size visible) {
    TableLayout l;
    l.visible = visible;
    l.figures = {0, visible.h / 2 - 90, 0};
    l.dealLabel = {0, visible.h / 2 - 175, 0};
    if (visible.w > visible.h) {
        landscape(l);
    } else {
        float scale = visible.w / 1080;
        controlsAlongTheBottom(l, scale);
        float top = visible.h / 2 - kTopBand;
        float bottom = l.toast.y + 75;
        // A phone's rows need three gaps of at least a margin between them.
        if (top - bottom - (kCardH + kPyramidH) * scale >= 3 * kMargin)
            phone(l, scale, top, bottom);
        else
            tablet(l, top, bottom);
    }
    l.controlsStartY = -visible.h / 2 - 100 - kControl / 2 * l.controlScale;
    // On a tablet the deck's count lies where draw would, under the deck.
    l.draw = l.arrangement == Arrangement::Tablet ? l.skip : l.match;
    l.redeals = {l.draw.x, l.draw.y - kMatch.h / 2 * l.matchScale - 38, 0};
    if (l.arrangement == Arrangement::Tablet)
        l.redeals = {std::max(l.deck.x, -visible.w / 2 + kMargin + kRedealsWidth / 2),
                     l.deck.y - kCardH / 2 * l.scale - 104, 0};
    return l;
}

Size TableLayout::cardSize() const {
    return {kCardW * scale, kCardH * scale};
}
