#pragma once
// A large texture turned straight into the pixels of a 32-bit surface (the software
// renderer's window), nearest pixel, blended: one pass over the pixels it covers. SDL's
// own turned copy makes, clears and blends a surface as large as the turned texture's
// bounding box every frame, which takes several times as long.

#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

/// The texture's pixels: straight (not premultiplied) 0xAARRGGBB, row by row.
struct TexturePixels {
    const void* pixels;
    int pitch; ///< bytes a row
    int width, height;
};

/// Where the texture goes: centred at `centre`, its top edge along `across` (a screen
/// vector as long as the drawn width) and its left edge along `down` (as long as the
/// drawn height), tinted by `tint` (its alpha the opacity).
struct TurnedPlace {
    SDL_FPoint centre, across, down;
    SDL_Color tint;
};

/// Draws the texture into `target` within `clip`. False, having drawn nothing, when the
/// target is not a surface of 8-bit red, green and blue in a 32-bit pixel.
bool copyTurned(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& texture,
                const TurnedPlace& place);

} // namespace engine::sdl
