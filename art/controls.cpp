// The round controls of the table and the title: a gold-rimmed green body with a
// cream icon. Icons are drawn in a 100 x 100 design box. And the gold-rimmed switch of
// a setting.

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

namespace {

// Paints a control in two layers: a shaded body at the real size of the box, then a word or an
// icon on top. paintControl chooses the colours, has the body drawn, and moves and scales the
// canvas so that the icon helpers can use fixed coordinates from 0 to 100. The helpers count on
// that transform and on the cream colour set just before them; those that need another colour set
// it themselves, and the closing restore ends the changed state.
constexpr Color kIcon = Color::rgba8(255, 244, 210);

/// The drop shadow and the gold rim of a control; returns the rim's width.
float goldRim(Canvas& c, Size s) {
    float r = std::min(s.w, s.h) * 0.5f;
    c.beginPath();
    c.roundedRect(0, r * 0.04f, s.w, s.h - r * 0.04f, r);
    c.setColor(Color::rgba8(0, 0, 0, 70));
    c.fill();
    c.beginPath();
    c.roundedRect(0, 0, s.w, s.h - r * 0.06f, r);
    c.setLinearGradient(0, 0, 0, s.h, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDark}});
    c.fill();
    return r * 0.09f;
}

void body(Canvas& c, Size s, Color top, Color bottom) {
    float r = std::min(s.w, s.h) * 0.5f;
    float rim = goldRim(c, s);
    c.beginPath();
    c.roundedRect(rim, rim, s.w - 2 * rim, s.h - r * 0.06f - 2 * rim, r - rim);
    c.setRadialGradient(s.w / 2, s.h * 0.3f, 0, s.w / 2, s.h * 0.45f, r * 1.3f,
                        {{0, top}, {1, bottom}});
    c.fill();
    // The gloss of the upper half.
    c.beginPath();
    c.ellipse(s.w / 2, s.h * 0.3f, (s.w - 2 * rim) * 0.38f, r * 0.32f);
    c.setLinearGradient(
        0, s.h * 0.05f, 0, s.h * 0.55f,
        {{0, Color::rgba8(255, 255, 255, 70)}, {1, Color::rgba8(255, 255, 255, 0)}});
    c.fill();
}

// Adds a triangle to the current path, so the caller begins the path and fills it. The direction
// may have any length but zero, since it is divided by its length. Tip (68, 50), direction (1, 0)
// and size 16 give base corners (52, 62) and (52, 38).
void arrowHead(Canvas& c, float tipX, float tipY, float dirX, float dirY, float size) {
    float len = std::hypot(dirX, dirY);
    float ux = dirX / len, uy = dirY / len;
    c.moveTo(tipX, tipY);
    c.lineTo(tipX - ux * size - uy * size * 0.75f, tipY - uy * size + ux * size * 0.75f);
    c.lineTo(tipX - ux * size + uy * size * 0.75f, tipY - uy * size - ux * size * 0.75f);
    c.closePath();
}

void bulb(Canvas& c) {
    c.save();
    // Shrinks the drawing to 86% and sets its point (50, 52) on (50, 53). Line widths shrink too,
    // so the rays' 3.6 comes out near 3.1.
    c.translate(50, 53);
    c.scale(0.86f, 0.86f);
    c.translate(-50, -52);
    c.beginPath();
    c.moveTo(43, 63);
    c.curveTo(43, 56, 33, 52, 33, 41);
    c.curveTo(33, 31, 41, 24, 50, 24);
    c.curveTo(59, 24, 67, 31, 67, 41);
    c.curveTo(67, 52, 57, 56, 57, 63);
    c.closePath();
    c.fill();
    c.beginPath();
    c.roundedRect(42.5f, 65, 15, 4, 1.5f);
    c.roundedRect(43.5f, 71, 13, 4, 1.5f);
    c.fill();
    c.beginPath();
    c.moveTo(46, 77);
    c.lineTo(54, 77);
    c.lineTo(50, 80);
    c.closePath();
    c.fill();
    for (int i = 0; i < 5; ++i) {
        // Five rays from 198 to 342 degrees in steps of 36; with y down, these angles fan over the
        // top of the bulb.
        float a = kPi * (1.1f + 0.2f * static_cast<float>(i));
        c.beginPath();
        c.moveTo(50 + std::cos(a) * 23, 41 + std::sin(a) * 23);
        c.lineTo(50 + std::cos(a) * 28, 41 + std::sin(a) * 28);
        c.stroke(3.6f);
    }
    c.restore();
}

