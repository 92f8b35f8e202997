#pragma once
// The quads of one frame in drawing order, and what changed between two frames: a
// backend that keeps the last frame redraws only those areas.

#include "platform/pixel_rect.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

/// Which part of a node a quad shows.
enum class Part : uint8_t { Image, Text };

struct QuadId {
    const void* node;
    Part part;
    bool operator==(const QuadId&) const = default;
};

struct QuadIdHash {
    size_t operator()(const QuadId& id) const {
        return std::hash<const void*>()(id.node) * 3 + static_cast<size_t>(id.part);
    }
};

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};

struct ScreenPoint {
    float x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

/// One textured quad as drawn, with everything that decides its pixels. The texture
/// spans the quad from its top left corner (0, 0) to its bottom right (1, 1).
struct Quad {
    QuadId id;
    const Texture* texture = nullptr;
    /// Names the texture's pixels: a repainted or new texture gets a new number.
    uint64_t content = 0;
    /// Corners in screen points: top left, top right, bottom right, bottom left.
    ScreenPoint corners[4];
    /// The tint and opacity the texture is drawn with.
    Rgba8 color;
    /// Set when the quad shows the texture pixel for pixel: copied to `copyTo`.
    bool copied = false;
    PixelRect copyTo{};
    /// The pixel density the node wanted; its texture may have been painted at another.
    float density = 0;
    /// The screen points the quad may touch.
    PixelRect bounds{};
    /// A round painting that turns (the title's rays): its bounds are the square it may
    /// turn within.
    bool round = false;

    /// Same texture pixels at the same place and colour.
    bool looksLike(const Quad& other) const;
};

/// The quads of a frame, findable by node.
class DrawList {
  public:
    void clear();
    void add(Quad quad);
    const std::vector<Quad>& quads() const { return quads_; }
    const Quad* find(QuadId id) const;

  private:
    std::vector<Quad> quads_;
    std::unordered_map<QuadId, size_t, QuadIdHash> index_;
};

/// The areas whose pixels differ between a frame drawn from `before` and one drawn from
/// `after`: quads that appeared, went, changed or changed places in the drawing order.
/// At most a few rectangles, clipped to `screen`; empty when the frames look the same.
std::vector<PixelRect> changedAreas(const DrawList& before, const DrawList& after,
                                    PixelRect screen);

/// Joins overlapping rectangles, then the closest ones, until at most `most` are left.
std::vector<PixelRect> mergeAreas(std::vector<PixelRect> areas, size_t most);

} // namespace engine
