// The card itself: its white face, its back, and the overlays of a hint, a selection
// and an empty pile.

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

namespace {

float cornerRadius(Size s) {
    return std::min(s.w, s.h) * 0.085f;
}

/// Strokes the edge of a card-shaped box, `inset` in from its border.
void cardOutline(Canvas& c, Size s, float inset) {
    c.beginPath();
    c.roundedRect(inset, inset, s.w - 2 * inset, s.h - 2 * inset,
                  std::max(0.0f, cornerRadius(s) - inset));
}

/// A lattice of thin diagonal lines over the box (clip it beforehand).
void lattice(Canvas& c, float x, float y, float w, float h, float step, Color color, float width) {
    c.beginPath();
    for (float d = -h; d < w + h; d += step) {
        c.moveTo(x + d, y);
        c.lineTo(x + d + h, y + h);
        c.moveTo(x + d + h, y);
        c.lineTo(x + d, y + h);
    }
    c.setColor(color);
    c.stroke(width);
}

} // namespace

void paintCardFace(Canvas& c, Size s) {
    float line = std::max(1.0f, s.w * 0.012f);
    cardOutline(c, s, line * 0.5f);
    c.setLinearGradient(0, 0, 0, s.h,
                        {{0, Color::rgba8(255, 255, 255)}, {1, Color::rgba8(244, 241, 233)}});
    c.fill(true);
    c.setColor(Color::rgba8(176, 168, 150));
    c.stroke(line);
}

void paintCardBack(Canvas& c, Size s) {
    float line = std::max(1.0f, s.w * 0.012f);
    paintCardFace(c, s);
    // The inner field: deep blue with a gold lattice and a medallion in the middle.
    float m = s.w * 0.07f;
    float fw = s.w - 2 * m, fh = s.h - 2 * m;
    c.save();
    c.beginPath();
    c.roundedRect(m, m, fw, fh, cornerRadius(s) * 0.6f);
    c.clip();
    c.setRadialGradient(s.w / 2, s.h / 2, 0, s.w / 2, s.h / 2, s.h * 0.6f,
                        {{0, Color::rgba8(38, 78, 160)}, {1, Color::rgba8(14, 32, 86)}});
    c.paint();
    lattice(c, m, m, fw, fh, s.w * 0.11f, withAlpha(kGold, 0.35f), line * 0.8f);
    // A diamond at every crossing of the lattice.
    float step = s.w * 0.11f;
    c.beginPath();
    for (float y = m; y <= m + fh + step; y += step / 2) {
        bool odd = static_cast<int>((y - m) / (step / 2) + 0.5f) % 2 == 1;
        for (float x = m + (odd ? step / 2 : 0); x <= m + fw + step; x += step) {
            float d = step * 0.09f;
            c.moveTo(x, y - d);
            c.lineTo(x + d, y);
            c.lineTo(x, y + d);
            c.lineTo(x - d, y);
            c.closePath();
        }
    }
    c.setColor(withAlpha(kGoldLight, 0.55f));
    c.fill();
    c.restore();

    // Frame lines of the field.
    c.beginPath();
    c.roundedRect(m, m, fw, fh, cornerRadius(s) * 0.6f);
    c.setColor(kGold);
    c.stroke(line * 1.4f);
    c.beginPath();
    c.roundedRect(m + line * 3, m + line * 3, fw - line * 6, fh - line * 6, cornerRadius(s) * 0.4f);
    c.setColor(withAlpha(kGoldLight, 0.6f));
    c.stroke(line * 0.7f);

    // The medallion: an oval with the four suits round a gold star.
    float cx = s.w / 2, cy = s.h / 2, rx = s.w * 0.27f, ry = s.h * 0.2f;
    c.beginPath();
    c.ellipse(cx, cy, rx, ry);
    c.setRadialGradient(cx, cy - ry * 0.3f, 0, cx, cy, rx * 1.2f,
                        {{0, Color::rgba8(250, 244, 226)}, {1, Color::rgba8(226, 212, 178)}});
    c.fill(true);
    c.setColor(kGold);
    c.stroke(line * 2);
    c.beginPath();
    c.ellipse(cx, cy, rx * 0.88f, ry * 0.88f);
    c.setColor(withAlpha(kGoldDark, 0.6f));
    c.stroke(line * 0.7f);
    void (*shapes[4])(Canvas&) = {spadePath, heartPath, clubPath, diamondPath};
    float r = std::min(rx, ry) * 0.27f;
    for (int i = 0; i < 4; ++i) {
        float a = -kPi / 2 + i * kPi / 2;
        c.save();
        c.translate(cx + std::cos(a) * rx * 0.52f, cy + std::sin(a) * ry * 0.52f);
        c.scale(r, r);
        c.beginPath();
        shapes[i](c);
        c.setColor(i % 2 == 1 ? kSuitRed : Color::rgba8(20, 30, 60));
        c.fill();
        c.restore();
    }
}

