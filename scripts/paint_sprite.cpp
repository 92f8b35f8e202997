// paint-sprite NAME SIZE FILE.png: paints one sprite of the game's art into a PNG file of
// SIZE x SIZE pixels (or WxH) with the window's own cairo canvas. scripts/web-assets
// paints the page's icons with it.

#include "art/art.h"
#include "platform/sdl/paint/cairo_canvas.h"

#include <cairo.h>

#include <cstdio>
#include <string>

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
    char extra = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) == 2) return true;
    if (std::sscanf(text.c_str(), "%d%c", &w, &extra) != 1) return false;
    h = w;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int w = 0, h = 0;
    if (argc != 4 || !parseSize(argv[2], w, h) || w < 1 || h < 1 || w > 4096 || h > 4096) {
        std::fprintf(stderr, "usage: paint-sprite NAME SIZE|WxH FILE.png (1 to 4096 pixels)\n");
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    engine::sdl::CairoCanvas canvas(cr);
    bool known = art::paintSprite(canvas, argv[1], {static_cast<float>(w), static_cast<float>(h)});
    cairo_destroy(cr);
    cairo_status_t written =
        known ? cairo_surface_write_to_png(surface, argv[3]) : CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!known) {
        std::fprintf(stderr, "paint-sprite: no sprite is called '%s'\n", argv[1]);
        return 2;
    }
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "paint-sprite: cannot write %s: %s\n", argv[3],
                     cairo_status_to_string(written));
        return 1;
    }
    return 0;
}
