// The procedural art: every sprite the scenes and the deck name paints something, the
// suits wear the deck's colours, and the clips show their frames.

#include "art/art.h"
#include "art/sprite_names.h"
#include "cards/deck.h"
#include "platform/sdl/paint/cairo_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

/// Pixels of a painting on a transparent surface, straight 0xAARRGGBB (premultiplied).
struct Painting {
    int width, height;
    // Rows lie one after another without padding: pixel (x, y) is at y * width + x.
    std::vector<uint32_t> pixels;

    // The share of pixels with an alpha above 16 of 255, so a faint trace counts as empty. The
    // painting must have at least one pixel, or the division has no meaningful result.
    double coverage() const {
        size_t opaque = 0;
        for (uint32_t p : pixels)
            if ((p >> 24) > 16) ++opaque;
        return static_cast<double>(opaque) / static_cast<double>(pixels.size());
    }
    /// The average colour of the pixels that are nearly opaque.
    engine::Color averageOpaque() const {
        // Premultiplied channels are summed without dividing by alpha. That is close enough
        // because only alphas from 241 up count, where a channel is darkened by at most about 5 %.
        double r = 0, g = 0, b = 0;
        size_t n = 0;
        for (uint32_t p : pixels)
            if ((p >> 24) > 240) {
                r += (p >> 16) & 0xff;
                g += (p >> 8) & 0xff;
                b += p & 0xff;
                ++n;
            }
        // With nothing nearly opaque there is no average to take; transparent black is returned
        // instead of dividing by zero.
        if (n == 0) return {0, 0, 0, 0};
        return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
                static_cast<float>(b / n / 255), 1};
    }
};

// Runs the painter on a new Cairo image surface and copies the pixels out, so the result stays
// valid after the surface is destroyed. Cairo's ARGB32 stores each pixel as a native-endian 32-bit
// word with alpha on top, which is what the shifts in Painting rely on.
Painting paint(int w, int h, const std::function<void(engine::Canvas&)>& painter) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    engine::sdl::CairoCanvas canvas(cr);
    painter(canvas);
    cairo_destroy(cr);
    // Cairo may hold back drawing; it must be flushed before the pixel memory is read directly.
    cairo_surface_flush(surface);
    Painting result{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    auto* data = cairo_image_surface_get_data(surface);
    // The stride counts bytes and may be larger than 4 * w, so the row offset is added to the byte
    // pointer before the cast to 32-bit pixels.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            result.pixels[static_cast<size_t>(y) * w + x] =
                reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    cairo_surface_destroy(surface);
    return result;
}

// Paints one sprite over the whole surface. An unpainted name is recorded as a failure but does
// not stop the test, so a loop over names goes on to report the others.
Painting paintSprite(const std::string& name, float w = 60, float h = 84) {
    return paint(static_cast<int>(w), static_cast<int>(h), [&](engine::Canvas& c) {
        EXPECT_TRUE(art::paintSprite(c, name, {w, h})) << name;
    });
}

std::vector<std::string> namedSprites() {
    std::vector<std::string> names = {sprite::kCardFace,    sprite::kCardBack,
                                      sprite::kHintGlow,    sprite::kSelectTint,
                                      sprite::kPileSlot,    sprite::kHint,
                                      sprite::kUndo,        sprite::kNewGame,
                                      sprite::kSoundOn,     sprite::kSoundOff,
                                      sprite::kReload,      sprite::kMatch,
                                      sprite::kSkip,        sprite::kLabelPlate,
                                      sprite::kToast,       sprite::kDialogBackground,
                                      sprite::kDialogPanel, sprite::kButton,
                                      sprite::kProgress,    sprite::kTableBackground,
                                      sprite::kAdCard,      sprite::kTitleBackground,
                                      sprite::kLogo,        sprite::kSunburst,
                                      sprite::kClose};
    // The deck's sprite names are read from a default Deck, so renaming one of these defaults
    // without adding its painting shows up in the tests that use this list.
    Deck deck;
    for (const std::string* s :
         {&deck.mHeart, &deck.mDiamond, &deck.mSpade, &deck.mClub, &deck.mKingB, &deck.mQueenB,
          &deck.mJackB, &deck.mKingR, &deck.mQueenR, &deck.mJackR, &deck.mHeartSmall,
          &deck.mDiamondSmall, &deck.mSpadeSmall, &deck.mClubSmall})
        names.push_back(*s);
    return names;
}

} // namespace

TEST(Art, EverySpriteOfTheScenesAndTheDeckPaintsSomething) {
    const auto& known = art::spriteNames();
    for (const std::string& name : namedSprites()) {
        EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << name;
        // At the default 60 by 84 there are 5040 pixels, so 3 % means that at least 152 of them
        // must be visible.
        EXPECT_GT(paintSprite(name).coverage(), 0.03) << name;
    }
}

