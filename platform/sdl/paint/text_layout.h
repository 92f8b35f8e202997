#pragma once
// Labels rendered with SDL_ttf.

#include "platform/components.h"
#include "platform/sdl/textures.h"

#include <SDL_ttf.h>

#include <string>

namespace engine::sdl {

/// The line width to wrap `text` at within a box `boxWidth` pixels wide (0: no box).
/// Lines break between words only: a word wider than the box, such as the "10" of a
/// card corner, stays whole and overflows the box, as labels do.
int wrapWidth(TTF_Font* font, const std::string& text, int boxWidth);

/// The label in white (its colour tints the texture), lines broken to fit `boxWidth`
/// and aligned within the text block, as SDL_ttf renders it (0xAARRGGBB, straight
/// colours); null when nothing can be rendered.
SurfacePtr renderTextPixels(TTF_Font* font, const std::string& text, TextAlign align, int boxWidth);

} // namespace engine::sdl
