// The figure art of Jacks, Queens and Kings: a framed portrait, in a red set (hearts
// and diamonds) and a black set (clubs and spades). Drawn in a 100 x 140 design box.

#include "art/paint_kit.h"
#include "art/painters.h"

namespace art {

namespace {

// Paints a court card's portrait in layers, from the back to the front. paintFigure picks a
// palette, fits the design box to the sprite, fills the background, draws one of three figures
// inside a clip and adds the border last. Each figure calls the shared parts (robe, neck and ears,
// head, face) in that order and puts its own hair, headgear and ornaments between and over them.
// Nothing is erased, so the order of calls decides what covers what, and the shared coordinates
// tie hair and crowns to the same head.
constexpr float kW = 100, kH = 140;
constexpr Color kSkin = Color::rgba8(246, 210, 172);
constexpr Color kSkinShade = Color::rgba8(222, 170, 130);
constexpr Color kInk = Color::rgba8(50, 32, 24);
constexpr Color kWhite = Color::rgba8(255, 255, 255);

// The colours that differ between figures and sets; skin, ink and gold are shared constants.
struct Style {
    Color robe, robeDark, hair, border, backTop, backBottom;
};

// Fills in every field for the three figures. The set decides border, background and dark robe
// shade, the Jack gets a lighter robe than the King and Queen, and hair depends on both figure and
// set.
Style styleOf(Figure f, bool red) {
    Style s;
    s.border = red ? kSuitRed : Color::rgba8(30, 34, 44);
    s.backTop = red ? Color::rgba8(255, 243, 226) : Color::rgba8(238, 242, 250);
    s.backBottom = red ? Color::rgba8(246, 214, 182) : Color::rgba8(204, 214, 234);
    if (red) {
        s.robe = f == Figure::Jack ? Color::rgba8(214, 60, 40) : Color::rgba8(196, 20, 36);
        s.robeDark = Color::rgba8(120, 8, 20);
    } else {
        s.robe = f == Figure::Jack ? Color::rgba8(52, 78, 120) : Color::rgba8(34, 50, 96);
        s.robeDark = Color::rgba8(14, 20, 44);
    }
    switch (f) {
    case Figure::King:
        s.hair = red ? Color::rgba8(120, 66, 30) : Color::rgba8(196, 192, 184);
        break;
    case Figure::Queen:
        s.hair = red ? Color::rgba8(200, 120, 46) : Color::rgba8(66, 40, 26);
        break;
    case Figure::Jack:
        s.hair = red ? Color::rgba8(150, 88, 40) : Color::rgba8(42, 28, 20);
        break;
    }
    return s;
}

// Only sets the paint; the caller fills or strokes afterwards. Pass the shape's own top and
// bottom, so that even a small bead runs through the whole range from light to dark gold.
void goldFill(Canvas& c, float top, float bottom) {
    c.setLinearGradient(0, top, 0, bottom, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDark}});
}

void frame(Canvas& c, const Style& st) {
    c.beginPath();
    c.roundedRect(2, 2, kW - 4, kH - 4, 7);
    c.setRadialGradient(50, 55, 5, 50, 70, 90, {{0, st.backTop}, {1, st.backBottom}});
    c.fill();
}

// Drawn after the portrait and outside its clip, so the figure cannot cover the border and the
// outer half of the line is not cut off.
void frameBorder(Canvas& c, const Style& st) {
    c.beginPath();
    c.roundedRect(2, 2, kW - 4, kH - 4, 7);
    c.setColor(st.border);
    c.stroke(2.2f);
    c.beginPath();
    c.roundedRect(5.5f, 5.5f, kW - 11, kH - 11, 4.5f);
    c.setColor(withAlpha(kGoldDark, 0.8f));
    c.stroke(0.8f);
}

