/*
 * Draws shapes and text through one cairo context, whose transform, source and current path carry
 * over from call to call. A gradient set here colours the fills, strokes and text that follow.
 * Filling or stroking uses up the path unless told to keep it, so one shape can be filled and then
 * stroked.
 */
#include "platform/sdl/cairo_canvas.h"

#include <string>

namespace engine::sdl {

void CairoCanvas::scale(float sx, float sy) {
    // A zero scale would make the matrix singular and put cairo in an error state.
    if (sx == 0 || sy == 0) return;
    cairo_scale(cr_, sx, sy);
}

void CairoCanvas::setGradient(cairo_pattern_t* pattern, const std::vector<ColorStop>& stops) {
    for (const ColorStop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b,
                                          s.color.a);
    // The context takes its own reference to the pattern, so the creator's can be dropped right
    // after.
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
}

void CairoCanvas::setLinearGradient(float x0, float y0, float x1, float y1,
                                    const std::vector<ColorStop>& stops) {
    setGradient(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void CairoCanvas::setRadialGradient(float x0, float y0, float r0, float x1, float y1, float r1,
                                    const std::vector<ColorStop>& stops) {
    setGradient(cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops);
}

void CairoCanvas::fillPath(bool keepPath) {
    if (keepPath)
        cairo_fill_preserve(cr_);
    else
        cairo_fill(cr_);
}

void CairoCanvas::strokePath(float width, bool keepPath) {
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    if (keepPath)
        cairo_stroke_preserve(cr_);
    else
        cairo_stroke(cr_);
}

void CairoCanvas::selectFont(float size, FontWeight weight) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           weight == FontWeight::Bold ? CAIRO_FONT_WEIGHT_BOLD
                                                      : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

void CairoCanvas::drawText(std::string_view text, float x, float y, float size, FontWeight weight,
                           Anchor align, bool asPath) {
    // Cairo needs a terminated string, which a string_view does not promise.
    std::string s(text);
    selectFont(size, weight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    // Aligns the visible ink, not the pen position: with x 100, bearing 2 and width 40, centred
    // text starts at 78 and its ink spans 80 to 120.
    float start = x - static_cast<float>(ext.x_bearing);
    if (align == Anchor::Center) start -= static_cast<float>(ext.width) * 0.5f;
    if (align == Anchor::Right) start -= static_cast<float>(ext.width);
    cairo_move_to(cr_, start, y);
    if (asPath) {
        cairo_text_path(cr_, s.c_str());
    } else {
        cairo_show_text(cr_, s.c_str());
        // Showing text leaves a current point after it, which a following line would otherwise
        // start from.
        cairo_new_path(cr_);
    }
}

// Measures the ink as drawText does, so spaces at the ends add nothing.
float CairoCanvas::textWidth(std::string_view text, float size, FontWeight weight) {
    std::string s(text);
    selectFont(size, weight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    return static_cast<float>(ext.width);
}

} // namespace engine::sdl
