// The frames of the two clips: "rowclear" (a ribbon with sparkles) and "win"
// (falling confetti, drawn behind the win dialog, which carries the words).

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

namespace {

/// Half the height of the win dialog, as a share of the clip's box (the screen).
constexpr float kWinDialogHalfHeight = 410.0f / 1920.0f;

void starPath(Canvas& c, float x, float y, float r) {
    for (int i = 0; i < 8; ++i) {
        float a = kPi * static_cast<float>(i) / 4 - kPi / 2;
        float rr = i % 2 == 0 ? r : r * 0.38f;
        float px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
        if (i == 0)
            c.moveTo(px, py);
        else
            c.lineTo(px, py);
    }
    c.closePath();
}

/// A gold ribbon with folded ends, centred on (0, 0), carrying `text`.
void ribbon(Canvas& c, float w, float h, const char* text) {
    float tail = h * 0.55f;
    for (float dir : {-1.0f, 1.0f}) {
        c.beginPath();
        c.moveTo(dir * (w / 2 - tail * 0.3f), -h * 0.2f);
        c.lineTo(dir * (w / 2 + tail), -h * 0.2f);
        c.lineTo(dir * (w / 2 + tail * 0.55f), h * 0.3f);
        c.lineTo(dir * (w / 2 + tail), h * 0.8f);
        c.lineTo(dir * (w / 2 - tail * 0.3f), h * 0.8f);
        c.closePath();
        c.setColor(Color::rgba8(170, 20, 30));
        c.fill();
    }
    c.beginPath();
    c.roundedRect(-w / 2, -h / 2, w, h, h * 0.18f);
    c.setLinearGradient(0, -h / 2, 0, h / 2,
                        {{0, Color::rgba8(240, 60, 60)}, {1, Color::rgba8(176, 16, 28)}});
    c.fill(true);
    c.setColor(kGold);
    c.stroke(h * 0.07f);
    float size = std::min(h * 0.56f, w * 0.14f);
    c.beginPath();
    c.textPath(text, 0, size * 0.36f, size, FontWeight::Bold);
    c.setColor(Color::rgba8(90, 8, 12));
    c.stroke(size * 0.12f, true);
    c.setColor(kCream);
    c.fill();
}

} // namespace

void paintRowClear(Canvas& c, Size s, float p) {
    c.save();
    fitBox(c, s, 600, 200);
    c.translate(300, 100);
    // Sparkles fly out from the middle and fade.
    Dice dice(3);
    float fly = easeOutCubic(phase(p, 0, 0.75f));
    float fade = 1 - phase(p, 0.45f, 1);
    for (int i = 0; i < 22; ++i) {
        float a = dice.range(0, 2 * kPi), reach = dice.range(0.5f, 1);
        float r = dice.range(10, 22) * (0.6f + 0.4f * std::sin(p * 20 + i));
        c.beginPath();
        starPath(c, std::cos(a) * 290 * reach * fly, std::sin(a) * 95 * reach * fly, r);
        c.setColor(withAlpha(i % 3 ? kGoldLight : Color::rgba8(255, 255, 255), fade));
        c.fill();
    }
    // The ribbon pops in, settles a little smaller and at the end shrinks away: the clip's
    // node stays shown after a play, so its last frame must show nothing.
    float scale = easeOutBack(phase(p, 0, 0.3f)) *
                  (1 - 0.15f * easeOutCubic(phase(p, 0.5f, 0.85f))) *
                  (1 - easeOutCubic(phase(p, 0.85f, 1)));
    if (scale > 0.01f) {
        c.scale(scale, scale);
        ribbon(c, 380, 90, "Row cleared!");
    }
    c.restore();
}

void paintWin(Canvas& c, Size s, float p) {
    // Everything fades at the end of a play, so the last frame, which stays on screen
    // into the next deal, is empty.
    float fadeOut = 1 - phase(p, 0.85f, 1);
    if (fadeOut <= 0) return;
    // Confetti falls over the whole box, fluttering as it turns.
    Dice dice(5);
    const Color colours[] = {Color::rgba8(240, 60, 60),   Color::rgba8(255, 200, 60),
                             Color::rgba8(70, 170, 250),  Color::rgba8(90, 210, 110),
                             Color::rgba8(230, 110, 220), Color::rgba8(255, 255, 255)};
    float unit = std::min(s.w, s.h);
    for (int i = 0; i < 90; ++i) {
        float x0 = dice.range(0, s.w), delay = dice.range(0, 0.35f);
        float speed = dice.range(0.9f, 1.5f), spin = dice.range(4, 12),
              sway = dice.range(0.02f, 0.06f);
        float t = std::max(0.0f, p - delay);
        float y = -0.08f * s.h + t * speed * 1.3f * s.h;
        if (p < delay || y > s.h * 1.05f) continue;
        float x = x0 + std::sin(t * spin + i) * unit * sway;
        c.save();
        c.translate(x, y);
        c.rotate(t * spin + i);
        c.scale(1, 0.25f + 0.75f * std::fabs(std::cos(t * spin * 1.3f + i)));
        c.beginPath();
        float w = unit * 0.032f;
        c.rect(-w / 2, -w * 0.3f, w, w * 0.6f);
        c.setColor(withAlpha(colours[i % 6], fadeOut));
        c.fill();
        c.restore();
    }
    // Gold stars burst from the top and bottom edges of the dialog in the middle, away
    // from its words.
    const float edge = s.h * kWinDialogHalfHeight;
    float burst = easeOutCubic(phase(p, 0.05f, 0.6f));
    for (int i = 0; i < 14; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        float x = s.w / 2 + dice.range(-0.4f, 0.4f) * s.w;
        float y = s.h / 2 + side * (edge + dice.range(0.02f, 0.09f) * s.h * burst);
        float twinkle = 0.6f + 0.4f * std::sin(p * 30 + static_cast<float>(i) * 1.7f);
        c.beginPath();
        starPath(c, x, y, unit * dice.range(0.025f, 0.045f) * twinkle * burst);
        c.setColor(withAlpha(kGoldLight, fadeOut));
        c.fill();
    }
}

} // namespace art