TEST(Art, UnknownSpritesAndEmptySizesPaintNothing) {
    Painting p = paint(20, 20, [](engine::Canvas& c) {
        EXPECT_FALSE(art::paintSprite(c, "no_such_sprite", {20, 20}));
        // A known sprite with no width must also report false. Both calls draw on the same canvas,
        // so the one coverage check below serves for both.
        EXPECT_FALSE(art::paintSprite(c, sprite::kCardFace, {0, 20}));
    });
    EXPECT_EQ(p.coverage(), 0.0);
}

TEST(Art, SuitsWearTheDecksColours) {
    for (const char* name : {"heart", "diamond", "heartSmall", "diamondSmall"}) {
        engine::Color c = paintSprite(name, 60, 60).averageOpaque();
        // 201 / 255 is about 0.79, so the average red may lie between about 0.67 and 0.91; shading
        // and edges may shift it that far.
        EXPECT_NEAR(c.r, 201 / 255.0, 0.12) << name;
        EXPECT_LT(c.g, 0.15) << name;
        EXPECT_LT(c.b, 0.15) << name;
    }
    for (const char* name : {"spade", "club", "spadeSmall", "clubSmall"}) {
        engine::Color c = paintSprite(name, 60, 60).averageOpaque();
        // The limit is on the sum of the three channels, an average of 0.15 each, which leaves
        // room for highlights on a black suit.
        EXPECT_LT(c.r + c.g + c.b, 0.45) << name;
    }
}

TEST(Art, TheRedAndBlackFiguresDiffer) {
    for (const char* figure : {"king", "queen", "jack"}) {
        Painting red = paintSprite(std::string(figure) + "R");
        Painting black = paintSprite(std::string(figure) + "B");
        EXPECT_NE(red.pixels, black.pixels) << figure;
        // Different pixels alone could come from a small detail; the higher average red shows that
        // the colouring itself differs in the right direction.
        EXPECT_GT(red.averageOpaque().r, black.averageOpaque().r) << figure;
    }
}

TEST(Art, ClipsShowWhileTheyPlayAndEndClear) {
    // The last frame of each clip stays on screen after its play, into undo and the next
    // deal: it is empty.
    for (const char* clip : {clip::kRowClear, clip::kWin}) {
        EXPECT_TRUE(art::isClip(clip));
        EXPECT_GT(art::clipSeconds(clip), 0.0);
        std::vector<Painting> frames;
        // Two moments in mid-play and the very end: the first two must show something and differ
        // from each other, the last must be empty.
        for (float progress : {0.3f, 0.6f, 1.0f})
            frames.push_back(paint(120, 100, [&](engine::Canvas& c) {
                art::paintClipFrame(c, clip, {120, 100}, progress);
            }));
        // 2 % of 120 by 100 pixels is 240, so more than 240 pixels must be visible.
        EXPECT_GT(frames[0].coverage(), 0.02) << clip;
        EXPECT_GT(frames[1].coverage(), 0.02) << clip;
        EXPECT_NE(frames[0].pixels, frames[1].pixels) << clip << " does not move";
        EXPECT_EQ(frames[2].coverage(), 0.0) << clip << " ends clear";
    }
    EXPECT_FALSE(art::isClip("walk"));
}

TEST(Art, TheAppIconsSuitAPhonesHomeScreen) {
    // The maskable icon is cut to the phone's own shape: it fills its square and keeps
    // its cards inside the circle every mask leaves (80 % of the width).
    const int size = 96;
    Painting maskable = paintSprite(sprite::kAppIconMaskable, size, size);
    // Exact equality is sound here: coverage is a count divided by the same count, 9216 / 9216,
    // when no pixel is left out.
    EXPECT_EQ(maskable.coverage(), 1.0);
    int lightOutside = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances run from the pixel's centre to the icon's centre; for x = 0 that is 0.5 -
            // 48 = -47.5.
            float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            uint32_t p = maskable.pixels[static_cast<size_t>(y) * size + x];
            // 0.4 * 96 is a radius of 38.4 pixels, a circle 80 % of the width across. Outside it a
            // red channel above 150 is taken as part of a light card, so the background there must
            // stay darker than that in red.
            if (std::hypot(dx, dy) > size * 0.4f && ((p >> 16) & 0xff) > 150) ++lightOutside;
        }
    EXPECT_EQ(lightOutside, 0);
    // The plain icon has its own rounded corners.
    Painting plain = paintSprite(sprite::kAppIcon, size, size);
    // The first pixel is the top left corner, which the rounding must leave fully transparent; the
    // pixel at (48, 48) must be fully opaque.
    EXPECT_EQ(plain.pixels[0] >> 24, 0u);
    EXPECT_EQ(plain.pixels[static_cast<size_t>(size / 2) * size + size / 2] >> 24, 255u);
}