void robe(Canvas& c, const Style& st) {
    c.beginPath();
    c.moveTo(6, kH);
    c.curveTo(6, 114, 20, 101, 38, 97);
    c.lineTo(62, 97);
    c.curveTo(80, 101, 94, 114, 94, kH);
    c.closePath();
    c.setLinearGradient(10, 100, 90, 140, {{0, st.robe}, {1, st.robeDark}});
    c.fill();
}

// Must come before the head, which covers the top of the neck (from 80 down to 86.5) and the inner
// part of each ear.
void neckAndEars(Canvas& c) {
    c.beginPath();
    c.moveTo(43, 80);
    c.lineTo(43, 99);
    c.curveTo(46, 102, 54, 102, 57, 99);
    c.lineTo(57, 80);
    c.closePath();
    c.setColor(kSkinShade);
    c.fill();
    for (float x : {35.5f, 64.5f}) {
        c.beginPath();
        c.ellipse(x, 70, 3.2f, 5);
        c.setColor(kSkinShade);
        c.fill();
    }
}

void head(Canvas& c) {
    c.beginPath();
    c.ellipse(50, 68, 15, 18.5f);
    // The bright spot sits up and left of the centre, the same side as the highlights on pearls
    // and jewels.
    c.setRadialGradient(46, 62, 2, 50, 68, 20, {{0, Color::rgba8(252, 226, 196)}, {1, kSkin}});
    c.fill();
}

// With lashes set, the lid line is heavier and the brows are thinner; the geometry stays the same.
void face(Canvas& c, bool lashes, Color lips) {
    // Eyes with whites, irises and a glint.
    for (float x : {44.0f, 56.0f}) {
        c.beginPath();
        c.ellipse(x, 67, 3.1f, 1.9f);
        c.setColor(kWhite);
        c.fill();
        c.beginPath();
        // The offset is the same for both eyes, not mirrored, so they look the same way instead of
        // squinting.
        c.circle(x + 0.3f, 67.1f, 1.55f);
        c.setColor(Color::rgba8(60, 90, 130));
        c.fill();
        c.beginPath();
        c.circle(x + 0.3f, 67.1f, 0.75f);
        c.setColor(kInk);
        c.fill();
        c.beginPath();
        c.circle(x + 0.8f, 66.5f, 0.4f);
        c.setColor(kWhite);
        c.fill();
        c.beginPath();
        c.moveTo(x - 3.3f, 66.6f);
        c.curveTo(x - 1.5f, 64.6f, x + 1.5f, 64.6f, x + 3.3f, 66.6f);
        c.setColor(kInk);
        c.stroke(lashes ? 0.9f : 0.6f);
        // Brows
        c.beginPath();
        // Mirrors the brow, which runs from its inner end outwards: from 47.5 to 40.2 over the
        // left eye and from 52.5 to 59.8 over the right.
        float dir = x < 50 ? -1.0f : 1.0f;
        c.moveTo(x - 3.5f * dir, 62.8f);
        c.curveTo(x - 1 * dir, 61.2f, x + 2 * dir, 61.4f, x + 3.8f * dir, 62.6f);
        c.setColor(withAlpha(kInk, 0.8f));
        c.stroke(lashes ? 0.7f : 1.1f);
    }
    // Nose and cheeks
    c.beginPath();
    c.moveTo(50.5f, 68.5f);
    c.curveTo(49.2f, 72, 48.2f, 74.5f, 50.8f, 75.2f);
    c.setColor(withAlpha(kSkinShade, 0.95f));
    c.stroke(0.9f);
    for (float x : {41.5f, 58.5f}) {
        c.beginPath();
        c.ellipse(x, 74, 3, 2);
        c.setColor(Color::rgba8(240, 140, 130, 70));
        c.fill();
    }
    // Mouth
    c.beginPath();
    c.moveTo(46.5f, 79);
    c.curveTo(48, 80.8f, 52, 80.8f, 53.5f, 79);
    c.curveTo(52, 78.6f, 48, 78.6f, 46.5f, 79);
    c.closePath();
    c.setColor(lips);
    c.fill(true);
    // A stroke in the fill's colour thickens the lips, whose outline is less than 2 units high.
    c.stroke(0.8f);
}

