#pragma once
// The painter of the painting module: the art painted with cairo, labels rendered with
// SDL_ttf. The module's entry point (module_entry.cpp) hands out one; a program that
// links this library (the tests, paint-sprite) can make one itself.

#include "platform/sdl/painter.h"

#include <cairo.h>

#include <functional>
#include <memory>

namespace engine::sdl {

/// Paints into a transparent cairo surface of `width` x `height` pixels.
using CairoPainting = std::function<void(cairo_t*)>;

/// Paints into pixels as `Painter::paintPixels` does.
bool paintPixels(uint8_t* pixels, int pitch, int width, int height, const CairoPainting& paint);

std::unique_ptr<Painter> makeCairoPainter();

} // namespace engine::sdl
