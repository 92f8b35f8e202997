#include "platform/scene_view.h"

#include "platform/clip_player.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kMaxClipPixels = 1.5e6f;
/// Texts and sprites not drawn for this many frames are let go.
constexpr long kTextKeepFrames = 120;
constexpr long kSpriteKeepFrames = 600;
/// Screen points by which a quad drawn through a rasterizer may spill over its corners.
constexpr int kSpill = 1;
/// Corners closer than this (in screen points) count as lined up.
constexpr float kAligned = 0.01f;
/// A sprite painted band by band is painted this many pixels at a time: the table's felt
/// in six bands on a phone.
constexpr long kBandPixels = 600'000;
/// Textures of the art have a transparent border of this many pixels: filtered, it
/// smooths the edges of a turned card.
constexpr int kPad = 1;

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

Rgba8 toRgba8(Color c) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// The pixels that cover `logical` units at `density`, at least one.
int pixelsFor(float logical, float density) {
    return std::max(1, static_cast<int>(std::lround(logical * density)));
}

/// Half the size of the quad that shows a texture of w x h pixels plus its border.
float paddedHalf(float logical, int pixels) {
    return logical / 2 * static_cast<float>(pixels + 2 * kPad) / static_cast<float>(pixels);
}

bool near(float a, float b) {
    return std::fabs(a - b) <= kAligned;
}

/// The screen points that the corners span, widened by `spill`.
PixelRect boundsOf(const ScreenPoint (&p)[4], int spill) {
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (const ScreenPoint& c : p) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    int left = static_cast<int>(std::floor(x0)) - spill;
    int top = static_cast<int>(std::floor(y0)) - spill;
    return {left, top, static_cast<int>(std::ceil(x1)) + spill - left,
            static_cast<int>(std::ceil(y1)) + spill - top};
}

/// Where an upright quad that shows a texture of width x height pixels pixel for pixel is
/// copied to; none when it is turned or scaled.
std::optional<PixelRect> copyPlace(const ScreenPoint (&p)[4], int width, int height,
                                   float outputScale) {
    bool upright = near(p[0].y, p[1].y) && near(p[2].y, p[3].y) && near(p[0].x, p[3].x) &&
                   near(p[1].x, p[2].x);
    float w = p[1].x - p[0].x, h = p[3].y - p[0].y;
    if (outputScale != 1 || !upright || std::fabs(w - static_cast<float>(width)) > 0.5f ||
        std::fabs(h - static_cast<float>(height)) > 0.5f)
        return std::nullopt;
    return PixelRect{static_cast<int>(std::lround(p[0].x)), static_cast<int>(std::lround(p[0].y)),
                     width, height};
}

/// The pixels of a painting of width x height that the screen shows, when it is larger
/// than the screen (a backdrop wider than the window), copied pixel for pixel, and the
/// screen shows at most three quarters of it (else the copy is not worth its time).
std::optional<PixelRect> shownPart(const Quad& q, int width, int height, const PixelRect& screen,
                                   float outputScale) {
    if (width <= screen.w && height <= screen.h) return std::nullopt;
    std::optional<PixelRect> to = copyPlace(q.corners, width, height, outputScale);
    std::optional<PixelRect> shown = to ? to->intersection(screen) : std::nullopt;
    if (!shown || shown->area() * 4 > to->area() * 3) return std::nullopt;
    return PixelRect{shown->x - to->x, shown->y - to->y, shown->w, shown->h};
}

/// Half the size of a box centred on a text's node that holds the text however it is
/// rendered: lines no wider than its box or its longest word (or line, without a box),
/// every glyph at most an em and a half wide and tall, a line for each word.
Size textBound(const Text& text) {
    std::size_t longest = 0, breaks = 1, run = 0;
    const bool boxed = text.size.w > 0;
    for (char c : text.text) {
        bool ends = c == '\n' || (boxed && c == ' ');
        breaks += ends ? 1 : 0;
        run = ends ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    const float em = 1.5f * text.fontSize;
    return {text.size.w / 2 + em * static_cast<float>(longest),
            em * static_cast<float>(breaks) / 2};
}

/// The screen points that a round painting's quad may touch, however it is turned: the
/// square about its centre as wide as the quad's longer side.
PixelRect roundBounds(const Quad& q) {
    const ScreenPoint* p = q.corners;
    float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    float half = std::max(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y),
                          std::hypot(p[3].x - p[0].x, p[3].y - p[0].y)) /
                 2;
    const ScreenPoint square[4] = {{cx - half, cy - half},
                                   {cx + half, cy - half},
                                   {cx + half, cy + half},
                                   {cx - half, cy + half}};
    return boundsOf(square, kSpill);
}

} // namespace

