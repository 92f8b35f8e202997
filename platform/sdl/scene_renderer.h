#pragma once
// Draws the scene tree: every active node in child order, depth first, its image, clip
// frame and text as quads projected through the main camera, so that rotation, scale
// and a card's flip about y all show. Sprites are painted by art/ at the pixel size
// they cover and kept; texts are rendered with SDL_ttf and kept while in use.
//
// Each frame's quads are kept, so that the next frame can be compared with it: a
// renderer that still holds the last frame redraws only the areas that changed, and
// a frame that looks like the last one is not drawn at all.

#include "platform/clip_player.h"
#include "platform/engine.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/textures.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

enum class Redraw {
    ChangedAreas,   ///< the target holds the last frame: draw over what changed
    WholeIfChanged, ///< draw the whole frame, unless it would look as the last one
    Whole,          ///< draw the whole frame
};

class SceneRenderer {
  public:
    /// `software`: the renderer is SDL's own, which needs small triangles.
    SceneRenderer(SDL_Renderer* renderer, Fonts& fonts, bool software)
        : renderer_(renderer), fonts_(fonts), meshes_(software) {}

    /// Draws the engine's scenes (the caller presents them). Returns the areas drawn
    /// in screen points: none when the frame looks as the last one.
    const std::vector<SDL_Rect>& draw(Engine& engine, Redraw redraw);

  private:
    struct Frame;
    struct Affine;
    /// Where a node is drawn: its map to the screen and its pixels per own unit.
    struct Placement {
        const Node& node;
        const Affine& toScreen;
        float density;
    };
    struct Kept {
        TexturePtr texture;
        uint64_t content = 0;
        int width = 0, height = 0; ///< texture pixels
        float w = 0, h = 0;        ///< half its size in the node's own units
        long lastUsed = 0;
    };
    struct ClipFrame {
        std::weak_ptr<const Node> node;
        Kept kept;
        std::string sequence;
        float progress = -1;
    };

    void collect(const Node& node, const Frame& frame, const Affine& parent, Vec3 parentScale);
    void addImage(const Placement& at, const Image& image, const Frame& frame);
    void addClip(const Placement& at, const ClipPlayer& player, const Image& box,
                 const Frame& frame);
    void addText(const Placement& at, const Text& text, const Frame& frame);
    /// The quad of half sizes hw, hh centred at (x, y) of the node, as the screen shows it.
    Quad place(Part part, const Placement& at, float x, float y, float hw, float hh,
               Color color) const;
    /// Adds the quad to this frame's, showing `kept`.
    void add(Quad quad, const Kept& kept, const Frame& frame);
    /// The density to paint a texture at: the node's own while it keeps it, else a
    /// rounder one that the frames of a scaling tween can share.
    float textureDensity(QuadId id, float density) const;
    void drawQuads(const SDL_Rect& area);
    /// Draws a quad that is not copied, with SDL's software renderer.
    void drawTurned(const Quad& q);
    /// Draws a quad as a mesh of small triangles.
    void drawMesh(const Quad& q);
    void forgetUnused();

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    bool meshes_;
    std::vector<SDL_Vertex> mesh_;
    std::vector<int> indices_;
    long draws_ = 0;
    uint64_t contents_ = 0;
    DrawList drawn_, drawing_;
    std::vector<SDL_Rect> areas_;
    std::unordered_map<std::string, Kept> sprites_;
    std::unordered_map<std::string, Kept> texts_;
    std::map<const Node*, ClipFrame> clips_;
};

} // namespace engine::sdl
