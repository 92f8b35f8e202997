#pragma once
// SDL textures filled with pixels, and the pixels of the frame drawn.

#include <SDL.h>

#include <cstddef>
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

/// A texture (blended, filtered) whose pixels `fill` writes (rows of `pitch` bytes,
/// 0xAARRGGBB with straight colours), or null when it cannot be made or `fill` fails.
using PixelFiller = std::function<bool(uint8_t* pixels, int pitch)>;
TexturePtr fillTexture(SDL_Renderer* renderer, int width, int height, const PixelFiller& fill);
/// Fills such a texture's pixels again, in place.
bool refillTexture(SDL_Texture* texture, const PixelFiller& fill);
/// The texture (blended, filtered) of a label's pixels.
TexturePtr textTexture(SDL_Renderer* renderer, SDL_Surface* surface);

/// Transparent pixels (4 bytes each, rows of `pitch` bytes) mapped for themselves alone
/// and given back to the system when destroyed: a large block freed to the heap may stay
/// resident.
class ScratchPixels {
  public:
    ScratchPixels(int width, int height);
    ~ScratchPixels();
    ScratchPixels(const ScratchPixels&) = delete;
    ScratchPixels& operator=(const ScratchPixels&) = delete;
    /// Null when they could not be had.
    uint8_t* data() const { return data_; }
    int pitch() const { return pitch_; }
    const uint8_t* at(int x, int y) const {
        return data_ + static_cast<std::size_t>(y) * pitch_ + static_cast<std::size_t>(x) * 4;
    }

  private:
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    int pitch_ = 0;
};

/// Copies `height` rows of `width` pixels of 4 bytes.
void copyPixels(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, int width,
                int height);

/// The pixels drawn so far over the whole output (0xAARRGGBB, row by row), with its
/// size; empty when the renderer cannot read them.
std::vector<uint32_t> readFrame(SDL_Renderer* renderer, int& width, int& height);

} // namespace engine::sdl
