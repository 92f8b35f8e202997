#include "platform/sdl/textures.h"

#include "platform/sdl/cairo_canvas.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <malloc.h>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::sdl {

namespace {

constexpr long kLargeBytes = 1 << 20;

/// cairo keeps its colours multiplied by alpha; SDL's blending wants them straight.
void unpremultiply(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                   int height) {
    for (int y = 0; y < height; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(src + y * srcStride);
        auto* out = reinterpret_cast<uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            if (a == 0 || a == 255) {
                out[x] = a == 0 ? 0 : p;
                continue;
            }
            uint32_t r = ((p >> 16) & 0xff) * 255 / a;
            uint32_t g = ((p >> 8) & 0xff) * 255 / a;
            uint32_t b = (p & 0xff) * 255 / a;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

/// Rows `top` to `top + rows` of a painting, to be painted into its texture's pixels.
struct Band {
    const Painting* painting;
    int top, rows;
    uint8_t* pixels; ///< of the band's first row
    int pitch;
};

/// Paintings of more pixels than this are painted in bands, side by side.
constexpr long kBandPixels = 1 << 17;

/// Paints a band on a surface of its own, then into its texture's pixels.
bool paintBand(const Band& band) {
    const Painting& p = *band.painting;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, band.rows);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, 0, -band.top);
        p.paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        unpremultiply(cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface), band.pixels, band.pitch, p.width,
                      band.rows);
    }
    cairo_surface_destroy(surface);
    return ok;
}

/// The bands of a painting locked at `pixels`: as many as its size calls for.
void addBands(const Painting& p, uint8_t* pixels, int pitch, std::vector<Band>& bands) {
    long area = static_cast<long>(p.width) * p.height;
    int count = static_cast<int>(
        std::clamp((area + kBandPixels - 1) / kBandPixels, 1L, static_cast<long>(p.height)));
    // Bands start on the grid of smooth gradients, which then come out as painted whole.
    auto start = [&](int i) {
        return i == count ? p.height : p.height * i / count / kPaintingGrid * kPaintingGrid;
    };
    for (int i = 0; i < count; ++i) {
        int top = start(i), bottom = start(i + 1);
        bands.push_back(
            {&p, top, bottom - top, pixels + static_cast<ptrdiff_t>(top) * pitch, pitch});
    }
}

} // namespace

TexturePtr makePaintTexture(SDL_Renderer* renderer, int width, int height) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

bool paintAll(const std::vector<Painting>& paintings) {
    std::vector<const Painting*> locked;
    std::vector<Band> bands;
    for (const Painting& p : paintings) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) != 0) continue;
        locked.push_back(&p);
        addBands(p, static_cast<uint8_t*>(pixels), pitch, bands);
    }
    std::vector<char> painted(bands.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < bands.size();)
            painted[i] = paintBand(bands[i]);
    };
    size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    try {
        for (size_t i = 1; i < std::min(bands.size(), cores); ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started, and this one, paint the rest.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    long largest = 0;
    for (const Painting* p : locked) {
        SDL_UnlockTexture(p->texture);
        largest = std::max(largest, static_cast<long>(p->width) * p->height * 4);
    }
    // The painting of a large sprite is freed at once: handed back to the system rather
    // than kept by the allocator, whose threshold for that grows with every large block.
    if (largest >= kLargeBytes) malloc_trim(0);
    return locked.size() == paintings.size() &&
           std::all_of(painted.begin(), painted.end(), [](char ok) { return ok; });
}

bool repaintTexture(SDL_Texture* texture, int width, int height, const CairoPainter& paint) {
    return paintAll({{texture, width, height, paint}});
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
