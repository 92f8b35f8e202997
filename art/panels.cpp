// Plates behind the labels, the hint toast, the dialogs, the text button and the
// progress spinner.

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

void paintFocusRing(Canvas& c, Size s) {
    // The ring is 4.5 % of the shorter side but at least 3 units: a side of 100 gives 4.5, while a
    // side of 50 would give 2.25 and is raised to 3.
    float line = std::max(3.0f, std::min(s.w, s.h) * 0.045f);
    c.beginPath();
    c.roundedRect(line, line, s.w - 2 * line, s.h - 2 * line, std::min(s.w, s.h) * 0.18f);
    c.setColor(Color::rgba8(0, 0, 0, 120));
    // Drawn before the yellow and 1.8 times as wide, so a dark edge of 0.4 line shows on both
    // sides of it. The path lies one line in and this stroke reaches 0.9 line outwards, so it
    // stays inside the box.
    c.stroke(line * 1.8f, true);
    c.setColor(Color::rgba8(255, 214, 64));
    c.stroke(line);
}

void paintLabelPlate(Canvas& c, Size s) {
    // The cap at half the width matters only for a plate narrower than 0.7 of its height.
    float r = std::min(s.h * 0.35f, s.w * 0.5f);
    c.beginPath();
    c.roundedRect(1, 1, s.w - 2, s.h - 2, r);
    c.setLinearGradient(0, 0, 0, s.h,
                        {{0, Color::rgba8(0, 30, 14, 150)}, {1, Color::rgba8(0, 18, 8, 190)}});
    c.fill(true);
    c.setColor(withAlpha(kGold, 0.75f));
    c.stroke(std::max(1.5f, s.h * 0.035f));
}

void paintToast(Canvas& c, Size s) {
    float r = std::min(s.h, s.w) * 0.5f;
    c.beginPath();
    c.roundedRect(0, 0, s.w, s.h, r);
    c.setColor(Color::rgba8(24, 24, 28, 220));
    c.fill(true);
    c.setColor(Color::rgba8(255, 255, 255, 60));
    c.stroke(std::max(1.0f, s.h * 0.03f));
}

void paintDialogBackground(Canvas& c, Size s) {
    c.beginPath();
    c.rect(0, 0, s.w, s.h);
    c.setColor(Color::rgba8(0, 0, 0, 150));
    c.fill();
}

void paintAdCard(Canvas& c, Size s) {
    // Opaque, as an ad covers the game: a deep gradient; a full-screen one has a framed
    // "sample" badge near the top, where no text of the ad lies.
    c.beginPath();
    c.rect(0, 0, s.w, s.h);
    c.setLinearGradient(0, 0, 0, s.h,
                        {{0, Color::rgba8(52, 36, 92)}, {1, Color::rgba8(16, 22, 48)}});
    c.fill();
    // A square box still gets the badge. At 540 x 960 it is 270 wide and 59.4 high, centred on y =
    // 192.
    if (s.h < s.w) return; // a banner strip carries its words alone
    float unit = std::min(s.w, s.h);
    float w = unit * 0.5f, h = unit * 0.11f, y = s.h * 0.2f;
    c.beginPath();
    c.roundedRect((s.w - w) / 2, y - h / 2, w, h, h / 2);
    c.setColor(Color::rgba8(255, 255, 255, 40));
    c.fill(true);
    c.setColor(Color::rgba8(255, 214, 90));
    c.stroke(unit * 0.006f);
    // No colour is set in between, so the words take the yellow of the rim.
    c.fillText("SAMPLE AD", s.w / 2, y + h * 0.17f, h * 0.45f, FontWeight::Bold);
}

void paintDialogPanel(Canvas& c, Size s) {
    float line = std::max(2.0f, std::min(s.w, s.h) * 0.012f);
    float r = std::min(s.w, s.h) * 0.07f;
    c.beginPath();
    // The shadow ends at the box's bottom and the panel three lines higher, so it shows only below
    // the panel, whose sides reach one line further out.
    c.roundedRect(line * 2, line * 4, s.w - line * 4, s.h - line * 4, r);
    c.setColor(Color::rgba8(0, 0, 0, 90));
    c.fill();
    c.beginPath();
    c.roundedRect(line, line, s.w - 2 * line, s.h - line * 4, r);
    c.setLinearGradient(0, 0, 0, s.h,
                        {{0, Color::rgba8(255, 251, 240)}, {1, Color::rgba8(238, 226, 196)}});
    c.fill(true);
    c.setColor(kGoldDark);
    c.stroke(line * 1.5f);
    c.beginPath();
    // Keeps three lines from the panel's edge on all four sides; the height loses ten lines
    // because the panel itself stops short for the shadow.
    c.roundedRect(line * 4, line * 4, s.w - 8 * line, s.h - line * 10, r * 0.7f);
    c.setColor(withAlpha(kGold, 0.7f));
    c.stroke(line * 0.6f);
}

void paintPlainButton(Canvas& c, Size s) {
    float r = std::min(s.h * 0.5f, s.w * 0.5f);
    float drop = s.h * 0.06f;
    c.beginPath();
    // The dark base shows as a lip below the face, `drop` high: 3 units on a button 50 high.
    c.roundedRect(0, drop, s.w, s.h - drop, r);
    c.setColor(Color::rgba8(10, 70, 30));
    c.fill();
    c.beginPath();
    c.roundedRect(0, 0, s.w, s.h - drop, r);
    c.setLinearGradient(0, 0, 0, s.h,
                        {{0, Color::rgba8(92, 200, 110)}, {1, Color::rgba8(28, 128, 58)}});
    c.fill(true);
    c.setColor(Color::rgba8(16, 90, 40));
    c.stroke(std::max(1.0f, s.h * 0.03f));
    c.beginPath();
    c.roundedRect(s.h * 0.12f, s.h * 0.08f, s.w - s.h * 0.24f, s.h * 0.36f, r * 0.6f);
    c.setColor(Color::rgba8(255, 255, 255, 50));
    c.fill();
}

void paintProgress(Canvas& c, Size s) {
    // Twelve dots round a circle, fading: turned by the scene, it spins.
    float r = std::min(s.w, s.h) * 0.5f;
    const int dots = 12;
    for (int i = 0; i < dots; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / dots;
        // Runs from 1/12 to 1, never 0, so the first dot is still visible at about 0.22 alpha and
        // the last is opaque and nearly twice as large.
        float t = static_cast<float>(i + 1) / dots;
        c.beginPath();
        c.circle(s.w / 2 + std::cos(a) * r * 0.74f, s.h / 2 + std::sin(a) * r * 0.74f,
                 r * (0.08f + 0.08f * t));
        c.setColor(withAlpha(Color::rgba8(255, 255, 255), 0.15f + 0.85f * t));
        c.fill();
    }
}

} // namespace art
