#pragma once
// Draws the scene tree: every active node in child order, depth first, its image, clip
// frame and text as quads projected through the main camera, so that rotation, scale
// and a card's flip about y all show. Sprites are painted by art/ at the pixel size
// they cover and kept; texts are rendered with SDL_ttf and kept while in use.

#include "platform/clip_player.h"
#include "platform/engine.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/textures.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::sdl {

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    /// Draws the engine's scenes over a cleared frame (the caller presents it).
    void draw(Engine& engine);

  private:
    struct Frame;
    struct Kept {
        TexturePtr texture;
        float w = 0, h = 0; ///< half its size in the node's own units
        long lastUsed = 0;
    };
    struct ClipFrame {
        std::weak_ptr<const Node> node;
        TexturePtr texture;
        int width = 0, height = 0;
        std::string sequence;
        float progress = -1;
    };

    void drawNode(const Node& node, const Frame& frame);
    void drawImage(const Node& node, const Image& image, const Frame& frame, float density);
    void drawClip(const Node& node, const ClipPlayer& player, const Image& box, const Frame& frame,
                  float density);
    void drawText(const Node& node, const Text& text, const Frame& frame, float density);
    /// Draws a texture on the quad centred at (x, y) of the node with half sizes hw, hh.
    void drawQuad(SDL_Texture* texture, const Node& node, const Frame& frame, float x, float y,
                  float hw, float hh, Color color);
    void forgetUnused();

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    long draws_ = 0;
    std::unordered_map<std::string, Kept> sprites_;
    std::unordered_map<std::string, Kept> texts_;
    std::map<const Node*, ClipFrame> clips_;
};

} // namespace engine::sdl
