#include "platform/sdl/scene_renderer.h"

#include "art/art.h"
#include "platform/clip_player.h"
#include "platform/sdl/cairo_canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kMaxClipPixels = 1.5e6f;
/// Texts not drawn for this many frames are let go.
constexpr long kTextKeepFrames = 120;

/// Pixel densities come in steps of an eighth of an octave, so that a node being
/// scaled by a tween reuses a few textures rather than painting one per frame.
float quantizedDensity(float density) {
    return std::exp2(std::ceil(std::log2(density) * 8) / 8);
}

std::string spriteKey(const std::string& sprite, Size size, float density) {
    return sprite + '|' + std::to_string(size.w) + 'x' + std::to_string(size.h) + '@' +
           std::to_string(density);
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

/// Half the size of the quad that shows a texture of w x h pixels plus its border.
float paddedHalf(float logical, int pixels) {
    return logical / 2 * static_cast<float>(pixels + 2 * kPad) / static_cast<float>(pixels);
}

} // namespace

struct SceneRenderer::Frame {
    const Camera* camera;
    float pixelsPerUnit; ///< screen points per world unit
    float outputScale;   ///< output pixels per screen point
};

void SceneRenderer::draw(Engine& engine) {
    ++draws_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Screen& screen = engine.screen();
    Frame frame;
    frame.camera = engine.mainCamera();
    frame.pixelsPerUnit = frame.camera ? frame.camera->pixelsPerUnit() : 1.0f;
    frame.outputScale = std::min(static_cast<float>(outW) / static_cast<float>(screen.width),
                                 static_cast<float>(outH) / static_cast<float>(screen.height));
    for (auto& root : engine.scenes().roots())
        drawNode(*root, frame);
    forgetUnused();
}

void SceneRenderer::drawNode(const Node& node, const Frame& frame) {
    if (!node.activeSelf()) return;
    Vec3 scale = node.lossyScale();
    float density =
        std::max(std::fabs(scale.x), std::fabs(scale.y)) * frame.pixelsPerUnit * frame.outputScale;
    if (density > 1e-4f) {
        density = quantizedDensity(density);
        auto* image = node.getComponent<Image>();
        auto* player = node.getComponent<ClipPlayer>();
        if (player && image)
            drawClip(node, *player, *image, frame, density);
        else if (image)
            drawImage(node, *image, frame, density);
        if (auto* text = node.getComponent<Text>()) drawText(node, *text, frame, density);
    }
    for (auto& child : node.children())
        drawNode(*child, frame);
}

