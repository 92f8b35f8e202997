// The four suit symbols, large (the middle of number cards) and small (the corner).

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

// Starts at the bottom tip, as y grows downwards, and goes up the left side to the notch at (0,
// -0.58). The last three curves mirror the first three in reverse, so a change to one side needs
// the same change on the other.
void heartPath(Canvas& c) {
    c.moveTo(0, 1);
    c.curveTo(-0.55f, 0.6f, -1, 0.2f, -1, -0.4f);
    c.curveTo(-1, -0.8f, -0.7f, -1, -0.5f, -1);
    c.curveTo(-0.2f, -1, 0, -0.8f, 0, -0.58f);
    c.curveTo(0, -0.8f, 0.2f, -1, 0.5f, -1);
    c.curveTo(0.7f, -1, 1, -0.8f, 1, -0.4f);
    c.curveTo(1, 0.2f, 0.55f, 0.6f, 0, 1);
    c.closePath();
}

// Full height but only 0.78 to each side. The control points lie slightly inside the straight
// edges, which makes the sides curve inwards a little.
void diamondPath(Canvas& c) {
    c.moveTo(0, -1);
    c.curveTo(0.3f, -0.6f, 0.5f, -0.3f, 0.78f, 0);
    c.curveTo(0.5f, 0.3f, 0.3f, 0.6f, 0, 1);
    c.curveTo(-0.3f, 0.6f, -0.5f, 0.3f, -0.78f, 0);
    c.curveTo(-0.5f, -0.3f, -0.3f, -0.6f, 0, -1);
    c.closePath();
}

// Blade and stem are one outline: they meet at x = 0.06 and -0.06, y = 0.52, and the straight line
// at y = 1 is the foot.
void spadePath(Canvas& c) {
    c.moveTo(0, -1);
    c.curveTo(0.5f, -0.45f, 1, -0.15f, 1, 0.25f);
    c.curveTo(1, 0.6f, 0.7f, 0.75f, 0.48f, 0.75f);
    c.curveTo(0.28f, 0.75f, 0.12f, 0.64f, 0.06f, 0.52f);
    c.curveTo(0.1f, 0.76f, 0.22f, 0.93f, 0.42f, 1);
    c.lineTo(-0.42f, 1);
    c.curveTo(-0.22f, 0.93f, -0.1f, 0.76f, -0.06f, 0.52f);
    c.curveTo(-0.12f, 0.64f, -0.28f, 0.75f, -0.48f, 0.75f);
    c.curveTo(-0.7f, 0.75f, -1, 0.6f, -1, 0.25f);
    c.curveTo(-1, -0.15f, -0.5f, -0.45f, 0, -1);
    c.closePath();
}

void clubPath(Canvas& c) {
    c.circle(0, -0.5f, 0.43f);
    c.circle(-0.52f, 0.16f, 0.43f);
    c.circle(0.52f, 0.16f, 0.43f);
    // Fills the gap between the two lower leaves, which end 0.09 short of the middle on each side,
    // and covers the top of the stem.
    c.circle(0, 0.08f, 0.28f);
    // The stem runs the same way round as the circles so that the shapes unite.
    c.moveTo(0.07f, 0.2f);
    c.curveTo(0.1f, 0.6f, 0.2f, 0.88f, 0.42f, 1);
    c.lineTo(-0.42f, 1);
    c.curveTo(-0.2f, 0.88f, -0.1f, 0.6f, -0.07f, 0.2f);
    c.closePath();
}

namespace {

// The box of 2.2 units leaves a margin of 0.1 round a shape that spans 2. The shift by 1.1 comes
// after the scaling, so it counts in box units and puts the shape's origin in the middle; a 110 x
// 110 sprite gets a scale of 50 and a margin of 5.
void paintSuit(Canvas& c, Size size, void (*shape)(Canvas&), bool red, bool large) {
    c.save();
    fitBox(c, size, 2.2f, 2.2f);
    c.translate(1.1f, 1.1f);
    // The shape functions only add to the current path, so it has to be emptied first.
    c.beginPath();
    shape(c);
    Color base = red ? kSuitRed : kSuitBlack;
    if (large) {
        // A soft light from the top left gives the symbol a little body.
        c.setRadialGradient(-0.45f, -0.55f, 0.05f, -0.2f, -0.2f, 1.6f,
                            {{0, mix(base, Color{1, 1, 1, 1}, red ? 0.28f : 0.22f)},
                             {0.55f, base},
                             {1, mix(base, Color{0, 0, 0, 1}, 0.25f)}});
    } else {
        c.setColor(base);
    }
    c.fill();
    c.restore();
}

} // namespace

void paintHeart(Canvas& c, Size s, bool large) {
    paintSuit(c, s, heartPath, true, large);
}
void paintDiamond(Canvas& c, Size s, bool large) {
    paintSuit(c, s, diamondPath, true, large);
}
void paintSpade(Canvas& c, Size s, bool large) {
    paintSuit(c, s, spadePath, false, large);
}
void paintClub(Canvas& c, Size s, bool large) {
    paintSuit(c, s, clubPath, false, large);
}

} // namespace art
