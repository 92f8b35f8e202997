#include "platform/sdl/paint/cairo_painter.h"

#include "platform/sdl/paint/cairo_canvas.h"
#include "platform/sdl/paint/cairo_fonts.h"
#include "platform/sdl/paint/fonts.h"
#include "platform/sdl/paint/text_layout.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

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
bool paintInto(uint8_t* pixels, int pitch, int width, int height, const CairoPainting& paint) {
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

class CairoPainter final : public Painter {
  public:
    ~CairoPainter() override {
        fonts_.reset();
        // cairo's and fontconfig's caches, so that a leak checker sees a clean exit.
        releaseCairoFonts();
        FcFini();
    }

    bool findFonts(std::string& error) override {
        if (fonts_) return true;
        auto fonts = std::make_unique<Fonts>();
        if (!fonts->load(error)) return false;
        fonts_ = std::move(fonts);
        return true;
    }

    bool paintPixels(uint8_t* pixels, int pitch, int width, int height,
                     const TexturePainting& painting) override {
        return sdl::paintPixels(pixels, pitch, width, height, [&painting](cairo_t* cr) {
            CairoCanvas canvas(cr);
            painting(canvas);
        });
    }

    SurfacePtr text(const std::string& text, int pixelSize, bool bold, TextAlign align,
                    int boxWidth) override {
        std::string error;
        if (!findFonts(error)) return nullptr;
        TTF_Font* font = fonts_->get(pixelSize, bold);
        return font ? renderTextPixels(font, text, align, boxWidth) : nullptr;
    }

    bool writePng(const uint32_t* pixels, int width, int height, const std::string& path,
                  std::string& error) override {
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)), CAIRO_FORMAT_RGB24,
            width, height, width * 4);
        cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + path + ": " + cairo_status_to_string(status);
            return false;
        }
        return true;
    }

  private:
    std::unique_ptr<Fonts> fonts_;
};

} // namespace

bool paintPixels(uint8_t* pixels, int pitch, int width, int height, const CairoPainting& paint) {
    if (!paintInto(pixels, pitch, width, height, paint)) return false;
    unpremultiply(pixels, pitch, width, height);
    bleedBorder(pixels, pitch, width, height);
    return true;
}

std::unique_ptr<Painter> makeCairoPainter() {
    return std::make_unique<CairoPainter>();
}

} // namespace engine::sdl
