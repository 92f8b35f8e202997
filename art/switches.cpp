// The on/off switch of a setting: a rounded track, green with the knob at the right
// when on, grey with the knob at the left when off.

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

void paintSwitch(Canvas& c, Size s, bool on) {
    float r = s.h / 2;
    float rim = r * 0.1f;
    c.beginPath();
    c.roundedRect(0, r * 0.06f, s.w, s.h - r * 0.06f, r);
    c.setColor(Color::rgba8(0, 0, 0, 70));
    c.fill();
    c.beginPath();
    c.roundedRect(0, 0, s.w, s.h - r * 0.08f, r);
    c.setLinearGradient(0, 0, 0, s.h, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDark}});
    c.fill();
    Color top = on ? Color::rgba8(60, 170, 96) : Color::rgba8(120, 120, 120);
    Color bottom = on ? Color::rgba8(16, 96, 48) : Color::rgba8(64, 64, 64);
    float inner = s.h - r * 0.08f - 2 * rim;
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

} // namespace art
