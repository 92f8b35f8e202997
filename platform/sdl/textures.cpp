#include "platform/sdl/textures.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::sdl {

namespace {

/// cairo keeps its colours multiplied by alpha; SDL's blending wants them straight.
/// In place, row by row.
void unpremultiply(uint8_t* pixels, int stride, int width, int height) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            uint32_t r = ((p >> 16) & 0xff) * 255 / a;
            uint32_t g = ((p >> 8) & 0xff) * 255 / a;
            uint32_t b = (p & 0xff) * 255 / a;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

/// The transparent pixels of the outermost ring take the colour of the pixel inside
/// them. SDL filters the straight colours when it scales or turns a texture, and the
/// black of a transparent border would darken the edge of every sprite that reaches it,
/// such as a card's sides. (Only the ring: a pass over every pixel would slow down the
/// painting of large sprites.)
void bleedBorder(uint8_t* pixels, int stride, int width, int height) {
    if (width < 3 || height < 3) return;
    auto at = [&](int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(pixels + y * stride)[x];
    };
    auto bleed = [](uint32_t& edge, uint32_t inner) {
        if (!(edge >> 24) && (inner >> 24)) edge = inner & 0x00ffffff;
    };
    for (int x = 1; x < width - 1; ++x) {
        bleed(at(x, 0), at(x, 1));
        bleed(at(x, height - 1), at(x, height - 2));
    }
    for (int y = 1; y < height - 1; ++y) {
        bleed(at(0, y), at(1, y));
        bleed(at(width - 1, y), at(width - 2, y));
    }
}

/// Paints into the pixels given, cleared first; false when cairo fails.
bool paintInto(uint8_t* pixels, int pitch, int width, int height, const CairoPainter& paint) {
    std::memset(pixels, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, pitch);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_t* cr = cairo_create(surface);
        paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
    return ok;
}

bool refill(SDL_Texture* texture, const PixelFiller& fill) {
    // Written straight into the texture's pixels (or the renderer's staging copy of
    // them): no surface of its own to fault in, fill and copy.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    bool ok = fill(static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(texture);
    return ok;
}

} // namespace

TexturePtr fillTexture(SDL_Renderer* renderer, int width, int height, const PixelFiller& fill) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!texture || !refill(texture.get(), fill)) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

bool paintPixels(uint8_t* pixels, int pitch, int width, int height, const CairoPainter& paint) {
    if (!paintInto(pixels, pitch, width, height, paint)) return false;
    unpremultiply(pixels, pitch, width, height);
    bleedBorder(pixels, pitch, width, height);
    return true;
}

TexturePtr paintTexture(SDL_Renderer* renderer, int width, int height, const CairoPainter& paint) {
    return fillTexture(renderer, width, height, [&](uint8_t* pixels, int pitch) {
        return paintPixels(pixels, pitch, width, height, paint);
    });
}

bool repaintTexture(SDL_Texture* texture, int width, int height, const CairoPainter& paint) {
    return refill(texture, [&](uint8_t* pixels, int pitch) {
        return paintPixels(pixels, pitch, width, height, paint);
    });
}

std::vector<uint32_t> readFrame(SDL_Renderer* renderer, int& width, int& height) {
    // The whole output, letterbox bars included: reading goes by the viewport, so the
    // logical size is lifted for the read.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * 4) != 0)
        pixels.clear();
    SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    return pixels;
}

bool saveRenderedPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = readFrame(renderer, w, h);
    if (pixels.empty()) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, w, h, w * 4);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace engine::sdl
