#include "platform/sdl/scene_renderer.h"

#include "art/art.h"
#include "platform/clip_player.h"
#include "platform/sdl/cairo_canvas.h"
#include "platform/sdl/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kMaxClipPixels = 1.5e6f;
/// Texts and sprites not drawn for this many frames are let go.
constexpr long kTextKeepFrames = 120;
constexpr long kSpriteKeepFrames = 600;
/// Screen points by which a quad drawn through the rasterizer may spill over its corners.
constexpr int kSpill = 1;
/// The largest triangles, in screen points and texture pixels, that SDL's software
/// rasterizer draws right.
constexpr float kMeshCell = 64;
/// Textures of this many pixels are filtered when turned: a card's face and back, whose
/// edges show against the felt, but neither the small prints on a card nor a large
/// painting such as the title's turning rays.
constexpr long kSmoothTurnLeast = 110 * 110;
constexpr long kSmoothTurnMost = 512 * 512;
/// Corners closer than this (in screen points) count as lined up.
constexpr float kAligned = 0.01f;

/// Pixel densities in steps of an eighth of an octave, so that a node being scaled by
/// a tween reuses a few textures rather than painting one per frame.
float quantizedDensity(float density) {
    return std::exp2(std::ceil(std::log2(density) * 8) / 8);
}

/// The name of a sprite painted at a size and density (the numbers as their bytes:
/// formatting them would cost more than the rest of an idle frame).
std::string spriteKey(const std::string& sprite, Size size, float density) {
    const float numbers[3] = {size.w, size.h, density};
    std::string key = sprite;
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    return key;
}

SDL_Color toSdl(Color c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Textures of the art have a transparent border of this many pixels: filtered, it
/// smooths the edges of a turned card.
constexpr int kPad = 1;

/// Paints a sprite or clip frame of logical `size` over w x h pixels inside the border.
CairoPainter artPainter(std::function<void(Canvas&)> paint, Size size, int w, int h) {
    return [=](cairo_t* cr) {
        CairoCanvas canvas(cr);
        canvas.translate(kPad, kPad);
        canvas.scale(static_cast<float>(w) / size.w, static_cast<float>(h) / size.h);
        paint(canvas);
    };
}

/// The pixels that cover `logical` units at `density`, at least one.
int pixelsFor(float logical, float density) {
    return std::max(1, static_cast<int>(std::lround(logical * density)));
}

/// Half the size of the quad that shows a texture of w x h pixels plus its border.
float paddedHalf(float logical, int pixels) {
    return logical / 2 * static_cast<float>(pixels + 2 * kPad) / static_cast<float>(pixels);
}

/// Tints a texture for the copies that follow.
void modulate(SDL_Texture* texture, SDL_Color c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

bool near(float a, float b) {
    return std::fabs(a - b) <= kAligned;
}

/// The screen points that the corners span, widened by `spill`.
SDL_Rect boundsOf(const SDL_Vertex (&v)[4], int spill) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    int left = static_cast<int>(std::floor(x0)) - spill;
    int top = static_cast<int>(std::floor(y0)) - spill;
    return {left, top, static_cast<int>(std::ceil(x1)) + spill - left,
            static_cast<int>(std::ceil(y1)) + spill - top};
}

} // namespace

