// The felt of the table, the title screen's background, its logo and sunburst.

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

namespace {

/// Darkens the edges of the box.
void vignette(Canvas& c, Size s, float strength) {
    // Half the diagonal, so the darkening peaks about at the corners, and the middle stays clear
    // out to 35% of that distance.
    float r = std::hypot(s.w, s.h) * 0.5f;
    c.beginPath();
    c.rect(0, 0, s.w, s.h);
    c.setRadialGradient(
        s.w / 2, s.h * 0.45f, r * 0.35f, s.w / 2, s.h * 0.45f, r,
        {{0, Color::rgba8(0, 0, 0, 0)}, {1, withAlpha(Color{0, 0, 0, 1}, strength)}});
    c.fill();
}

/// Fine specks that give the felt its grain.
void grain(Canvas& c, Size s, int count) {
    Dice dice(7);
    float dot = std::max(s.w, s.h) * 0.0016f;
    // The specks of one shade share a path, so 6000 of them cost a single fill.
    c.beginPath();
    for (int i = 0; i < count; ++i)
        c.rect(dice.range(0, s.w), dice.range(0, s.h), dot, dot);
    c.setColor(Color::rgba8(255, 255, 255, 14));
    c.fill();
    c.beginPath();
    for (int i = 0; i < count; ++i)
        c.rect(dice.range(0, s.w), dice.range(0, s.h), dot, dot);
    c.setColor(Color::rgba8(0, 0, 0, 22));
    c.fill();
}

} // namespace

// Lays the green gradient first, the specks over it and the vignette last, so the grain darkens
// towards the edges together with the felt.
void paintTableBackground(Canvas& c, Size s) {
    c.beginPath();
    c.rect(0, 0, s.w, s.h);
    c.setRadialGradient(s.w / 2, s.h * 0.4f, 0, s.w / 2, s.h * 0.45f, std::max(s.w, s.h) * 0.7f,
                        {{0, Color::rgba8(46, 140, 78)}, {1, Color::rgba8(16, 84, 44)}});
    c.fill();
    grain(c, s, 6000);
    vignette(c, s, 0.5f);
}

void paintTitleBackground(Canvas& c, Size s) {
    c.beginPath();
    c.rect(0, 0, s.w, s.h);
    c.setLinearGradient(0, 0, 0, s.h,
                        {{0, Color::rgba8(18, 52, 104)},
                         {0.55f, Color::rgba8(20, 96, 70)},
                         {1, Color::rgba8(8, 50, 32)}});
    c.fill();
    // Suit symbols scattered faintly over the background.
    Dice dice(11);
    void (*shapes[4])(Canvas&) = {heartPath, spadePath, diamondPath, clubPath};
    float unit = std::min(s.w, s.h);
    for (int i = 0; i < 40; ++i) {
        c.save();
        c.translate(dice.range(0, s.w), dice.range(0, s.h));
        c.rotate(dice.range(-0.6f, 0.6f));
        // The scale is 2.5% to 6% of the shorter side: 25 to 60 when that side is 1000. Scaling
        // comes after the move, so it sizes the symbol without stretching its offset.
        float r = unit * dice.range(0.025f, 0.06f);
        c.scale(r, r);
        c.beginPath();
        shapes[i % 4](c);
        c.setColor(Color::rgba8(255, 255, 255, 18));
        c.fill();
        c.restore();
    }
    vignette(c, s, 0.55f);
}

void paintLogo(Canvas& c, Size s) {
    c.save();
    fitBox(c, s, 400, 220);
    // A small pyramid of cards above the name.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= row; ++col) {
            // Centres each row on 200: row 2 puts its cards at 166, 200 and 234. Rows are 24 apart
            // and cards 38 tall, so neighbouring rows overlap by 14.
            float x = 200 + (static_cast<float>(col) - row * 0.5f) * 34;
            float y = 22 + row * 24;
            c.beginPath();
            c.roundedRect(x - 14, y - 18, 28, 38, 4);
            c.setColor(Color::rgba8(255, 255, 255));
            // Passing true keeps the path, so the stroke below outlines the same card.
            c.fill(true);
            c.setColor(kGoldDark);
            c.stroke(1.5f);
            c.save();
            c.translate(x, y + 1);
            c.scale(7, 7);
            c.beginPath();
            ((row + col) % 2 ? spadePath : heartPath)(c);
            c.setColor((row + col) % 2 ? kSuitBlack : kSuitRed);
            c.fill();
            c.restore();
        }
    // The name, in gold with a dark outline and a soft shadow.
    float size = 92;
    // Shrinks the name only when it is wider than 380: a width of 475 gives a factor of 0.8 and a
    // size of 73.6.
    size *= std::min(1.0f, 380 / c.textWidth("Pyramid", size, FontWeight::Bold));
    c.setColor(Color::rgba8(0, 0, 0, 90));
    c.fillText("Pyramid", 204, 180, size, FontWeight::Bold);
    c.beginPath();
    c.textPath("Pyramid", 200, 175, size, FontWeight::Bold);
    c.setColor(Color::rgba8(70, 36, 6));
    // Stroked before the fill, which then hides the inner half of the line and leaves about 5
    // units of outline round the letters.
    c.stroke(10, true);
    c.setLinearGradient(0, 110, 0, 180, {{0, kGoldLight}, {0.55f, kGold}, {1, kGoldDark}});
    c.fill();
    c.setColor(kCream);
    c.fillText("SOLITAIRE", 200, 214, 30, FontWeight::Bold);
    c.restore();
}

void paintSunburst(Canvas& c, Size s) {
    // Half the shorter side keeps the rays within the inscribed circle, which art.h states for
    // this sprite under isRound.
    float cx = s.w / 2, cy = s.h / 2, r = std::min(s.w, s.h) * 0.5f;
    const int rays = 16;
    c.save();
    c.beginPath();
    for (int i = 0; i < rays; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / rays;
        // A quarter of the 22.5 degree spacing: each ray spans 5.6 degrees either side of its
        // axis, so rays and gaps are equally wide.
        float half = kPi / rays * 0.5f;
        c.moveTo(cx, cy);
        c.lineTo(cx + std::cos(a - half) * r, cy + std::sin(a - half) * r);
        c.lineTo(cx + std::cos(a + half) * r, cy + std::sin(a + half) * r);
        c.closePath();
    }
    // Alpha falls to 0 at r, so the straight outer ends of the wedges do not show.
    c.setRadialGradient(cx, cy, 0, cx, cy, r,
                        {{0, Color::rgba8(255, 240, 180, 150)},
                         {0.6f, Color::rgba8(255, 230, 150, 50)},
                         {1, Color::rgba8(255, 230, 150, 0)}});
    c.fill();
    c.restore();
}

} // namespace art
