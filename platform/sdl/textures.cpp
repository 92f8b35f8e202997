/*
 * Moves 32-bit pixels between plain memory and SDL: into streaming textures through a caller's
 * fill function, from a surface into a texture, and from the renderer back into a vector. A new
 * texture is filled by the same lock, fill and unlock steps that later refill it. Failures come
 * back as false, null or an empty vector.
 */
#include "platform/sdl/textures.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::sdl {

bool refillTexture(SDL_Texture* texture, const PixelFiller& fill) {
    // Written straight into the texture's pixels (or the renderer's staging copy of
    // them): no surface of its own to fault in, fill and copy.
    void* pixels = nullptr;
    int pitch = 0;
    // The lock is write-only: the memory need not hold the old picture, so `fill` has to write
    // every pixel.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    bool ok = fill(static_cast<uint8_t*>(pixels), pitch);
    // Unlocked even when `fill` failed, so a failed refill may leave the texture partly
    // overwritten.
    SDL_UnlockTexture(texture);
    return ok;
}

TexturePtr fillTexture(SDL_Renderer* renderer, int width, int height, const PixelFiller& fill) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!texture || !refillTexture(texture.get(), fill)) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

TexturePtr textTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

ScratchPixels::ScratchPixels(int width, int height) : pitch_(width * 4) {
    // Widened before multiplying, so a large size does not overflow int; 100 by 50 gives a pitch
    // of 400 and 20000 bytes.
    size_ = static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height);
    void* mapped =
        size_ > 0 ? mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                  : MAP_FAILED;
    if (mapped != MAP_FAILED) data_ = static_cast<uint8_t*>(mapped);
}

ScratchPixels::~ScratchPixels() {
    if (data_) munmap(data_, size_);
}

void copyPixels(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, int width,
                int height) {
    // Row by row, as the pitches may differ: 10 pixels copy 40 bytes, and a pitch of 64 leaves the
    // other 24 alone.
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch,
                    from + static_cast<std::ptrdiff_t>(y) * fromPitch,
                    static_cast<std::size_t>(width) * 4);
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
    // Restored after a failed read too; 0 by 0 leaves it off.
    SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    return pixels;
}

} // namespace engine::sdl