// Spaces the pearls evenly along an elliptical arc with one on each end, which is why it divides
// by count - 1 and needs a count of at least 2. With y down, angles between 0 and pi hang below
// the centre and those from pi to 2 pi arch above it.
void pearls(Canvas& c, float cx, float cy, float rx, float ry, float from, float to, int count,
            float r) {
    for (int i = 0; i < count; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1);
        float x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
        c.beginPath();
        c.circle(x, y, r);
        c.setRadialGradient(x - r * 0.4f, y - r * 0.4f, 0, x, y, r,
                            {{0, kWhite}, {1, Color::rgba8(200, 196, 210)}});
        c.fill();
    }
}

void jewel(Canvas& c, float x, float y, float r, Color color) {
    c.beginPath();
    c.circle(x, y, r);
    c.setRadialGradient(x - r * 0.4f, y - r * 0.4f, 0, x, y, r,
                        {{0, mix(color, kWhite, 0.6f)}, {1, color}});
    c.fill(true);
    c.setColor(kGoldDark);
    c.stroke(0.5f);
}

// The robe, collar and sceptre go down first, then the head, then the beard and the crown over it.
// The red flag is needed besides the style only for the jewel of the sceptre.
void king(Canvas& c, const Style& st, bool red) {
    robe(c, st);
    // Ermine collar over the shoulders.
    c.beginPath();
    c.moveTo(22, 106);
    c.curveTo(30, 97, 40, 95, 50, 96);
    c.curveTo(60, 95, 70, 97, 78, 106);
    c.curveTo(70, 112, 60, 110, 50, 114);
    c.curveTo(40, 110, 30, 112, 22, 106);
    c.closePath();
    c.setColor(Color::rgba8(250, 248, 242));
    c.fill(true);
    c.setColor(Color::rgba8(200, 196, 186));
    c.stroke(0.6f);
    for (float x : {28.0f, 38.0f, 62.0f, 72.0f, 50.0f}) {
        c.beginPath();
        c.moveTo(x, 103);
        c.lineTo(x - 1, 107);
        c.lineTo(x + 1, 107);
        c.closePath();
        c.setColor(kInk);
        c.fill();
    }
    // A sceptre at the shoulder.
    c.beginPath();
    c.moveTo(82, 140);
    c.lineTo(86, 96);
    // The gradient serves as the paint of a stroke here and spans the sceptre's full height.
    goldFill(c, 96, 140);
    c.stroke(2.6f);
    jewel(c, 86.3f, 93, 4, red ? Color::rgba8(40, 90, 200) : Color::rgba8(200, 20, 40));

    neckAndEars(c);
    head(c);
    face(c, false, Color::rgba8(170, 70, 60));
    // Beard and moustache frame the lower face.
    c.beginPath();
    c.moveTo(35, 68);
    // The upper edge of the beard dips to about y 81.4 in the middle, just under the lips, so the
    // mouth drawn by face stays visible.
    c.curveTo(34, 90, 43, 101, 50, 102);
    c.curveTo(57, 101, 66, 90, 65, 68);
    c.curveTo(63, 76, 60, 82, 55, 82.5f);
    c.curveTo(52, 81, 48, 81, 45, 82.5f);
    c.curveTo(40, 82, 37, 76, 35, 68);
    c.closePath();
    c.setColor(st.hair);
    c.fill(true);
    c.setColor(withAlpha(kInk, 0.35f));
    c.stroke(0.6f);
    c.beginPath();
    // Drawn over the beard and in a darker tone to stand out from it. It covers the upper edge of
    // the mouth, so only the lower lip shows.
    c.moveTo(50, 77.2f);
    c.curveTo(46, 76, 42, 78, 40.5f, 81.5f);
    c.curveTo(44, 79.5f, 47, 80, 50, 79.4f);
    c.curveTo(53, 80, 56, 79.5f, 59.5f, 81.5f);
    c.curveTo(58, 78, 54, 76, 50, 77.2f);
    c.closePath();
    c.setColor(mix(st.hair, kInk, 0.25f));
    c.fill();
    // Hair beside the crown.
    for (float dir : {-1.0f, 1.0f}) {
        // dir mirrors the strand about x 50. The crown comes later and overlaps its upper end at y
        // 52.
        c.beginPath();
        c.moveTo(50 + dir * 13, 52);
        c.curveTo(50 + dir * 18, 56, 50 + dir * 17, 64, 50 + dir * 15.5f, 70);
        c.lineTo(50 + dir * 14, 58);
        c.closePath();
        c.setColor(st.hair);
        c.fill();
    }
    // The crown: five points on a jewelled band.
    c.beginPath();
    c.moveTo(33.5f, 53);
    // The peaks at (32, 33), (50, 27) and (68, 33) are repeated in the loop below that sets a bead
    // on each, so move both together.
    c.lineTo(32, 33);
    c.lineTo(41, 42);
    c.lineTo(50, 27);
    c.lineTo(59, 42);
    c.lineTo(68, 33);
    c.lineTo(66.5f, 53);
    c.curveTo(56, 50.5f, 44, 50.5f, 33.5f, 53);
    c.closePath();
    goldFill(c, 27, 53);
    c.fill(true);
    c.setColor(kGoldDark);
    c.stroke(0.8f);
    c.beginPath();
    // Marks the upper edge of the band; the three jewels sit below it, between this line and the
    // crown's lower edge.
    c.moveTo(33.5f, 46);
    c.curveTo(44, 43.5f, 56, 43.5f, 66.5f, 46);
    c.setColor(withAlpha(kGoldDark, 0.8f));
    c.stroke(0.8f);
    for (auto [x, y] : {std::pair{32.0f, 33.0f}, {50.0f, 27.0f}, {68.0f, 33.0f}}) {
        c.beginPath();
        c.circle(x, y, 1.8f);
        goldFill(c, y - 2, y + 2);
        c.fill();
    }
    jewel(c, 50, 48.5f, 2.4f, Color::rgba8(210, 20, 40));
    jewel(c, 41, 49.2f, 1.7f, Color::rgba8(30, 120, 200));
    jewel(c, 59, 49.2f, 1.7f, Color::rgba8(30, 120, 200));
}