/// An affine map of 3D points, here from a node's own frame to the screen.
struct SceneRenderer::Affine {
    Vec3 origin{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    Vec3 direction(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    Vec3 point(Vec3 p) const { return origin + direction(p); }
    /// The map of a child node, from its own frame through this one.
    Affine child(const Node& node) const {
        Vec3 s = node.localScale();
        Quat r = node.localRotation();
        return {point(node.localPosition()), direction(r.rotate({s.x, 0, 0})),
                direction(r.rotate({0, s.y, 0})), direction(r.rotate({0, 0, s.z}))};
    }
    /// The camera's map from the world to the screen, which is affine.
    static Affine ofCamera(const Camera* camera) {
        if (!camera) return {};
        Vec3 o = camera->worldToScreenPoint({0, 0, 0});
        return {o, camera->worldToScreenPoint({1, 0, 0}) - o,
                camera->worldToScreenPoint({0, 1, 0}) - o,
                camera->worldToScreenPoint({0, 0, 1}) - o};
    }
};

struct SceneRenderer::Frame {
    SDL_Rect screen; ///< the whole frame, in screen points
    const Camera* camera;
    float pixelsPerUnit; ///< screen points per world unit
    float outputScale;   ///< output pixels per screen point
};

const std::vector<SDL_Rect>& SceneRenderer::draw(Engine& engine, Redraw redraw) {
    ++draws_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Screen& screen = engine.screen();
    Frame frame;
    frame.screen = {0, 0, screen.width, screen.height};
    frame.camera = engine.mainCamera();
    frame.pixelsPerUnit = frame.camera ? frame.camera->pixelsPerUnit() : 1.0f;
    frame.outputScale = std::min(static_cast<float>(outW) / static_cast<float>(screen.width),
                                 static_cast<float>(outH) / static_cast<float>(screen.height));
    drawing_.clear();
    const Affine world = Affine::ofCamera(frame.camera);
    for (auto& root : engine.scenes().roots())
        collect(*root, frame, world, {1, 1, 1});

    const SDL_Rect& whole = frame.screen;
    areas_.clear();
    if (redraw != Redraw::Whole) areas_ = changedAreas(drawn_, drawing_, whole);
    bool all = redraw == Redraw::Whole || (redraw == Redraw::WholeIfChanged && !areas_.empty()) ||
               (areas_.size() == 1 && SDL_RectEquals(&areas_[0], &whole));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (all) {
        areas_.assign(1, whole);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        drawQuads(whole);
    } else {
        for (const SDL_Rect& area : areas_) {
            SDL_RenderSetClipRect(renderer_, &area);
            SDL_RenderFillRect(renderer_, &area);
            drawQuads(area);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    std::swap(drawn_, drawing_);
    forgetUnused();
    return areas_;
}

void SceneRenderer::collect(const Node& node, const Frame& frame, const Affine& parent,
                            Vec3 parentScale) {
    if (!node.activeSelf()) return;
    const Affine toScreen = parent.child(node);
    const Vec3 scale = scaled(parentScale, node.localScale());
    float density =
        std::max(std::fabs(scale.x), std::fabs(scale.y)) * frame.pixelsPerUnit * frame.outputScale;
    if (density > 1e-4f) {
        const Placement at{node, toScreen, density};
        if (auto* image = node.getComponent<Image>()) {
            if (auto* player = node.getComponent<ClipPlayer>())
                addClip(at, *player, *image, frame);
            else
                addImage(at, *image, frame);
        }
        if (auto* text = node.getComponent<Text>()) addText(at, *text, frame);
    }
    for (auto& child : node.children())
        collect(*child, frame, toScreen, scale);
}

float SceneRenderer::textureDensity(QuadId id, float density) const {
    const Quad* last = drawn_.find(id);
    return !last || last->density == density ? density : quantizedDensity(density);
}

Quad SceneRenderer::place(Part part, const Placement& at, float x, float y, float hw, float hh,
                          Color color) const {
    Quad q;
    q.id = {&at.node, part};
    q.density = at.density;
    // Local corners, y up, in the order top left, top right, bottom right, bottom left.
    const float corners[4][2] = {
        {x - hw, y + hh}, {x + hw, y + hh}, {x + hw, y - hh}, {x - hw, y - hh}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color c = toSdl(color);
    for (int i = 0; i < 4; ++i) {
        Vec3 s = at.toScreen.point({corners[i][0], corners[i][1], 0});
        q.corners[i] = {{s.x, s.y}, c, {uv[i][0], uv[i][1]}};
    }
    q.bounds = boundsOf(q.corners, kSpill);
    return q;
}

void SceneRenderer::add(Quad q, const Kept& kept, const Frame& frame) {
    q.texture = kept.texture.get();
    q.content = kept.content;
    // An upright quad that shows its texture pixel for pixel is copied: exact wherever
    // it is clipped, and the cheapest way to draw.
    const SDL_FPoint* p[4] = {&q.corners[0].position, &q.corners[1].position,
                              &q.corners[2].position, &q.corners[3].position};
    bool upright = near(p[0]->y, p[1]->y) && near(p[2]->y, p[3]->y) && near(p[0]->x, p[3]->x) &&
                   near(p[1]->x, p[2]->x);
    float w = p[1]->x - p[0]->x, h = p[3]->y - p[0]->y;
    q.copied = frame.outputScale == 1 && upright &&
               std::fabs(w - static_cast<float>(kept.width)) <= 0.5f &&
               std::fabs(h - static_cast<float>(kept.height)) <= 0.5f;
    if (q.copied) {
        q.copyTo = {static_cast<int>(std::lround(p[0]->x)), static_cast<int>(std::lround(p[0]->y)),
                    kept.width, kept.height};
        q.bounds = q.copyTo;
    }
    drawing_.add(q);
}

void SceneRenderer::addImage(const Placement& at, const Image& image, const Frame& frame) {
    if (image.sprite.empty() || image.size.w <= 0 || image.size.h <= 0) return;
    float alpha = image.alpha * image.tint.a;
    if (alpha <= 0) return;
    float painted = std::min(textureDensity({&at.node, Part::Image}, at.density),
                             kMaxTextureSide / std::max(image.size.w, image.size.h));
    int w = pixelsFor(image.size.w, painted), h = pixelsFor(image.size.h, painted);
    Color color = image.tint;
    color.a = alpha;
    Quad quad = place(Part::Image, at, 0, 0, paddedHalf(image.size.w, w),
                      paddedHalf(image.size.h, h), color);
    // Sprites out of sight are not painted: a hidden dialog waits above the screen.
    if (!SDL_HasIntersection(&quad.bounds, &frame.screen)) return;
    std::string key = spriteKey(image.sprite, image.size, painted);
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        Kept kept;
        std::string sprite = image.sprite;
        Size size = image.size;
        bool known = true;
        kept.width = w + 2 * kPad;
        kept.height = h + 2 * kPad;
        kept.w = paddedHalf(image.size.w, w);
        kept.h = paddedHalf(image.size.h, h);
        kept.content = ++contents_;
        kept.texture = paintTexture(
            renderer_, kept.width, kept.height,
            artPainter([&](Canvas& c) { known = art::paintSprite(c, sprite, size); }, size, w, h));
        if (!known) {
            SDL_Log("no art for the sprite \"%s\"", sprite.c_str());
            kept.texture.reset();
        }
        it = sprites_.emplace(key, std::move(kept)).first;
    }
    it->second.lastUsed = draws_;
    if (it->second.texture) add(quad, it->second, frame);
}

void SceneRenderer::addClip(const Placement& at, const ClipPlayer& player, const Image& box,
                            const Frame& frame) {
    const Node& node = at.node;
    // A clip shows from its first play on, and keeps its last frame once it has ended.
    if (player.playsStarted() == 0 || !art::isClip(player.sequence())) return;
    if (box.size.w <= 0 || box.size.h <= 0) return;
    float painted = textureDensity({&node, Part::Image}, at.density);
    float pixels = box.size.w * box.size.h * painted * painted;
    if (pixels > kMaxClipPixels) painted *= std::sqrt(kMaxClipPixels / pixels);
    int w = pixelsFor(box.size.w, painted), h = pixelsFor(box.size.h, painted);
    ClipFrame& cf = clips_[&node];
    if (cf.node.lock().get() != &node || cf.kept.width != w + 2 * kPad ||
        cf.kept.height != h + 2 * kPad) {
        cf = ClipFrame{};
        cf.node = node.weak_from_this();
        cf.kept.width = w + 2 * kPad;
        cf.kept.height = h + 2 * kPad;
        cf.kept.w = paddedHalf(box.size.w, w);
        cf.kept.h = paddedHalf(box.size.h, h);
    }
    float progress = player.progress();
    std::string sequence = player.sequence();
    Size size = box.size;
    CairoPainter paint = artPainter(
        [&](Canvas& c) { art::paintClipFrame(c, sequence, size, progress); }, size, w, h);
    if (!cf.kept.texture) {
        cf.kept.texture = paintTexture(renderer_, cf.kept.width, cf.kept.height, paint);
        cf.kept.content = ++contents_;
    } else if (cf.progress != progress || cf.sequence != sequence) {
        repaintTexture(cf.kept.texture.get(), cf.kept.width, cf.kept.height, paint);
        cf.kept.content = ++contents_;
    }
    cf.progress = progress;
    cf.sequence = sequence;
    if (!cf.kept.texture) return;
    Color color = box.tint;
    color.a = box.alpha * box.tint.a;
    add(place(Part::Image, at, 0, 0, cf.kept.w, cf.kept.h, color), cf.kept, frame);
}

void SceneRenderer::addText(const Placement& at, const Text& text, const Frame& frame) {
    if (text.text.empty() || text.color.a <= 0) return;
    float painted = textureDensity({&at.node, Part::Text}, at.density);
    int pixelSize = static_cast<int>(std::lround(text.fontSize * painted));
    if (pixelSize < 1) return;
    int wrap = text.size.w > 0 ? static_cast<int>(std::lround(text.size.w * painted)) : 0;
    std::string key = text.text + '|' + std::to_string(pixelSize) + (text.bold ? "b" : "") + '|' +
                      std::to_string(wrap) + '|' + std::to_string(static_cast<int>(text.align));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Kept kept;
        if (TTF_Font* font = fonts_.get(pixelSize, text.bold)) {
            kept.texture =
                renderText(renderer_, font, text.text, text.align, wrap, kept.width, kept.height);
            kept.content = ++contents_;
        }
        it = texts_.emplace(key, std::move(kept)).first;
    }
    Kept& kept = it->second;
    kept.lastUsed = draws_;
    if (!kept.texture) return;
    // The same texture serves every density that rounds to its pixel size.
    kept.w = static_cast<float>(kept.width) / painted / 2;
    kept.h = static_cast<float>(kept.height) / painted / 2;
    float x = 0;
    if (text.size.w > 0 && text.align == TextAlign::Left) x = kept.w - text.size.w / 2;
    if (text.size.w > 0 && text.align == TextAlign::Right) x = text.size.w / 2 - kept.w;
    add(place(Part::Text, at, x, 0, kept.w, kept.h, text.color), kept, frame);
}

void SceneRenderer::drawTurned(const Quad& q) {
    // A rectangle turned about its centre (or only scaled) is a copy that SDL turns as a
    // whole, faster than its rasterizer; anything else, such as a card half flipped
    // while turned, is a mesh. A copy takes its colour from the texture's modulation,
    // a mesh from its corners: texts are white until tinted, so each needs its own.
    const SDL_FPoint &a = q.corners[0].position, &b = q.corners[1].position,
                     &c = q.corners[2].position, &d = q.corners[3].position;
    SDL_FPoint across{b.x - a.x, b.y - a.y}, down{d.x - a.x, d.y - a.y};
    float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    bool rectangle = w > 0.5f && h > 0.5f &&
                     std::fabs(across.x * down.x + across.y * down.y) < 1e-3f * w * h &&
                     across.x * down.y - across.y * down.x > 0;
    if (!rectangle) {
        modulate(q.texture, {255, 255, 255, 255});
        drawMesh(q);
        return;
    }
    modulate(q.texture, q.corners[0].color);
    SDL_FRect rect{(a.x + c.x - w) / 2, (a.y + c.y - h) / 2, w, h};
    double degrees = std::atan2(across.y, across.x) * 180 / M_PI;
    if (std::fabs(degrees) < 0.01) {
        SDL_RenderCopyF(renderer_, q.texture, nullptr, &rect);
        return;
    }
    // Turned smoothly, a texture takes twice as long.
    int texW = 0, texH = 0;
    SDL_QueryTexture(q.texture, nullptr, nullptr, &texW, &texH);
    long pixels = static_cast<long>(texW) * texH;
    bool smooth = pixels >= kSmoothTurnLeast && pixels <= kSmoothTurnMost;
    if (!smooth) SDL_SetTextureScaleMode(q.texture, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(renderer_, q.texture, nullptr, &rect, degrees, nullptr, SDL_FLIP_NONE);
    if (!smooth) SDL_SetTextureScaleMode(q.texture, SDL_ScaleModeLinear);
}

void SceneRenderer::drawMesh(const Quad& q) {
    // SDL's software rasterizer overflows on large textured triangles and then reads
    // outside the texture: it gets a mesh of small ones.
    int texW = 0, texH = 0;
    SDL_QueryTexture(q.texture, nullptr, nullptr, &texW, &texH);
    float side = std::max({static_cast<float>(q.bounds.w), static_cast<float>(q.bounds.h),
                           static_cast<float>(texW), static_cast<float>(texH)});
    int n = std::max(1, static_cast<int>(std::ceil(side / kMeshCell)));
    mesh_.clear();
    indices_.clear();
    const SDL_FPoint& o = q.corners[0].position;
    SDL_FPoint across{q.corners[1].position.x - o.x, q.corners[1].position.y - o.y};
    SDL_FPoint down{q.corners[3].position.x - o.x, q.corners[3].position.y - o.y};
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            mesh_.push_back({{o.x + across.x * u + down.x * v, o.y + across.y * u + down.y * v},
                             q.corners[0].color,
                             {u, v}});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            indices_.insert(indices_.end(), {a, b, c, a, c, d});
        }
    SDL_RenderGeometry(renderer_, q.texture, mesh_.data(), static_cast<int>(mesh_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::drawQuads(const SDL_Rect& area) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (const Quad& q : drawing_.quads()) {
        if (!SDL_HasIntersection(&q.bounds, &area)) continue;
        if (q.copied) {
            modulate(q.texture, q.corners[0].color);
            SDL_RenderCopy(renderer_, q.texture, nullptr, &q.copyTo);
        } else if (meshes_) {
            drawTurned(q);
        } else {
            modulate(q.texture, {255, 255, 255, 255});
            SDL_RenderGeometry(renderer_, q.texture, q.corners, 4, kIndices, 6);
        }
    }
}

void SceneRenderer::forgetUnused() {
    if (draws_ % kTextKeepFrames != 0) return;
    std::erase_if(texts_,
                  [&](auto& entry) { return draws_ - entry.second.lastUsed > kTextKeepFrames; });
    std::erase_if(sprites_,
                  [&](auto& entry) { return draws_ - entry.second.lastUsed > kSpriteKeepFrames; });
    std::erase_if(clips_, [](auto& entry) { return entry.second.node.expired(); });
}

} // namespace engine::sdl
