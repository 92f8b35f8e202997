#include "platform/sdl/scene_renderer.h"

#include "platform/sdl/turned_copy.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

/// The largest triangles, in screen points and texture pixels, that SDL's software
/// rasterizer draws right.
constexpr float kMeshCell = 64;
/// Textures of this many pixels are filtered when turned: a card's face and back, whose
/// edges show against the felt, but neither the small prints on a card nor a large
/// painting, nor the title's turning rays at any size.
constexpr long kSmoothTurnLeast = 110 * 110;
constexpr long kSmoothTurnMost = 512 * 512;

struct SdlTexture final : Texture {
    TexturePtr sdl;
};

SDL_Texture* sdlTexture(const Quad& q) {
    return static_cast<const SdlTexture*>(q.texture)->sdl.get();
}

OwnedTexture wrap(TexturePtr texture, int width, int height) {
    if (!texture) return nullptr;
    auto kept = std::make_unique<SdlTexture>();
    kept->sdl = std::move(texture);
    kept->width = width;
    kept->height = height;
    return kept;
}

SDL_Color toSdl(Rgba8 c) {
    return {c.r, c.g, c.b, c.a};
}

SDL_Rect toSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

/// The quad's corners as SDL vertices, the texture spanning them.
void verticesOf(const Quad& q, SDL_Color color, SDL_Vertex (&v)[4]) {
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        v[i] = {{q.corners[i].x, q.corners[i].y}, color, {uv[i][0], uv[i][1]}};
}

/// Tints a texture for the copies that follow.
void modulate(SDL_Texture* texture, SDL_Color c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

} // namespace

bool SceneRenderer::paintInto(uint8_t* pixels, int pitch, int width, int height,
                              const TexturePainting& painting) {
    Painter* painter = painter_.get();
    return painter && painter->paintPixels(pixels, pitch, width, height, painting);
}

OwnedTexture SceneRenderer::paint(int width, int height, const TexturePainting& painting) {
    return wrap(fillTexture(renderer_, width, height,
                            [&](uint8_t* pixels, int pitch) {
                                return paintInto(pixels, pitch, width, height, painting);
                            }),
                width, height);
}

bool SceneRenderer::caching() const {
    return cache_ && time_ < kCachedSeconds;
}

bool SceneRenderer::fillSprite(const std::string& key, int width, int height, uint8_t* pixels,
                               int pitch, const TexturePainting& painting) {
    if (cache_ && cache_->read(key, width, height, pixels, pitch)) return true;
    if (!paintInto(pixels, pitch, width, height, painting)) return false;
    if (caching()) cache_->add(key, width, height, pixels, pitch);
    return true;
}

OwnedTexture SceneRenderer::paintSprite(const std::string& key, int width, int height,
                                        const TexturePainting& painting) {
    return wrap(fillTexture(renderer_, width, height,
                            [&](uint8_t* pixels, int pitch) {
                                return fillSprite(key, width, height, pixels, pitch, painting);
                            }),
                width, height);
}

OwnedTexture SceneRenderer::paintSpritePart(const std::string& key, int width, int height,
                                            const PixelRect& part,
                                            const TexturePainting& painting) {
    if (cache_ && cache_->sizeOf(key)) {
        TexturePtr kept = fillTexture(renderer_, part.w, part.h, [&](uint8_t* pixels, int pitch) {
            return cache_->readPart(key, width, height, part.x, part.y, part.w, part.h, pixels,
                                    pitch);
        });
        if (kept) return wrap(std::move(kept), part.w, part.h);
    }
    // The whole painting goes into pixels mapped for it alone, given back to the system
    // once its part is copied (a large block from the heap may stay resident after it).
    ScratchPixels whole(width, height);
    if (!whole.data() || !fillSprite(key, width, height, whole.data(), whole.pitch(), painting))
        return nullptr;
    return wrap(fillTexture(renderer_, part.w, part.h,
                            [&](uint8_t* pixels, int pitch) {
                                copyPixels(whole.at(part.x, part.y), whole.pitch(), pixels, pitch,
                                           part.w, part.h);
                                return true;
                            }),
                part.w, part.h);
}

void SceneRenderer::repaint(Texture& texture, const TexturePainting& painting) {
    refillTexture(static_cast<SdlTexture&>(texture).sdl.get(), [&](uint8_t* pixels, int pitch) {
        return paintInto(pixels, pitch, texture.width, texture.height, painting);
    });
}

OwnedTexture SceneRenderer::text(const std::string& text, int pixelSize, bool bold, TextAlign align,
                                 int boxWidth) {
    // A label of the start comes from the cache as a sprite does: no font to open.
    std::string key = "text " + std::to_string(pixelSize) + (bold ? "b " : " ") +
                      std::to_string(static_cast<int>(align)) + " " + std::to_string(boxWidth) +
                      " " + text;
    if (auto size = cache_ ? cache_->sizeOf(key) : std::nullopt) {
        auto [w, h] = *size;
        TexturePtr kept = fillTexture(renderer_, w, h, [&](uint8_t* pixels, int pitch) {
            return cache_->read(key, w, h, pixels, pitch);
        });
        if (kept) return wrap(std::move(kept), w, h);
    }
    Painter* painter = painter_.get();
    SurfacePtr pixels = painter ? painter->text(text, pixelSize, bold, align, boxWidth) : nullptr;
    if (!pixels) return nullptr;
    if (caching() && pixels->format->format == SDL_PIXELFORMAT_ARGB8888)
        cache_->add(key, pixels->w, pixels->h, static_cast<const uint8_t*>(pixels->pixels),
                    pixels->pitch);
    return wrap(textTexture(renderer_, pixels.get()), pixels->w, pixels->h);
}