/// A curved arrow back to the left, the usual sign of undo (a ring of arrows reads as
/// starting over).
void undoArrow(Canvas& c) {
    c.beginPath();
    c.moveTo(38, 38);
    c.lineTo(55, 38);
    c.arc(55, 54, 16, -kPi / 2, kPi / 2);
    c.lineTo(40, 70);
    c.stroke(7.5f);
    c.beginPath();
    arrowHead(c, 24, 38, -1, 0, 17);
    c.fill();
}

void cardsWithPlus(Canvas& c, Color back) {
    for (float angle : {-0.35f, 0.15f}) {
        c.save();
        c.translate(45, 50);
        c.rotate(angle);
        c.beginPath();
        c.roundedRect(-13, -19, 26, 38, 4);
        c.setColor(kIcon);
        c.fill(true);
        c.setColor(back);
        c.stroke(2);
        c.restore();
    }
    // The disc in the button's own colour cuts a clear patch out of the cards, so the cream plus
    // stands out.
    c.beginPath();
    c.circle(65, 65, 12.5f);
    c.setColor(back);
    c.fill(true);
    c.setColor(kIcon);
    c.stroke(2.5f);
    c.beginPath();
    c.moveTo(65, 58);
    c.lineTo(65, 72);
    c.moveTo(58, 65);
    c.lineTo(72, 65);
    c.stroke(3.6f);
}

void speaker(Canvas& c) {
    c.beginPath();
    c.moveTo(27, 42);
    c.lineTo(38, 42);
    c.lineTo(52, 29);
    c.lineTo(52, 71);
    c.lineTo(38, 58);
    c.lineTo(27, 58);
    c.closePath();
    c.fill();
}

void soundOn(Canvas& c) {
    speaker(c);
    for (float r : {10.0f, 19.0f}) {
        c.beginPath();
        c.arc(53, 50, r, -0.85f, 0.85f);
        c.stroke(4.5f);
    }
}

void soundOff(Canvas& c) {
    speaker(c);
    c.beginPath();
    c.moveTo(60, 41);
    c.lineTo(76, 59);
    c.moveTo(76, 41);
    c.lineTo(60, 59);
    // Set after the speaker is filled, so that only the cross turns red.
    c.setColor(Color::rgba8(255, 120, 110));
    c.stroke(5);
}

} // namespace

void paintReloadArrows(Canvas& c) {
    for (float start : {-kPi * 0.92f, kPi * 0.08f}) {
        float end = start + kPi * 0.72f;
        c.beginPath();
        c.arc(50, 50, 18, start, end);
        c.stroke(6.5f);
        float tx = 50 + std::cos(end) * 18, ty = 50 + std::sin(end) * 18;
        c.beginPath();
        arrowHead(c, tx - std::sin(end) * 6, ty + std::cos(end) * 6, -std::sin(end), std::cos(end),
                  10);
        c.fill();
    }
}

namespace {

void check(Canvas& c) {
    c.beginPath();
    c.moveTo(31, 51);
    c.lineTo(45, 65);
    c.lineTo(70, 36);
    c.stroke(9);
}

void skipArrow(Canvas& c) {
    c.beginPath();
    c.moveTo(28, 50);
    c.lineTo(56, 50);
    c.stroke(8);
    c.beginPath();
    // The head's base is at x 52 and the shaft runs to 56, so no gap opens between them.
    arrowHead(c, 68, 50, 1, 0, 16);
    c.fill();
    c.beginPath();
    c.moveTo(72, 34);
    c.lineTo(72, 66);
    c.stroke(6);
}

void cross(Canvas& c) {
    c.beginPath();
    c.moveTo(35, 35);
    c.lineTo(65, 65);
    c.moveTo(65, 35);
    c.lineTo(35, 65);
    c.stroke(9);
}

} // namespace