// The hair is split into parts at different depths: a darker mass behind the robe, then the fringe
// and side locks in the plain hair colour over the face and shoulders.
void queen(Canvas& c, const Style& st, bool red) {
    // Long hair falls behind the shoulders.
    c.beginPath();
    c.moveTo(34, 58);
    c.curveTo(26, 76, 30, 96, 22, 112);
    c.lineTo(78, 112);
    c.curveTo(70, 96, 74, 76, 66, 58);
    c.curveTo(64, 44, 36, 44, 34, 58);
    c.closePath();
    c.setColor(mix(st.hair, kInk, 0.2f));
    c.fill();
    robe(c, st);
    // A lace neckline.
    c.beginPath();
    c.moveTo(36, 98);
    c.curveTo(42, 108, 58, 108, 64, 98);
    c.setColor(Color::rgba8(255, 250, 240));
    c.stroke(3.2f);
    neckAndEars(c);
    // A necklace of nine: the angles keep 0.35 clear of the horizontal at both ends, and the fifth
    // pearl hangs lowest, at (50, 97). It follows the neck because it lies on it.
    pearls(c, 50, 91, 7.5f, 6, 0.35f, kPi - 0.35f, 9, 1.1f);
    head(c);
    face(c, true, Color::rgba8(200, 40, 60));
    // The fringe, parted in the middle.
    c.beginPath();
    c.moveTo(34.5f, 70);
    // The lower edge rises to about y 55 in the middle and falls to 70 at the temples, which
    // leaves the eyes at 67 uncovered.
    c.curveTo(33, 52, 44, 47, 50, 47.5f);
    c.curveTo(56, 47, 67, 52, 65.5f, 70);
    c.curveTo(62, 60, 56, 55, 50, 55.5f);
    c.curveTo(44, 55, 38, 60, 34.5f, 70);
    c.closePath();
    c.setColor(st.hair);
    c.fill();
    // A hair lock on each side over the shoulders.
    for (float dir : {-1.0f, 1.0f}) {
        c.beginPath();
        // One closed shape per side: down the inner edge to a point at y 104, then back up the
        // outer edge, with dir mirroring it about x 50.
        c.moveTo(50 + dir * 15.5f, 64);
        c.curveTo(50 + dir * 19, 78, 50 + dir * 15, 90, 50 + dir * 20, 104);
        c.curveTo(50 + dir * 24, 92, 50 + dir * 21, 76, 50 + dir * 16, 58);
        c.closePath();
        c.setColor(st.hair);
        c.fill();
    }
    // The crown: three arches with pearls.
    c.beginPath();
    c.moveTo(38, 50);
    c.curveTo(37, 44, 38, 40, 40, 37);
    c.curveTo(43, 41, 45, 41, 47, 36);
    c.lineTo(50, 31);
    c.lineTo(53, 36);
    c.curveTo(55, 41, 57, 41, 60, 37);
    c.curveTo(62, 40, 63, 44, 62, 50);
    c.curveTo(55, 48, 45, 48, 38, 50);
    c.closePath();
    goldFill(c, 31, 50);
    c.fill(true);
    c.setColor(kGoldDark);
    c.stroke(0.7f);
    // Three pearls over the crown: the middle one falls at 1.5 pi, which is (50, 36), and the
    // outer two near x 39.6 and 60.4.
    pearls(c, 50, 43, 10.5f, 7, kPi + 0.15f, 2 * kPi - 0.15f, 3, 1.5f);
    jewel(c, 50, 45.5f, 2, red ? Color::rgba8(30, 130, 90) : Color::rgba8(200, 30, 60));
    // A rose in her hand.
    float rx = 24, ry = 124;
    for (float a : {0.6f, 2.4f}) {
        c.beginPath();
        // The leaves land on either side, near (29, 128) and (20, 129). Painted before the bloom,
        // they have their inner ends hidden by it.
        c.ellipse(rx + std::cos(a) * 6, ry + std::sin(a) * 4 + 2, 4.5f, 2.2f);
        c.setColor(Color::rgba8(50, 130, 60));
        c.fill();
    }
    c.beginPath();
    c.circle(rx, ry, 5.2f);
    c.setRadialGradient(rx - 1.5f, ry - 1.5f, 0, rx, ry, 5.5f,
                        {{0, Color::rgba8(255, 110, 130)}, {1, Color::rgba8(190, 10, 40)}});
    c.fill();
    c.beginPath();
    c.arc(rx, ry, 2.8f, 0.2f, kPi * 1.7f);
    // The smaller arc starts at the angle where the larger one stops, so the two read as the coil
    // of a rose.
    c.arc(rx + 0.4f, ry, 1.3f, kPi * 1.7f, kPi * 3.3f);
    c.setColor(Color::rgba8(120, 0, 24, 200));
    c.stroke(0.6f);
}

