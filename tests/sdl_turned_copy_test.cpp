// A large texture turned straight into the window's pixels looks as SDL's own turned
// copy of it (nearest pixel, blended), stays within the area drawn, and leaves alone a
// target it cannot draw into.

#include "platform/sdl/turned_copy.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using engine::sdl::copyTurned;
using engine::sdl::TurnedPlace;

// Draws the same striped texture twice, once with SDL's software renderer and once with
// copyTurned, and compares the two surfaces pixel by pixel. Both start from the same filled
// background, and placed turns an angle into the corresponding centre and edge vectors. A second
// test checks that drawing is clipped to the given area and that a surface with another channel
// order is refused untouched.
constexpr int kSide = 200, kTexW = 120, kTexH = 80;
constexpr uint32_t kBackground = 0xff205030;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr filled(Uint32 format = SDL_PIXELFORMAT_RGB888) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format));
    // The colour goes in as a raw pixel value, not mapped to the format, so an untouched pixel
    // reads back as exactly kBackground in either format used here.
    SDL_FillRect(s.get(), nullptr, kBackground);
    return s;
}

/// Opaque and see-through stripes of colour over a hole: each part of the blend shows.
std::vector<uint32_t> texturePixels() {
    std::vector<uint32_t> p(kTexW * kTexH);
    for (int y = 0; y < kTexH; ++y)
        for (int x = 0; x < kTexW; ++x) {
            uint32_t alpha = x < 40 ? 255 : x < 80 ? 128 : 0;
            // Rows 61 to 79 get this alpha across the whole width, the hole included. Above them
            // the column decides: the pixel at x 50, y 10 has alpha 128, red 100, green 30 and
            // blue 200.
            if (y > 60) alpha = 60;
            p[static_cast<std::size_t>(y * kTexW + x)] = alpha << 24 |
                                                         static_cast<uint32_t>(x * 2) << 16 |
                                                         static_cast<uint32_t>(y * 3) << 8 | 200;
        }
    return p;
}

TurnedPlace placed(double degrees, SDL_Color tint) {
    double a = degrees * M_PI / 180;
    float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    // The centre comes first, then the texture's width and height as turned vectors. At 90 degrees
    // the width points down as (0, 120) and the height left as (-80, 0), which is clockwise on
    // screen, like SDL's angles.
    return {{100, 96}, {kTexW * c, kTexW * s}, {-kTexH * s, kTexH * c}, tint};
}

uint32_t at(const SDL_Surface* s, int x, int y) {
    // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
    // 32-bit pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    // Compares the three colour bytes one by one and skips the top byte, which carries no colour
    // in RGB888. With a tolerance of 3, 0x205030 and 0x235030 match, but 0x205030 and 0x245030 do
    // not.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) -
                     static_cast<int>((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

TEST(TurnedCopy, LooksAsSdlsOwnTurnedCopyAtAnyAngleAndTint) {
    std::vector<uint32_t> pixels = texturePixels();
    struct Case {
        double degrees;
        SDL_Color tint;
    };
    for (const Case& c : {Case{17, {255, 255, 255, 255}}, Case{45, {255, 255, 255, 255}},
                          Case{90, {255, 255, 255, 255}}, Case{-163, {255, 255, 255, 255}},
                          Case{30, {255, 128, 64, 160}}}) {
        SurfacePtr expected = filled(), actual = filled();
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kTexW * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        // The box before turning. Its middle is (100, 96), the same centre placed uses, and the
        // null centre passed below makes SDL turn about that middle.
        SDL_FRect rect{100.0f - kTexW / 2.0f, 96.0f - kTexH / 2.0f, kTexW, kTexH};
        SDL_RenderCopyExF(renderer, texture, nullptr, &rect, c.degrees, nullptr, SDL_FLIP_NONE);
        // SDL may queue the copy, so it is flushed into the surface before the texture and
        // renderer go. The texture goes first, because destroying a renderer frees its textures as
        // well.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        ASSERT_TRUE(copyTurned(actual.get(), {0, 0, kSide, kSide},
                               {pixels.data(), kTexW * 4, kTexW, kTexH},
                               placed(c.degrees, c.tint)));
        // Only where a pixel centre falls on an edge of the texture's pixels may the two
        // pick different neighbours.
        int differ = 0, drawn = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                drawn += at(expected.get(), x, y) != kBackground;
                differ += !near(at(expected.get(), x, y), at(actual.get(), x, y), 3);
            }
        // Makes sure the comparison is not between two empty pictures. Of the texture's 9600
        // pixels, 2440 lie in the hole, so about 7160 should show, and more than 4800 are
        // required.
        EXPECT_GT(drawn, kTexW * kTexH / 2) << c.degrees << " degrees";
        // Allows fewer than one differing pixel in 25 drawn, about 286 of 7160.
        EXPECT_LT(differ, drawn / 25) << c.degrees << " degrees";
    }
}

TEST(TurnedCopy, DrawsOnlyWithinTheAreaAndNotIntoAnotherPixelFormat) {
    std::vector<uint32_t> pixels = texturePixels();
    SurfacePtr target = filled();
    // Covers x 90 to 119 and y 80 to 104, far smaller than the turned texture but around its
    // centre, so drawing must both happen inside and be cut off at each side.
    const SDL_Rect area{90, 80, 30, 25};
    ASSERT_TRUE(copyTurned(target.get(), area, {pixels.data(), kTexW * 4, kTexW, kTexH},
                           placed(33, {255, 255, 255, 255})));
    int inside = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            SDL_Point p{x, y};
            bool in = SDL_PointInRect(&p, &area);
            if (!in) {
                EXPECT_EQ(at(target.get(), x, y), kBackground) << x << "," << y;
            }
            inside += in && at(target.get(), x, y) != kBackground;
        }
    EXPECT_GT(inside, 0);

    SurfacePtr other = filled(SDL_PIXELFORMAT_ABGR8888);
    // This is the texture's centre, where its alpha is 128, so even a partly finished draw would
    // likely change the pixel.
    uint32_t before = at(other.get(), 100, 96);
    EXPECT_FALSE(copyTurned(other.get(), {0, 0, kSide, kSide},
                            {pixels.data(), kTexW * 4, kTexW, kTexH},
                            placed(33, {255, 255, 255, 255})));
    EXPECT_EQ(at(other.get(), 100, 96), before);
}

} // namespace
