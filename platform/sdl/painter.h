#pragma once
// What the window paints with: sprites with cairo, labels with SDL_ttf, the screenshot's
// PNG file. All of it lives in a module of its own (pyramid-paint.so) that is loaded the
// first time something must be painted: a start whose sprites and labels all come from
// the sprite cache never maps cairo, pixman, FreeType, HarfBuzz, fontconfig or SDL_ttf.
//
// Usage:
//   PainterModule module;
//   if (Painter* painter = module.get()) painter->paintPixels(pixels, pitch, w, h, painting);

#include "platform/components.h"
#include "platform/scene_view.h"
#include "platform/sdl/textures.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::sdl {

/// Where the labels' font is found on Debian and its derivatives; elsewhere the painter
/// asks fontconfig.
inline constexpr const char* kUsualFontFolder = "/usr/share/fonts/truetype/dejavu/";

class Painter {
  public:
    virtual ~Painter() = default;
    /// Finds the labels' font; false with a message when it is not installed.
    virtual bool findFonts(std::string& error) = 0;
    /// Paints into `pixels` (rows of `pitch` bytes, 0xAARRGGBB with straight colours):
    /// cleared, painted, colours made straight. False when cairo fails.
    virtual bool paintPixels(uint8_t* pixels, int pitch, int width, int height,
                             const TexturePainting& painting) = 0;
    /// The label in white, lines broken to fit `boxWidth` (0: no box) and aligned within
    /// the text block; null when nothing can be rendered.
    virtual SurfacePtr text(const std::string& text, int pixelSize, bool bold, TextAlign align,
                            int boxWidth) = 0;
    /// Writes pixels (0x00RRGGBB, row by row) as a PNG file; false with a message.
    virtual bool writePng(const uint32_t* pixels, int width, int height, const std::string& path,
                          std::string& error) = 0;
};

/// The painter of the module, loaded on first use and kept until the program ends.
class PainterModule {
  public:
    /// The painter; null when the module cannot be loaded (the reason is logged once).
    Painter* get();
    /// Whether the module has been asked for.
    bool asked() const { return painter_ || failed_; }

  private:
    std::unique_ptr<Painter> painter_;
    bool failed_ = false;
};

} // namespace engine::sdl