// The cap is the last layer: it hides the top of the hair, so the hair outline needs no finished
// crown of its own.
void jack(Canvas& c, const Style& st, bool red) {
    robe(c, st);
    // A white collar and gold buttons down the tunic.
    c.beginPath();
    c.moveTo(38, 97);
    c.lineTo(50, 108);
    c.lineTo(62, 97);
    c.lineTo(57, 96);
    c.lineTo(50, 101);
    c.lineTo(43, 96);
    c.closePath();
    c.setColor(Color::rgba8(252, 250, 244));
    c.fill();
    for (float y : {114.0f, 122.0f, 130.0f}) {
        c.beginPath();
        // The buttons are 8 apart on the centre line; the seam is stroked after them and so
        // crosses them.
        c.circle(50, y, 1.6f);
        goldFill(c, y - 2, y + 2);
        c.fill();
    }
    c.beginPath();
    c.moveTo(50, 108);
    c.lineTo(50, 140);
    c.setColor(withAlpha(kGoldDark, 0.7f));
    c.stroke(0.8f);
    neckAndEars(c);
    head(c);
    face(c, false, Color::rgba8(190, 80, 70));
    // Short hair with a side sweep.
    c.beginPath();
    c.moveTo(34.8f, 70);
    c.curveTo(32, 54, 42, 47, 52, 48);
    c.curveTo(62, 48, 68, 56, 65.2f, 70);
    c.curveTo(63, 62, 60, 58, 56, 57);
    c.curveTo(50, 59, 42, 57, 37, 62);
    c.curveTo(36, 65, 35.5f, 67, 34.8f, 70);
    c.closePath();
    c.setColor(st.hair);
    c.fill();
    // A feathered cap, worn at an angle.
    c.save();
    // The cap is drawn round its own origin on the forehead and turned by about 9 degrees, which
    // raises the right side, where the feather is.
    c.translate(50, 51.5f);
    c.rotate(-0.16f);
    c.beginPath();
    // The feather goes first, so the brim and the dome cover its root.
    c.moveTo(10, -5);
    c.curveTo(22, -16, 38, -20, 36, -32);
    c.curveTo(30, -20, 18, -16, 5, -10);
    c.closePath();
    c.setLinearGradient(6, -4, 36, -32,
                        {{0, red ? Color::rgba8(250, 220, 120) : Color::rgba8(220, 230, 245)},
                         {1, red ? Color::rgba8(210, 30, 40) : Color::rgba8(60, 90, 150)}});
    c.fill();
    c.beginPath();
    c.ellipse(0, -3, 19, 6.5f);
    c.setColor(mix(st.robe, kInk, 0.15f));
    c.fill();
    c.beginPath();
    c.moveTo(-15, -3);
    c.curveTo(-13, -16, 13, -16, 15, -3);
    c.closePath();
    c.setLinearGradient(0, -16, 0, -3, {{0, mix(st.robe, kWhite, 0.15f)}, {1, st.robe}});
    c.fill();
    c.beginPath();
    // The gold band follows the join of dome and brim and covers the seam between them.
    c.moveTo(-15.5f, -3.5f);
    c.curveTo(-5, -0.5f, 5, -0.5f, 15.5f, -3.5f);
    goldFill(c, -6, 0);
    c.stroke(2);
    jewel(c, 7, -5, 1.6f, red ? Color::rgba8(40, 90, 200) : Color::rgba8(200, 30, 40));
    c.restore();
}

} // namespace

