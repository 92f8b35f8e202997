#pragma once
// The drawing surface of the art on a browser's Canvas2D context: the very same cards,
// controls and clips as the window paints with cairo.
//
// Contexts live on the page's side (canvas2d.js keeps them by number). A path's commands
// go to the page in one call when it is painted, its rectangles as rectangles: the felt's
// grain is thousands of specks, which Canvas2D fills ten times faster so. Text is in the
// page's DejaVu faces; an outline of text (`textPath`) is kept beside the path and filled
// or stroked with it, as Canvas2D has no text-to-path.

#include "platform/draw.h"

namespace engine::web {

class Canvas2d : public Canvas {
  public:
    /// Paints into the page's context number `context`.
    explicit Canvas2d(int context) : ctx_(context) {}
    ~Canvas2d() override;
    Canvas2d(const Canvas2d&) = delete;
    Canvas2d& operator=(const Canvas2d&) = delete;

    void save() override;
    void restore() override;
    void translate(float x, float y) override;
    void scale(float sx, float sy) override;
    void rotate(float radians) override;

    void beginPath() override;
    void moveTo(float x, float y) override;
    void lineTo(float x, float y) override;
    void curveTo(float x1, float y1, float x2, float y2, float x3, float y3) override;
    void arc(float cx, float cy, float r, float a0, float a1) override;
    void arcNegative(float cx, float cy, float r, float a0, float a1) override;
    void closePath() override;
    void rect(float x, float y, float w, float h) override;

    void setColor(Color c) override;
    void setLinearGradient(float x0, float y0, float x1, float y1,
                           const std::vector<ColorStop>& stops) override;
    void setRadialGradient(float x0, float y0, float r0, float x1, float y1, float r1,
                           const std::vector<ColorStop>& stops) override;

    void clip() override;
    void paint() override;

    float textWidth(std::string_view text, float size, FontWeight weight) override;

  protected:
    void fillPath(bool keepPath) override;
    void strokePath(float width, bool keepPath) override;
    void drawText(std::string_view text, float x, float y, float size, FontWeight weight,
                  Anchor align, bool asPath) override;

  private:
    /// Path commands as canvas2d.js replays them.
    enum class Op { Begin, Move, Line, Curve, Arc, ArcNegative, Close, Rect };
    void add(Op op, std::initializer_list<float> numbers);
    /// Sends the path commands so far, before anything else reaches the context.
    void flush();
    /// The stops go as offset, r, g, b, a each.
    void setGradient(int kind, const float* geometry, const std::vector<ColorStop>& stops);
    int ctx_;
    std::vector<float> ops_;
};

} // namespace engine::web
