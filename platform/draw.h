#pragma once
// A small vector-drawing surface that the art paints through. The window backend
// implements it with cairo; another backend (a browser canvas) can paint the same art.
//
// Coordinates are logical units with y pointing down; the backend has already scaled
// the surface to its pixel density. Angles are in radians.

#include "platform/math.h"

#include <string_view>
#include <vector>

namespace engine {

struct ColorStop {
    float offset; ///< 0 to 1 along the gradient
    Color color;
};

enum class FontWeight { Normal, Bold };

class Canvas {
  public:
    virtual ~Canvas() = default;

    // State
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(float x, float y) = 0;
    virtual void scale(float sx, float sy) = 0;
    virtual void rotate(float radians) = 0;

    // Paths
    virtual void beginPath() = 0;
    virtual void moveTo(float x, float y) = 0;
    virtual void lineTo(float x, float y) = 0;
    virtual void curveTo(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
    /// An arc clockwise on screen (y down) from angle a0 to a1, joined to the path.
    virtual void arc(float cx, float cy, float r, float a0, float a1) = 0;
    virtual void arcNegative(float cx, float cy, float r, float a0, float a1) = 0;
    virtual void closePath() = 0;
    /// A closed rectangle (a backend may draw rectangles faster than other paths).
    virtual void rect(float x, float y, float w, float h);
    void roundedRect(float x, float y, float w, float h, float radius);
    void circle(float cx, float cy, float r);
    void ellipse(float cx, float cy, float rx, float ry);

    // Paint sources
    virtual void setColor(Color c) = 0;
    virtual void setLinearGradient(float x0, float y0, float x1, float y1,
                                   const std::vector<ColorStop>& stops) = 0;
    /// A gradient between two circles: (x0, y0, r0) at offset 0 to (x1, y1, r1) at 1.
    virtual void setRadialGradient(float x0, float y0, float r0, float x1, float y1, float r1,
                                   const std::vector<ColorStop>& stops) = 0;

    // Painting the current path (a kept path can be painted again)
    void fill(bool keepPath = false) { fillPath(keepPath); }
    void stroke(float width, bool keepPath = false) { strokePath(width, keepPath); }
    /// Intersects the clip with the current path and clears the path.
    virtual void clip() = 0;
    /// Paints the whole clip area with the current source.
    virtual void paint() = 0;

    // Text in DejaVu Sans, with its baseline at y; `align` anchors x at the left edge,
    // the centre or the right edge of the text.
    enum class Anchor { Left, Center, Right };
    void fillText(std::string_view text, float x, float y, float size, FontWeight weight,
                  Anchor align = Anchor::Center) {
        drawText(text, x, y, size, weight, align, false);
    }
    /// Adds the text's outline to the path (to stroke an outline around letters).
    void textPath(std::string_view text, float x, float y, float size, FontWeight weight,
                  Anchor align = Anchor::Center) {
        drawText(text, x, y, size, weight, align, true);
    }
    virtual float textWidth(std::string_view text, float size, FontWeight weight) = 0;

  protected:
    virtual void fillPath(bool keepPath) = 0;
    virtual void strokePath(float width, bool keepPath) = 0;
    /// Fills the text, or adds its outline to the path when `asPath`.
    virtual void drawText(std::string_view text, float x, float y, float size, FontWeight weight,
                          Anchor align, bool asPath) = 0;
};

} // namespace engine