void paintFigure(Canvas& c, Size s, Figure figure, bool red) {
    Style st = styleOf(figure, red);
    c.save();
    fitBox(c, s, kW, kH);
    frame(c, st);
    // The inner save holds the clip and the enlargement, the outer one the design box. The clip
    // matters: the tip of the Jack's feather ends up near y -3, above the frame, and the robe
    // reaches past its sides.
    c.save();
    c.beginPath();
    c.roundedRect(2, 2, kW - 4, kH - 4, 7);
    c.clip();
    // The portrait fills the frame from the bottom edge up.
    c.translate(50, kH);
    // Enlarges about the middle of the bottom edge, which stays in place: the top of the King's
    // crown moves from y 27 to about 11. Of the design box, roughly x 8 to 92 and y 19 and below
    // remain in view, so new details must stay within that.
    c.scale(1.14f, 1.14f);
    c.translate(-50, -kH);
    switch (figure) {
    case Figure::King:
        king(c, st, red);
        break;
    case Figure::Queen:
        queen(c, st, red);
        break;
    case Figure::Jack:
        jack(c, st, red);
        break;
    }
    // Drops the clip and the enlargement before the border, which uses the plain design
    // coordinates and so lines up with the background.
    c.restore();
    frameBorder(c, st);
    c.restore();
}

} // namespace art
