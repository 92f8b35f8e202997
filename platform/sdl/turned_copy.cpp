#include "platform/sdl/turned_copy.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

/// The side of the tiles the target is drawn in, in pixels: the rows of the texture that
/// one tile reads, aslant, stay in the cache while it is drawn.
constexpr int kTile = 32;

/// Narrows [from, to) to the x where a + b x lies in [0, limit).
void within(double a, double b, double limit, double& from, double& to) {
    if (std::fabs(b) < 1e-12) {
        if (a < 0 || a >= limit) to = from;
        return;
    }
    double x0 = -a / b, x1 = (limit - a) / b;
    if (x0 > x1) std::swap(x0, x1);
    from = std::max(from, x0);
    to = std::min(to, x1);
}

/// src over dst by `alpha` (0 to 255), red and blue side by side in one word.
uint32_t blend(uint32_t dst, uint32_t src, uint32_t alpha) {
    uint32_t keep = 255 - alpha;
    uint32_t rb = ((src & 0xff00ff) * alpha + (dst & 0xff00ff) * keep) >> 8 & 0xff00ff;
    uint32_t g = ((src & 0xff00) * alpha + (dst & 0xff00) * keep) >> 8 & 0xff00;
    return (dst & 0xff000000) | rb | g;
}

/// Each colour times the tint's.
uint32_t tinted(uint32_t p, const SDL_Color& t) {
    uint32_t r = ((p >> 16) & 0xff) * t.r / 255, g = ((p >> 8) & 0xff) * t.g / 255,
             b = (p & 0xff) * t.b / 255;
    return (p & 0xff000000) | r << 16 | g << 8 | b;
}

} // namespace

bool copyTurned(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& texture,
                const TurnedPlace& place) {
    const SDL_PixelFormat* f = target->format;
    if (f->BytesPerPixel != 4 || f->Rmask != 0xff0000 || f->Gmask != 0xff00 || f->Bmask != 0xff)
        return false;
    double w = std::hypot(place.across.x, place.across.y);
    double h = std::hypot(place.down.x, place.down.y);
    SDL_Rect surface{0, 0, target->w, target->h}, area;
    if (w <= 0 || h <= 0 || !SDL_IntersectRect(&clip, &surface, &area)) return true;
    // The texture pixel under a screen point p: u = (p - centre) . across / w * tw / w +
    // tw / 2, and v likewise along `down`.
    const double tw = texture.width, th = texture.height;
    const double ux = place.across.x / w * tw / w, uy = place.across.y / w * tw / w;
    const double vx = place.down.x / h * th / h, vy = place.down.y / h * th / h;
    const int64_t du = std::llround(ux * 65536), dv = std::llround(vx * 65536);
    const SDL_Color& tint = place.tint;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const auto* pixels = static_cast<const uint8_t*>(texture.pixels);
    struct Span {
        int first, last; ///< columns of the area
        int64_t u, v;    ///< texture coordinates at column 0, in 16.16
    };
    Span spans[kTile];
    for (int top = area.y; top < area.y + area.h; top += kTile) {
        int rows = std::min(kTile, area.y + area.h - top);
        for (int r = 0; r < rows; ++r) {
            // Pixel centres, from the texture's centre.
            double dy = top + r + 0.5 - place.centre.y, dx = area.x + 0.5 - place.centre.x;
            double u = dx * ux + dy * uy + tw / 2, v = dx * vx + dy * vy + th / 2;
            double from = 0, to = area.w;
            within(u, ux, tw, from, to);
            within(v, vx, th, from, to);
            spans[r] = {std::max(0, static_cast<int>(std::ceil(from))),
                        std::min(area.w, static_cast<int>(std::ceil(to))), std::llround(u * 65536),
                        std::llround(v * 65536)};
        }
        for (int left = 0; left < area.w; left += kTile)
            for (int r = 0; r < rows; ++r) {
                const Span& span = spans[r];
                int first = std::max(span.first, left), last = std::min(span.last, left + kTile);
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                        static_cast<std::ptrdiff_t>(top + r) *
                                                            target->pitch) +
                            area.x;
                int64_t fu = span.u + first * du, fv = span.v + first * dv;
                for (int i = first; i < last; ++i, fu += du, fv += dv) {
                    // Rounding at the span's ends may step a pixel outside.
                    auto x = static_cast<int>(fu >> 16), y = static_cast<int>(fv >> 16);
                    if (x < 0 || y < 0 || x >= texture.width || y >= texture.height) continue;
                    uint32_t s = reinterpret_cast<const uint32_t*>(
                        pixels + static_cast<std::ptrdiff_t>(y) * texture.pitch)[x];
                    uint32_t alpha = (s >> 24) * tint.a / 255;
                    if (alpha == 0) continue;
                    row[i] = blend(row[i], plain ? s : tinted(s, tint), alpha);
                }
            }
    }
    return true;
}

} // namespace engine::sdl
