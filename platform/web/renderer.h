#pragma once
// Draws the scene view's quads on the page's canvas: sprites and clip frames painted by
// the art into offscreen canvases through Canvas2d, labels in the page's DejaVu faces.
// The canvas keeps its pixels between frames, so only the areas that changed are drawn.
//
// Painted ahead, sprites are painted band by band into canvases that are read back, so
// that each band's pixels are rasterized in the frame that paints it rather than all at
// once by the first frame that shows them.

#include "platform/engine.h"
#include "platform/scene_view.h"

namespace engine::web {

class Renderer : private TextureMaker {
  public:
    explicit Renderer(SceneArt art) : view_(*this, std::move(art)) {}

    /// Draws what changed since the last frame onto an output of the given device
    /// pixels (the whole frame when `whole`). Returns whether anything was drawn.
    bool draw(Engine& engine, int outputWidth, int outputHeight, bool whole);
    /// Paints a hidden scene's textures ahead, as the scene view does; true when done.
    bool paintAhead(const Engine& engine, const std::vector<std::shared_ptr<Node>>& roots,
                    int outputWidth, int outputHeight, PaintingLimit& limit) {
        return view_.paintAhead(engine, roots, outputWidth, outputHeight, limit);
    }

  private:
    OwnedTexture paint(int width, int height, const TexturePainting& painting) override;
    OwnedTexture blankSprite(int width, int height) override;
    void paintBand(Texture& texture, const TexturePainting& painting, int top, int bottom) override;
    void repaint(Texture& texture, const TexturePainting& painting) override;
    OwnedTexture text(const std::string& text, int pixelSize, bool bold, TextAlign align,
                      int boxWidth) override;
    void drawQuads(const PixelRect& area);

    SceneView view_;
};

} // namespace engine::web