const std::vector<SDL_Rect>& SceneRenderer::draw(Engine& engine, Redraw redraw) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    time_ = engine.time();
    const std::vector<PixelRect>& areas = view_.update(engine, outW, outH, redraw);
    areas_.clear();
    for (const PixelRect& area : areas)
        areas_.push_back(toSdl(area));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (view_.whole()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        drawQuads(areas_[0]);
    } else {
        for (const SDL_Rect& area : areas_) {
            SDL_RenderSetClipRect(renderer_, &area);
            SDL_RenderFillRect(renderer_, &area);
            drawQuads(area);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    return areas_;
}

bool SceneRenderer::turnIntoWindow(const Quad& q, SDL_Texture* texture, const SDL_Rect& area) {
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0 || !window) return false;
    SDL_Surface* target = SDL_GetWindowSurface(window);
    // The software renderer's streaming textures lock onto their own pixels, which can
    // then be read.
    void* pixels = nullptr;
    int pitch = 0, texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    if (!target || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_); // what lies under it is drawn first
    const ScreenPoint &a = q.corners[0], &b = q.corners[1], &c = q.corners[2], &d = q.corners[3];
    TurnedPlace place{{(a.x + c.x) / 2, (a.y + c.y) / 2},
                      {b.x - a.x, b.y - a.y},
                      {d.x - a.x, d.y - a.y},
                      toSdl(q.color)};
    bool drawn = copyTurned(target, area, {pixels, pitch, texW, texH}, place);
    SDL_UnlockTexture(texture);
    return drawn;
}

void SceneRenderer::drawTurned(const Quad& q, SDL_Texture* texture, const SDL_Rect& area) {
    // A rectangle turned about its centre (or only scaled) is a copy that SDL turns as a
    // whole, faster than its rasterizer; anything else, such as a card half flipped
    // while turned, is a mesh. A copy takes its colour from the texture's modulation,
    // a mesh from its corners: texts are white until tinted, so each needs its own.
    const ScreenPoint &a = q.corners[0], &b = q.corners[1], &c = q.corners[2], &d = q.corners[3];
    SDL_FPoint across{b.x - a.x, b.y - a.y}, down{d.x - a.x, d.y - a.y};
    float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    bool rectangle = w > 0.5f && h > 0.5f &&
                     std::fabs(across.x * down.x + across.y * down.y) < 1e-3f * w * h &&
                     across.x * down.y - across.y * down.x > 0;
    if (!rectangle) {
        modulate(texture, {255, 255, 255, 255});
        drawMesh(q, texture);
        return;
    }
    modulate(texture, toSdl(q.color));
    SDL_FRect rect{(a.x + c.x - w) / 2, (a.y + c.y - h) / 2, w, h};
    double degrees = std::atan2(across.y, across.x) * 180 / M_PI;
    if (std::fabs(degrees) < 0.01) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
        return;
    }
    // Turned smoothly, a texture takes twice as long. A large one, or a round painting
    // that turns all the time whatever its size (SDL's own turn would build two surfaces
    // as large as it every frame), goes straight into the window.
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    long pixels = static_cast<long>(texW) * texH;
    bool smooth = !q.round && pixels >= kSmoothTurnLeast && pixels <= kSmoothTurnMost;
    if ((q.round || pixels > kSmoothTurnMost) && turnIntoWindow(q, texture, area)) return;
    if (!smooth) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, degrees, nullptr, SDL_FLIP_NONE);
    if (!smooth) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

void SceneRenderer::drawMesh(const Quad& q, SDL_Texture* texture) {
    // SDL's software rasterizer overflows on large textured triangles and then reads
    // outside the texture: it gets a mesh of small ones.
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float side = std::max({static_cast<float>(q.bounds.w), static_cast<float>(q.bounds.h),
                           static_cast<float>(texW), static_cast<float>(texH)});
    int n = std::max(1, static_cast<int>(std::ceil(side / kMeshCell)));
    mesh_.clear();
    indices_.clear();
    const ScreenPoint& o = q.corners[0];
    SDL_FPoint across{q.corners[1].x - o.x, q.corners[1].y - o.y};
    SDL_FPoint down{q.corners[3].x - o.x, q.corners[3].y - o.y};
    const SDL_Color color = toSdl(q.color);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            mesh_.push_back({{o.x + across.x * u + down.x * v, o.y + across.y * u + down.y * v},
                             color,
                             {u, v}});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            indices_.insert(indices_.end(), {a, b, c, a, c, d});
        }
    SDL_RenderGeometry(renderer_, texture, mesh_.data(), static_cast<int>(mesh_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::drawQuads(const SDL_Rect& area) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const PixelRect within{area.x, area.y, area.w, area.h};
    for (const Quad& q : view_.quads()) {
        if (!q.bounds.intersects(within)) continue;
        SDL_Texture* texture = sdlTexture(q);
        if (q.copied) {
            modulate(texture, toSdl(q.color));
            SDL_Rect to = toSdl(q.copyTo);
            SDL_RenderCopy(renderer_, texture, nullptr, &to);
        } else if (meshes_) {
            drawTurned(q, texture, area);
        } else {
            modulate(texture, {255, 255, 255, 255});
            SDL_Vertex corners[4];
            verticesOf(q, toSdl(q.color), corners);
            SDL_RenderGeometry(renderer_, texture, corners, 4, kIndices, 6);
        }
    }
}

} // namespace engine::sdl