/// An affine map of 3D points, here from a node's own frame to the screen.
struct SceneView::Affine {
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

struct SceneView::Frame {
    PixelRect screen;    ///< the whole frame, in screen points
    float pixelsPerUnit; ///< screen points per world unit
    float outputScale;   ///< output pixels per screen point
};

SceneView::Frame SceneView::frameFor(const Engine& engine, const Camera* camera, int outputWidth,
                                     int outputHeight) {
    const Screen& screen = engine.screen();
    Frame frame;
    frame.screen = {0, 0, screen.width, screen.height};
    frame.outputScale =
        std::min(static_cast<float>(outputWidth) / static_cast<float>(screen.width),
                 static_cast<float>(outputHeight) / static_cast<float>(screen.height));
    frame.pixelsPerUnit = camera ? camera->pixelsPerUnit() : 1.0f;
    return frame;
}

const std::vector<PixelRect>& SceneView::update(Engine& engine, int outputWidth, int outputHeight,
                                                Redraw redraw) {
    ++draws_;
    const Camera* camera = engine.mainCamera();
    const Frame frame = frameFor(engine, camera, outputWidth, outputHeight);
    drawing_.clear();
    const Affine world = Affine::ofCamera(camera);
    for (auto& root : engine.scenes().roots())
        collect(*root, frame, world, {1, 1, 1});

    const PixelRect& all = frame.screen;
    areas_.clear();
    if (redraw != Redraw::Whole) areas_ = changedAreas(drawn_, drawing_, all);
    whole_ = redraw == Redraw::Whole || (redraw == Redraw::WholeIfChanged && !areas_.empty()) ||
             (areas_.size() == 1 && areas_[0] == all);
    if (whole_) areas_.assign(1, all);
    std::swap(drawn_, drawing_);
    forgetUnused();
    return areas_;
}

bool SceneView::paintAhead(const Engine& engine, const std::vector<std::shared_ptr<Node>>& roots,
                           int outputWidth, int outputHeight, PaintingLimit& limit) {
    const Camera* camera = nullptr;
    for (auto& root : roots)
        if (!camera) camera = root->getComponent<Camera>();
    const Frame frame = frameFor(engine, camera, outputWidth, outputHeight);
    limit_ = &limit;
    complete_ = true;
    const Affine world = Affine::ofCamera(camera);
    for (auto& root : roots)
        collect(*root, frame, world, {1, 1, 1});
    limit_ = nullptr;
    drawing_.clear(); // its quads are not drawn
    return complete_;
}

void SceneView::collect(const Node& node, const Frame& frame, const Affine& parent,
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

float SceneView::textureDensity(QuadId id, float density) const {
    const Quad* last = drawn_.find(id);
    return !last || last->density == density ? density : quantizedDensity(density);
}

float SceneView::spriteDensity(const Placement& at, const Image& image) const {
    QuadId id{&at.node, Part::Image};
    float most = kMaxTextureSide / std::max(image.size.w, image.size.h);
    float density = std::min(textureDensity(id, at.density), most);
    // A sprite that comes into sight after the first frame at a density whose pixels the
    // backend does not keep shows that frame at the rounder density: one that grows in (a
    // button popping up) first shows at a size no other start meets, and would be painted
    // afresh at every start. One at rest takes its own density from the next frame on.
    if (draws_ <= 1 || drawn_.find(id)) return density;
    std::string key = spriteKey(image.sprite, image.size, density);
    if (!sprites_.contains(key) && !maker_.keeps(key))
        density = std::min(quantizedDensity(at.density), most);
    return density;
}

Quad SceneView::place(Part part, const Placement& at, float x, float y, float hw, float hh,
                      Color color) const {
    Quad q;
    q.id = {&at.node, part};
    q.density = at.density;
    q.color = toRgba8(color);
    // Local corners, y up, in the order top left, top right, bottom right, bottom left.
    const float corners[4][2] = {
        {x - hw, y + hh}, {x + hw, y + hh}, {x + hw, y - hh}, {x - hw, y - hh}};
    for (int i = 0; i < 4; ++i) {
        Vec3 s = at.toScreen.point({corners[i][0], corners[i][1], 0});
        q.corners[i] = {s.x, s.y};
    }
    q.bounds = boundsOf(q.corners, kSpill);
    return q;
}

void SceneView::add(Quad q, const Kept& kept, const Frame& frame) {
    q.texture = kept.texture.get();
    q.content = kept.content;
    // An upright quad that shows its texture pixel for pixel is copied: exact wherever
    // it is clipped, and the cheapest way to draw.
    if (std::optional<PixelRect> to =
            copyPlace(q.corners, kept.width, kept.height, frame.outputScale)) {
        q.copied = true;
        q.copyTo = *to;
        if (kept.part)
            q.copyTo = {to->x + kept.part->x, to->y + kept.part->y, kept.part->w, kept.part->h};
        q.bounds = q.copyTo;
    }
    drawing_.add(q);
}

TexturePainting SceneView::artPainting(std::function<void(Canvas&)> paint, Size size, int w,
                                       int h) const {
    return [=](Canvas& canvas) {
        canvas.translate(kPad, kPad);
        canvas.scale(static_cast<float>(w) / size.w, static_cast<float>(h) / size.h);
        paint(canvas);
    };
}

void SceneView::addImage(const Placement& at, const Image& image, const Frame& frame) {
    if (image.sprite.empty() || image.size.w <= 0 || image.size.h <= 0) return;
    float alpha = image.alpha * image.tint.a;
    if (alpha <= 0) return;
    float painted = spriteDensity(at, image);
    int w = pixelsFor(image.size.w, painted), h = pixelsFor(image.size.h, painted);
    Color color = image.tint;
    color.a = alpha;
    Quad quad = place(Part::Image, at, 0, 0, paddedHalf(image.size.w, w),
                      paddedHalf(image.size.h, h), color);
    if (art_.isRound && art_.isRound(image.sprite)) {
        quad.round = true;
        quad.bounds = roundBounds(quad);
    }
    // Sprites out of sight are not painted: a hidden dialog waits above the screen.
    if (!quad.bounds.intersects(frame.screen)) return;
    std::string key = spriteKey(image.sprite, image.size, painted);
    // A sprite larger than the screen keeps only the pixels that the screen shows.
    std::optional<PixelRect> part =
        shownPart(quad, w + 2 * kPad, h + 2 * kPad, frame.screen, frame.outputScale);
    std::string keptKey = key;
    if (part) keptKey.append(reinterpret_cast<const char*>(&*part), sizeof *part);
    auto it = sprites_.find(keptKey);
    if (it == sprites_.end()) {
        Kept kept;
        kept.width = w + 2 * kPad;
        kept.height = h + 2 * kPad;
        if (!mayPaint(static_cast<long>(kept.width) * kept.height)) return;
        kept.w = paddedHalf(image.size.w, w);
        kept.h = paddedHalf(image.size.h, h);
        kept.content = ++contents_;
        it = sprites_.emplace(keptKey, std::move(kept)).first;
    }
    Kept& kept = it->second;
    kept.lastUsed = draws_;
    if (kept.rowsPainted < kept.height && !paintSprite(kept, key, part, image, w, h)) return;
    if (kept.texture) add(quad, kept, frame);
}

bool SceneView::paintSprite(Kept& kept, const std::string& key,
                            const std::optional<PixelRect>& part, const Image& image, int w,
                            int h) {
    bool known = true;
    TexturePainting painting =
        artPainting([&](Canvas& c) { known = art_.paintSprite(c, image.sprite, image.size); },
                    image.size, w, h);
    if (!kept.texture) {
        // Under a limit, a backend that can paints it band by band.
        if (limit_) kept.texture = maker_.blankSprite(kept.width, kept.height);
        if (!kept.texture) {
            kept.texture =
                part ? maker_.paintSpritePart(key, kept.width, kept.height, *part, painting)
                     : maker_.paintSprite(key, kept.width, kept.height, painting);
            // A backend that does not keep parts gives the whole painting.
            if (part && kept.texture &&
                (kept.texture->width != kept.width || kept.texture->height != kept.height))
                kept.part = part;
            kept.rowsPainted = kept.height;
        }
    }
    const int band = std::max(1, static_cast<int>(kBandPixels / kept.width));
    while (known && kept.texture && kept.rowsPainted < kept.height) {
        if (!mayPaint(static_cast<long>(band) * kept.width)) return false;
        int bottom = std::min(kept.height, kept.rowsPainted + band);
        maker_.paintBand(*kept.texture, painting, kept.rowsPainted, bottom);
        kept.rowsPainted = bottom;
    }
    if (!known) {
        std::fprintf(stderr, "pyramid: no art for the sprite \"%s\"\n", image.sprite.c_str());
        kept.texture.reset();
        kept.rowsPainted = kept.height;
    }
    return true;
}

bool SceneView::mayPaint(long pixels) {
    if (!limit_ || limit_->allows(pixels)) return true;
    complete_ = false;
    return false;
}

void SceneView::addClip(const Placement& at, const ClipPlayer& player, const Image& box,
                        const Frame& frame) {
    const Node& node = at.node;
    // A clip shows from its first play on, and keeps its last frame once it has ended.
    if (player.playsStarted() == 0 || !art_.isClip(player.sequence())) return;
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
    TexturePainting paint = artPainting(
        [&](Canvas& c) { art_.paintClipFrame(c, sequence, size, progress); }, size, w, h);
    if (!cf.kept.texture) {
        cf.kept.texture = maker_.paint(cf.kept.width, cf.kept.height, paint);
        cf.kept.content = ++contents_;
    } else if (cf.progress != progress || cf.sequence != sequence) {
        maker_.repaint(*cf.kept.texture, paint);
        cf.kept.content = ++contents_;
    }
    cf.progress = progress;
    cf.sequence = sequence;
    if (!cf.kept.texture) return;
    Color color = box.tint;
    color.a = box.alpha * box.tint.a;
    add(place(Part::Image, at, 0, 0, cf.kept.w, cf.kept.h, color), cf.kept, frame);
}

void SceneView::addText(const Placement& at, const Text& text, const Frame& frame) {
    if (text.text.empty() || text.color.a <= 0) return;
    // Texts out of sight are not rendered: a hidden dialog's wait above the screen.
    Size most = textBound(text);
    if (!place(Part::Text, at, 0, 0, most.w, most.h, text.color).bounds.intersects(frame.screen))
        return;
    float painted = textureDensity({&at.node, Part::Text}, at.density);
    int pixelSize = static_cast<int>(std::lround(text.fontSize * painted));
    if (pixelSize < 1) return;
    int wrap = text.size.w > 0 ? static_cast<int>(std::lround(text.size.w * painted)) : 0;
    std::string key = text.text + '|' + std::to_string(pixelSize) + (text.bold ? "b" : "") + '|' +
                      std::to_string(wrap) + '|' + std::to_string(static_cast<int>(text.align));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (!mayPaint(static_cast<long>(text.text.size()) * pixelSize * pixelSize / 2)) return;
        Kept kept;
        kept.texture = maker_.text(text.text, pixelSize, text.bold, text.align, wrap);
        if (kept.texture) {
            kept.width = kept.texture->width;
            kept.height = kept.texture->height;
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

void SceneView::forgetUnused() {
    if (draws_ % kTextKeepFrames != 0) return;
    std::erase_if(texts_,
                  [&](auto& entry) { return draws_ - entry.second.lastUsed > kTextKeepFrames; });
    std::erase_if(sprites_,
                  [&](auto& entry) { return draws_ - entry.second.lastUsed > kSpriteKeepFrames; });
    std::erase_if(clips_, [](auto& entry) { return entry.second.node.expired(); });
}

} // namespace engine