void SceneRenderer::drawQuad(SDL_Texture* texture, const Node& node, const Frame& frame, float x,
                             float y, float hw, float hh, Color color) {
    // Local corners, y up, in the order top left, top right, bottom right, bottom left.
    const float corners[4][2] = {
        {x - hw, y + hh}, {x + hw, y + hh}, {x + hw, y - hh}, {x - hw, y - hh}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color c = toSdl(color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 world = node.transformPoint({corners[i][0], corners[i][1], 0});
        Vec3 s = frame.camera ? frame.camera->worldToScreenPoint(world) : world;
        v[i] = {{s.x, s.y}, c, {uv[i][0], uv[i][1]}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void SceneRenderer::drawImage(const Node& node, const Image& image, const Frame& frame,
                              float density) {
    if (image.sprite.empty() || image.size.w <= 0 || image.size.h <= 0) return;
    float alpha = image.alpha * image.tint.a;
    if (alpha <= 0) return;
    density = std::min(density, kMaxTextureSide / std::max(image.size.w, image.size.h));
    std::string key = spriteKey(image.sprite, image.size, density);
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        int w = std::max(1, static_cast<int>(std::ceil(image.size.w * density)));
        int h = std::max(1, static_cast<int>(std::ceil(image.size.h * density)));
        Kept kept;
        std::string sprite = image.sprite;
        Size size = image.size;
        bool known = true;
        kept.w = paddedHalf(image.size.w, w);
        kept.h = paddedHalf(image.size.h, h);
        kept.texture = paintTexture(
            renderer_, w + 2 * kPad, h + 2 * kPad,
            artPainter([&](Canvas& c) { known = art::paintSprite(c, sprite, size); }, size, w, h));
        if (!known) {
            SDL_Log("no art for the sprite \"%s\"", sprite.c_str());
            kept.texture.reset();
        }
        it = sprites_.emplace(key, std::move(kept)).first;
    }
    if (!it->second.texture) return;
    Color color = image.tint;
    color.a = alpha;
    drawQuad(it->second.texture.get(), node, frame, 0, 0, image.size.w / 2, image.size.h / 2,
             color);
}

void SceneRenderer::drawClip(const Node& node, const ClipPlayer& player, const Image& box,
                             const Frame& frame, float density) {
    // A clip shows from its first play on, and keeps its last frame once it has ended.
    if (player.playsStarted() == 0 || !art::isClip(player.sequence())) return;
    if (box.size.w <= 0 || box.size.h <= 0) return;
    float pixels = box.size.w * box.size.h * density * density;
    if (pixels > kMaxClipPixels) density *= std::sqrt(kMaxClipPixels / pixels);
    int w = std::max(1, static_cast<int>(std::ceil(box.size.w * density)));
    int h = std::max(1, static_cast<int>(std::ceil(box.size.h * density)));
    ClipFrame& cf = clips_[&node];
    if (cf.node.lock().get() != &node || cf.width != w || cf.height != h) {
        cf = ClipFrame{};
        cf.node = node.weak_from_this();
        cf.width = w;
        cf.height = h;
    }
    float progress = player.progress();
    std::string sequence = player.sequence();
    Size size = box.size;
    CairoPainter paint = artPainter(
        [&](Canvas& c) { art::paintClipFrame(c, sequence, size, progress); }, size, w, h);
    if (!cf.texture) {
        cf.texture = paintTexture(renderer_, w + 2 * kPad, h + 2 * kPad, paint);
    } else if (cf.progress != progress || cf.sequence != sequence) {
        repaintTexture(cf.texture.get(), w + 2 * kPad, h + 2 * kPad, paint);
    }
    cf.progress = progress;
    cf.sequence = sequence;
    if (!cf.texture) return;
    Color color = box.tint;
    color.a = box.alpha * box.tint.a;
    drawQuad(cf.texture.get(), node, frame, 0, 0, paddedHalf(box.size.w, w),
             paddedHalf(box.size.h, h), color);
}

void SceneRenderer::drawText(const Node& node, const Text& text, const Frame& frame,
                             float density) {
    if (text.text.empty() || text.color.a <= 0) return;
    int pixelSize = static_cast<int>(std::lround(text.fontSize * density));
    if (pixelSize < 1) return;
    int wrap = text.size.w > 0 ? static_cast<int>(std::lround(text.size.w * density)) : 0;
    std::string key = text.text + '|' + std::to_string(pixelSize) + (text.bold ? "b" : "") + '|' +
                      std::to_string(wrap) + '|' + std::to_string(static_cast<int>(text.align));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Kept kept;
        if (TTF_Font* font = fonts_.get(pixelSize, text.bold)) {
            TTF_SetFontWrappedAlign(font, text.align == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                          : text.align == TextAlign::Right
                                              ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
            // White, so that the label's colour (and its tweens) can tint the same texture.
            SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
                font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
            if (surface) {
                kept.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
                kept.w = static_cast<float>(surface->w) / density / 2;
                kept.h = static_cast<float>(surface->h) / density / 2;
                SDL_FreeSurface(surface);
                if (kept.texture) {
                    SDL_SetTextureBlendMode(kept.texture.get(), SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(kept.texture.get(), SDL_ScaleModeLinear);
                }
            }
        }
        it = texts_.emplace(key, std::move(kept)).first;
    }
    Kept& kept = it->second;
    kept.lastUsed = draws_;
    if (!kept.texture) return;
    float x = 0;
    if (text.size.w > 0 && text.align == TextAlign::Left) x = kept.w - text.size.w / 2;
    if (text.size.w > 0 && text.align == TextAlign::Right) x = text.size.w / 2 - kept.w;
    drawQuad(kept.texture.get(), node, frame, x, 0, kept.w, kept.h, text.color);
}

void SceneRenderer::forgetUnused() {
    if (draws_ % kTextKeepFrames != 0) return;
    std::erase_if(texts_,
                  [&](auto& entry) { return draws_ - entry.second.lastUsed > kTextKeepFrames; });
    std::erase_if(clips_, [](auto& entry) { return entry.second.node.expired(); });
}

} // namespace engine::sdl
