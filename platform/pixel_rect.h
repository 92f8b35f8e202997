#pragma once
// A rectangle of whole screen points or pixels.

#include <algorithm>
#include <optional>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool operator==(const PixelRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return static_cast<long>(w) * h; }
    /// The common part, if the two share any point.
    std::optional<PixelRect> intersection(const PixelRect& o) const {
        if (empty() || o.empty()) return std::nullopt;
        int left = std::max(x, o.x), top = std::max(y, o.y);
        int right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
        if (right <= left || bottom <= top) return std::nullopt;
        return PixelRect{left, top, right - left, bottom - top};
    }
    bool intersects(const PixelRect& o) const { return intersection(o).has_value(); }
    /// The smallest rectangle that holds both (an empty one adds nothing).
    PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        int left = std::min(x, o.x), top = std::min(y, o.y);
        int right = std::max(x + w, o.x + o.w), bottom = std::max(y + h, o.y + o.h);
        return {left, top, right - left, bottom - top};
    }
};

} // namespace engine
