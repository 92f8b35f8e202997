#pragma once
// The drawing surface of the art, painted with cairo into an image surface.

#include "platform/draw.h"

#include <cairo.h>

namespace engine::sdl {

class CairoCanvas : public Canvas {
  public:
    explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

    void save() override { cairo_save(cr_); }
    void restore() override { cairo_restore(cr_); }
    void translate(float x, float y) override { cairo_translate(cr_, x, y); }
    void scale(float sx, float sy) override;
    void rotate(float radians) override { cairo_rotate(cr_, radians); }

    void beginPath() override { cairo_new_path(cr_); }
    void moveTo(float x, float y) override { cairo_move_to(cr_, x, y); }
    void lineTo(float x, float y) override { cairo_line_to(cr_, x, y); }
    void curveTo(float x1, float y1, float x2, float y2, float x3, float y3) override {
        cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
    }
    void arc(float cx, float cy, float r, float a0, float a1) override {
        cairo_arc(cr_, cx, cy, r, a0, a1);
    }
    void arcNegative(float cx, float cy, float r, float a0, float a1) override {
        cairo_arc_negative(cr_, cx, cy, r, a0, a1);
    }
    void closePath() override { cairo_close_path(cr_); }

    void setColor(Color c) override { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }
    void setLinearGradient(float x0, float y0, float x1, float y1,
                           const std::vector<ColorStop>& stops) override;
    void setRadialGradient(float x0, float y0, float r0, float x1, float y1, float r1,
                           const std::vector<ColorStop>& stops) override;

    void clip() override { cairo_clip(cr_); }
    void paint() override;

    float textWidth(std::string_view text, float size, FontWeight weight) override;

  protected:
    void fillPath(bool keepPath) override;
    void strokePath(float width, bool keepPath) override;
    void drawText(std::string_view text, float x, float y, float size, FontWeight weight,
                  Anchor align, bool asPath) override;

  private:
    /// Runs `draw` (a fill or paint of the device pixels `extents`); a radial gradient
    /// over a large area is drawn from a copy at a fraction of the resolution, scaled up.
    template <class Draw> void drawSmoothly(double extents[4], Draw draw);
    void setGradient(cairo_pattern_t* pattern, const std::vector<ColorStop>& stops);
    void selectFont(float size, FontWeight weight);
    cairo_t* cr_;
};

} // namespace engine::sdl