// A setting's switch: green with the knob at the right when on, grey with the knob at
// the left when off, the state written on its free side too.
void paintSwitch(Canvas& c, Size s, bool on) {
    float r = std::min(s.w, s.h) * 0.5f;
    float rim = goldRim(c, s);
    Color top = on ? Color::rgba8(60, 170, 96) : Color::rgba8(120, 120, 120);
    Color bottom = on ? Color::rgba8(16, 96, 48) : Color::rgba8(64, 64, 64);
    float inner = s.h - r * 0.06f - 2 * rim;
    c.beginPath();
    c.roundedRect(rim, rim, s.w - 2 * rim, inner, inner / 2);
    c.setLinearGradient(0, rim, 0, rim + inner, {{0, bottom}, {1, top}});
    c.fill();

    float knob = inner / 2 - rim * 0.4f;
    float knobX = on ? s.w - rim - inner / 2 : rim + inner / 2;
    float knobY = rim + inner / 2;
    c.beginPath();
    c.circle(knobX, knobY + rim * 0.3f, knob);
    c.setColor(Color::rgba8(0, 0, 0, 60));
    c.fill();
    c.beginPath();
    c.circle(knobX, knobY, knob);
    c.setRadialGradient(knobX, knobY - knob * 0.4f, 0, knobX, knobY, knob,
                        {{0, Color::rgba8(255, 255, 255)}, {1, Color::rgba8(222, 214, 196)}});
    c.fill();
    // The word on the free side of the track says the state in words too.
    float size = inner * 0.42f;
    float wordX = on ? rim + (s.w - 2 * rim - inner) / 2 : s.w - rim - (s.w - 2 * rim - inner) / 2;
    c.setColor(Color::rgba8(255, 250, 235));
    c.fillText(on ? "ON" : "OFF", wordX, knobY + size * 0.36f, size, FontWeight::Bold);
}

void paintControl(Canvas& c, Size s, Icon icon) {
    Color top = Color::rgba8(44, 140, 86), bottom = Color::rgba8(10, 64, 38);
    if (icon == Icon::Close) {
        top = Color::rgba8(214, 66, 60);
        bottom = Color::rgba8(128, 18, 22);
    }
    body(c, s, top, bottom);
    float side = std::min(s.w, s.h);
    // Wide match, skip and draw controls say what they do in words.
    const char* word = icon == Icon::Match  ? "Match"
                       : icon == Icon::Skip ? "Skip"
                       : icon == Icon::Draw ? "Draw"
                                            : nullptr;
    if (word && s.w > side * 1.4f) {
        float size = std::min(s.h * 0.46f, s.w * 0.2f);
        c.setColor(kIcon);
        c.fillText(word, s.w / 2, s.h * 0.47f + size * 0.36f, size, FontWeight::Bold);
        return;
    }
    c.save();
    c.translate((s.w - side) / 2, (s.h - side) / 2 - side * 0.02f);
    c.scale(side / 100, side / 100);
    c.setColor(kIcon);
    switch (icon) {
    case Icon::Hint:
        bulb(c);
        break;
    case Icon::Undo:
        undoArrow(c);
        break;
    case Icon::Redo: // the undo arrow, turning the other way
        c.translate(100, 0);
        c.scale(-1, 1);
        undoArrow(c);
        break;
    case Icon::NewGame:
        cardsWithPlus(c, bottom);
        break;
    case Icon::SoundOn:
        soundOn(c);
        break;
    case Icon::SoundOff:
        soundOff(c);
        break;
    case Icon::Reload:
        paintReloadArrows(c);
        break;
    case Icon::Match:
        check(c);
        break;
    case Icon::Skip:
    case Icon::Draw: // the deck's card goes over to the pile at its side
        skipArrow(c);
        break;
    case Icon::Close:
        cross(c);
        break;
    }
    c.restore();
}

} // namespace art
