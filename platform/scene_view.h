#pragma once
// What a frame shows, for any backend: every active node in child order, depth first,
// its image, clip frame and text as quads projected through the main camera, so that
// rotation, scale and a card's flip about y all show. Sprites are painted by the game's
// art at the pixel size they cover and kept; clip frames are painted as they play;
// texts are rendered by the backend and kept while in use.
//
// Each frame's quads are kept, so that the next frame can be compared with it: a
// backend that still holds the last frame redraws only the areas that changed, and a
// frame that looks like the last one is not drawn at all.
//
// A scene about to be shown (the table, while the title is up) can have its textures
// painted ahead, a few steps a frame and large sprites band by band, so that the frame
// that first shows it finds them ready instead of painting them all at once.

#include "platform/components.h"
#include "platform/draw.h"
#include "platform/draw_list.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ClipPlayer;
class Engine;
class Node;

/// A backend's picture, of `width` x `height` pixels.
class Texture {
  public:
    virtual ~Texture() = default;
    int width = 0, height = 0;
};
using OwnedTexture = std::unique_ptr<Texture>;

/// Paints into a transparent canvas whose units are the texture's pixels.
using TexturePainting = std::function<void(Canvas&)>;

/// What a backend makes its textures with.
class TextureMaker {
  public:
    virtual ~TextureMaker() = default;
    /// A texture of the painting, or null when it cannot be made.
    virtual OwnedTexture paint(int width, int height, const TexturePainting& painting) = 0;
    /// A texture of a sprite's painting; `key` names the sprite at its size in pixels, so
    /// that a backend may keep the pixels painted (by default it paints them afresh).
    virtual OwnedTexture paintSprite(const std::string& key, int width, int height,
                                     const TexturePainting& painting) {
        (void)key;
        return paint(width, height, painting);
    }
    /// A texture of the pixels `part` of a sprite's painting (width x height pixels): a
    /// sprite larger than the screen keeps only what the screen shows of it. A backend
    /// may give the whole painting instead (by default it does).
    virtual OwnedTexture paintSpritePart(const std::string& key, int width, int height,
                                         const PixelRect& part, const TexturePainting& painting) {
        (void)part;
        return paintSprite(key, width, height, painting);
    }
    /// Whether the backend has the pixels of the sprite `key` at hand without painting
    /// it (a backend that keeps no sprites between runs: always).
    virtual bool keeps(const std::string& key) const {
        (void)key;
        return true;
    }
    /// A blank texture for a sprite that is then painted band by band (`paintBand`) over
    /// several frames; null when the backend paints its sprites only whole (the default).
    virtual OwnedTexture blankSprite(int width, int height) {
        (void)width, (void)height;
        return nullptr;
    }
    /// Paints the rows [top, bottom) of a texture from `blankSprite`: the painting clipped
    /// to them.
    virtual void paintBand(Texture& texture, const TexturePainting& painting, int top, int bottom) {
        (void)texture, (void)painting, (void)top, (void)bottom;
    }
    /// Paints the texture again, in place: the frames of a clip.
    virtual void repaint(Texture& texture, const TexturePainting& painting) = 0;
    /// The label in white (the quad's colour tints it), lines broken between words to
    /// fit `boxWidth` pixels (0: no box) and aligned within the text block; null when
    /// nothing can be rendered.
    virtual OwnedTexture text(const std::string& text, int pixelSize, bool bold, TextAlign align,
                              int boxWidth) = 0;
};

/// The game's art, as the view asks for it.
struct SceneArt {
    std::function<bool(Canvas&, std::string_view sprite, Size)> paintSprite;
    std::function<bool(std::string_view clip)> isClip;
    std::function<void(Canvas&, std::string_view clip, Size, float progress)> paintClipFrame;
    /// Sprites painted within the circle inscribed in their size: however they turn,
    /// they cover no more than their upright square (none when not given).
    std::function<bool(std::string_view sprite)> isRound = nullptr;
};

/// How much one frame may paint: asked before each step (a texture made, a band of a
/// sprite painted, a label rendered) with the pixels the step covers.
class PaintingLimit {
  public:
    virtual ~PaintingLimit() = default;
    virtual bool allows(long pixels) = 0;
};

enum class Redraw {
    ChangedAreas,   ///< the target holds the last frame: draw over what changed
    WholeIfChanged, ///< draw the whole frame, unless it would look as the last one
    Whole,          ///< draw the whole frame
};

class SceneView {
  public:
    SceneView(TextureMaker& maker, SceneArt art) : maker_(maker), art_(std::move(art)) {}

    /// Takes this frame's quads from the engine's scenes, for an output of the given
    /// pixels. Returns the areas to draw, in screen points: none when the frame looks as
    /// the last one, the whole screen alone when everything is to be drawn. Textures it
    /// finds painted only in part are finished now.
    const std::vector<PixelRect>& update(Engine& engine, int outputWidth, int outputHeight,
                                         Redraw redraw);
    /// Paints, as far as `limit` allows, the textures that the scene of `roots` (built
    /// but not shown, with a camera of its own) would show now, and keeps them as long as
    /// it is asked again each frame. Returns true once they are all painted.
    bool paintAhead(const Engine& engine, const std::vector<std::shared_ptr<Node>>& roots,
                    int outputWidth, int outputHeight, PaintingLimit& limit);
    /// The frame's quads in drawing order, as the last `update` took them.
    const std::vector<Quad>& quads() const { return drawn_.quads(); }
    /// True when the last `update` asks for the whole screen.
    bool whole() const { return whole_; }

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
        OwnedTexture texture;
        uint64_t content = 0;
        int width = 0, height = 0; ///< the painting's pixels
        /// The pixels of the painting its texture holds, when only part of them.
        std::optional<PixelRect> part;
        float w = 0, h = 0; ///< half its size in the node's own units
        long lastUsed = 0;
        int rowsPainted = 0; ///< of a sprite painted band by band: done when all `height`
    };
    struct ClipFrame {
        std::weak_ptr<const Node> node;
        Kept kept;
        std::string sequence;
        float progress = -1;
    };

    static Frame frameFor(const Engine& engine, const Camera* camera, int outputWidth,
                          int outputHeight);
    void collect(const Node& node, const Frame& frame, const Affine& parent, Vec3 parentScale);
    void addImage(const Placement& at, const Image& image, const Frame& frame);
    /// Makes or goes on painting a sprite's texture, as far as the limit allows; false
    /// while it is not painted whole.
    bool paintSprite(Kept& kept, const std::string& key, const std::optional<PixelRect>& part,
                     const Image& image, int w, int h);
    /// Whether the frame's limit (if any) allows a painting step of `pixels`; when not,
    /// the frame is left incomplete.
    bool mayPaint(long pixels);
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
    /// The density to paint a sprite's image at (see addImage).
    float spriteDensity(const Placement& at, const Image& image) const;
    /// Paints a sprite or clip frame of logical `size` over w x h pixels.
    TexturePainting artPainting(std::function<void(Canvas&)> paint, Size size, int w, int h) const;
    void forgetUnused();

    TextureMaker& maker_;
    SceneArt art_;
    long draws_ = 0;
    uint64_t contents_ = 0;
    bool whole_ = false;
    bool complete_ = true;
    PaintingLimit* limit_ = nullptr; ///< the one of the `paintAhead` running
    DrawList drawn_, drawing_;
    std::vector<PixelRect> areas_;
    std::unordered_map<std::string, Kept> sprites_;
    std::unordered_map<std::string, Kept> texts_;
    std::map<const Node*, ClipFrame> clips_;
};

} // namespace engine
