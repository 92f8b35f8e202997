#pragma once
// Turning cairo paintings into SDL textures, and the frame into a PNG file.

#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Paints into a transparent cairo surface of `width` x `height` pixels.
using CairoPainter = std::function<void(cairo_t*)>;

/// A texture (blended, filtered) whose pixels `fill` writes (rows of `pitch` bytes,
/// 0xAARRGGBB with straight colours), or null when it cannot be made or `fill` fails.
using PixelFiller = std::function<bool(uint8_t* pixels, int pitch)>;
TexturePtr fillTexture(SDL_Renderer* renderer, int width, int height, const PixelFiller& fill);
/// Paints into such pixels: cleared, painted, colours made straight.
bool paintPixels(uint8_t* pixels, int pitch, int width, int height, const CairoPainter& paint);
/// A texture of the painting, or null on failure.
TexturePtr paintTexture(SDL_Renderer* renderer, int width, int height, const CairoPainter& paint);
/// Repaints a streaming texture of the same size in place.
bool repaintTexture(SDL_Texture* texture, int width, int height, const CairoPainter& paint);

/// The pixels drawn so far over the whole output (0xAARRGGBB, row by row), with its
/// size; empty when the renderer cannot read them.
std::vector<uint32_t> readFrame(SDL_Renderer* renderer, int& width, int& height);
/// Saves what the renderer has drawn so far as a PNG file.
bool saveRenderedPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

} // namespace engine::sdl
