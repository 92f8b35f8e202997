// The game's icon on a phone's home screen: a small pyramid of cards on the felt.

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

namespace {

/// The felt of the table, filling the current path.
void felt(Canvas& c, Size s) {
    c.setRadialGradient(s.w / 2, s.h * 0.35f, 0, s.w / 2, s.h * 0.45f, s.w * 0.75f,
                        {{0, Color::rgba8(46, 140, 78)}, {1, Color::rgba8(16, 84, 44)}});
    c.fill();
}

/// Three rows of cards (one, two, three) in a box `width` wide centred at (cx, cy); each
/// row lies over the one above, as on the table.
void cardPyramid(Canvas& c, float cx, float cy, float width) {
    float w = width * 0.3f, h = w * 1.4f, step = width * 0.35f, drop = h * 0.56f;
    float top = cy - (2 * drop + h) / 2;
    void (*suits[2])(Canvas&) = {heartPath, spadePath};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= row; ++col) {
            float x = cx + (static_cast<float>(col) - row * 0.5f) * step - w / 2;
            float y = top + row * drop;
            c.save();
            c.translate(x + w * 0.03f, y + h * 0.04f);
            c.beginPath();
            c.roundedRect(0, 0, w, h, w * 0.1f);
            c.setColor(Color::rgba8(0, 0, 0, 70));
            c.fill();
            c.restore();
            c.save();
            c.translate(x, y);
            paintCardFace(c, {w, h});
            bool red = (row + col) % 2 == 0;
            c.translate(w / 2, row == 2 ? h / 2 : drop * 0.5f);
            float r = w * (row == 2 ? 0.3f : 0.2f);
            c.scale(r, r);
            c.beginPath();
            suits[red ? 0 : 1](c);
            c.setColor(red ? kSuitRed : kSuitBlack);
            c.fill();
            c.restore();
        }
}

} // namespace

void paintAppIcon(Canvas& c, Size s, bool maskable) {
    c.beginPath();
    if (maskable) {
        // The phone cuts its own shape out of the square: keep the cards in the middle.
        c.rect(0, 0, s.w, s.h);
        felt(c, s);
        cardPyramid(c, s.w / 2, s.h / 2, s.w * 0.6f);
        return;
    }
    float rim = s.w * 0.035f, radius = s.w * 0.2f;
    c.roundedRect(0, 0, s.w, s.h, radius);
    c.setLinearGradient(0, 0, 0, s.h, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDark}});
    c.fill();
    c.beginPath();
    c.roundedRect(rim, rim, s.w - 2 * rim, s.h - 2 * rim, radius - rim);
    felt(c, s);
    cardPyramid(c, s.w / 2, s.h / 2, s.w * 0.8f);
}

} // namespace art