void paintHintGlow(Canvas& c, Size s) {
    // Soft gold rings that fade outwards from a bright edge, over a faint tint.
    float band = std::min(s.w, s.h) * 0.12f;
    cardOutline(c, s, band);
    c.setColor(withAlpha(kGoldLight, 0.16f));
    c.fill();
    const int rings = 10;
    for (int i = 0; i < rings; ++i) {
        float t = static_cast<float>(i) / (rings - 1);
        cardOutline(c, s, band * (1 - t) + 1);
        c.setColor(withAlpha(Color::rgba8(255, 214, 90), 0.5f * (1 - t) * (1 - t)));
        c.stroke(band / rings * 1.6f);
    }
    cardOutline(c, s, band);
    c.setColor(Color::rgba8(255, 236, 150, 235));
    c.stroke(std::max(1.5f, band * 0.28f));
}

void paintSelectOutline(Canvas& c, Size s) {
    // A crisp white ring on a soft blue one, just outside the card's edge: the card
    // stands out without hiding its corner.
    float band = std::min(s.w, s.h) * 0.07f;
    cardOutline(c, s, band);
    c.setColor(Color::rgba8(40, 130, 240, 150));
    c.stroke(band * 1.4f);
    cardOutline(c, s, band);
    c.setColor(Color::rgba8(255, 255, 255, 240));
    c.stroke(std::max(1.5f, band * 0.5f));
}

void paintSelectTint(Canvas& c, Size s) {
    float line = std::max(1.5f, s.w * 0.03f);
    cardOutline(c, s, line * 0.5f);
    c.setColor(Color::rgba8(90, 170, 255, 70));
    c.fill(true);
    c.setColor(Color::rgba8(40, 130, 240, 220));
    c.stroke(line);
}

namespace {
/// The outline of a pile's empty place; returns its line width.
float pileOutline(Canvas& c, Size s) {
    float line = std::max(1.0f, s.w * 0.02f);
    cardOutline(c, s, line);
    c.setColor(Color::rgba8(0, 40, 15, 60));
    c.fill(true);
    c.setColor(Color::rgba8(255, 255, 255, 90));
    c.stroke(line);
    return line;
}
} // namespace

void paintDeckSlot(Canvas& c, Size s) {
    pileOutline(c, s);
    float side = std::min(s.w, s.h);
    c.save();
    c.translate((s.w - side) / 2, (s.h - side) / 2);
    c.scale(side / 100, side / 100);
    c.setColor(Color::rgba8(255, 255, 255, 170));
    paintReloadArrows(c);
    c.restore();
}

void paintPileSlot(Canvas& c, Size s) {
    float line = pileOutline(c, s);
    // A faint ring in the middle tells the player a pile goes here.
    float r = std::min(s.w, s.h) * 0.22f;
    c.beginPath();
    c.circle(s.w / 2, s.h / 2, r);
    c.setColor(Color::rgba8(255, 255, 255, 50));
    c.stroke(line * 1.5f);
}

} // namespace art
