#pragma once
// Draws the scene view's quads with an SDL renderer: sprites, clip frames and texts
// painted by the painting module (or read from the sprite cache), each kept as an SDL
// texture.

#include "platform/engine.h"
#include "platform/scene_view.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/textures.h"

#include <SDL.h>

#include <vector>

namespace engine::sdl {

class SceneRenderer : private TextureMaker {
  public:
    /// `software`: the renderer is SDL's own, which needs small triangles. `cache` (when
    /// given) keeps the sprites painted between runs.
    SceneRenderer(SDL_Renderer* renderer, PainterModule& painter, bool software, SceneArt art,
                  SpriteCache* cache = nullptr)
        : renderer_(renderer), painter_(painter), meshes_(software), cache_(cache),
          view_(*this, std::move(art)) {}

    /// Draws the engine's scenes (the caller presents them). Returns the areas drawn
    /// in screen points: none when the frame looks as the last one.
    const std::vector<SDL_Rect>& draw(Engine& engine, Redraw redraw);

  private:
    OwnedTexture paint(int width, int height, const TexturePainting& painting) override;
    OwnedTexture paintSprite(const std::string& key, int width, int height,
                             const TexturePainting& painting) override;
    OwnedTexture paintSpritePart(const std::string& key, int width, int height,
                                 const PixelRect& part, const TexturePainting& painting) override;
    bool keeps(const std::string& key) const override { return !cache_ || cache_->sizeOf(key); }
    void repaint(Texture& texture, const TexturePainting& painting) override;
    OwnedTexture text(const std::string& text, int pixelSize, bool bold, TextAlign align,
                      int boxWidth) override;

    /// Whether what is painted now goes into the cache: what the window's start shows.
    bool caching() const;
    /// Paints into a texture's pixels; false when the painting module is missing.
    bool paintInto(uint8_t* pixels, int pitch, int width, int height,
                   const TexturePainting& painting);
    /// Fills pixels with a sprite from the cache, else paints it (and keeps it in the cache
    /// when the start shows it).
    bool fillSprite(const std::string& key, int width, int height, uint8_t* pixels, int pitch,
                    const TexturePainting& painting);
    void drawQuads(const SDL_Rect& area);
    /// Draws a quad that is not copied, with SDL's software renderer, within `area`.
    void drawTurned(const Quad& q, SDL_Texture* texture, const SDL_Rect& area);
    /// Draws a large turned rectangle straight into the window's pixels; false when the
    /// renderer does not draw into them one for one.
    bool turnIntoWindow(const Quad& q, SDL_Texture* texture, const SDL_Rect& area);
    /// Draws a quad as a mesh of small triangles.
    void drawMesh(const Quad& q, SDL_Texture* texture);

    SDL_Renderer* renderer_;
    PainterModule& painter_;
    bool meshes_;
    SpriteCache* cache_;
    /// The engine's time at the frame being drawn: what its first seconds paint (the
    /// title, or the table's whole deal) is what a start shows.
    double time_ = 0;
    static constexpr double kCachedSeconds = 6;
    SceneView view_;
    std::vector<SDL_Vertex> mesh_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> areas_;
};

} // namespace engine::sdl
