#include "platform/sdl/paint/cairo_canvas.h"

#include "platform/sdl/paint/cairo_fonts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::sdl {

namespace {

/// A radial gradient is smooth: drawn over this many device pixels or more, it is
/// computed at an eighth of the resolution and scaled up, ten times faster, with the
/// same look (the edges of the fill stay sharp).
constexpr double kLargeFill = 256 * 256;
constexpr int kShrink = 8;

/// The device-space box of a user-space box.
void toDevice(cairo_t* cr, double box[4]) {
    double xs[4] = {box[0], box[2], box[2], box[0]}, ys[4] = {box[1], box[1], box[3], box[3]};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    box[0] = *std::min_element(xs, xs + 4), box[2] = *std::max_element(xs, xs + 4);
    box[1] = *std::min_element(ys, ys + 4), box[3] = *std::max_element(ys, ys + 4);
}

/// The device pixels that a fill of the current path (or a paint) can touch.
void deviceExtents(cairo_t* cr, bool fill, double box[4]) {
    double clip[4];
    cairo_clip_extents(cr, &clip[0], &clip[1], &clip[2], &clip[3]);
    toDevice(cr, clip);
    if (!fill) {
        std::copy(clip, clip + 4, box);
        return;
    }
    cairo_fill_extents(cr, &box[0], &box[1], &box[2], &box[3]);
    toDevice(cr, box);
    box[0] = std::max(box[0], clip[0]), box[1] = std::max(box[1], clip[1]);
    box[2] = std::min(box[2], clip[2]), box[3] = std::min(box[3], clip[3]);
}

} // namespace

template <class Draw> void CairoCanvas::drawSmoothly(double box[4], Draw draw) {
    cairo_pattern_t* source = cairo_get_source(cr_);
    double w = box[2] - box[0], h = box[3] - box[1];
    if (cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_RADIAL || w <= 0 || h <= 0 ||
        w * h < kLargeFill) {
        draw();
        return;
    }
    // The small copy covers the box and a margin of one of its pixels on each side.
    double left = std::floor(box[0]) - kShrink, top = std::floor(box[1]) - kShrink;
    int sw = static_cast<int>(std::ceil(w / kShrink)) + 3;
    int sh = static_cast<int>(std::ceil(h / kShrink)) + 3;
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cairo_matrix_t userToDevice, deviceToSmall, userToSmall;
    cairo_get_matrix(cr_, &userToDevice);
    cairo_matrix_init_scale(&deviceToSmall, 1.0 / kShrink, 1.0 / kShrink);
    cairo_matrix_translate(&deviceToSmall, -left, -top);
    cairo_matrix_multiply(&userToSmall, &userToDevice, &deviceToSmall);
    cairo_t* sc = cairo_create(small);
    cairo_set_matrix(sc, &userToSmall);
    cairo_set_source(sc, source);
    cairo_paint(sc);
    cairo_destroy(sc);

    // Scaled up to the box's pixels on its own: drawn through a path from a copy pixel
    // for pixel, cairo takes its fast way.
    double x0 = std::floor(box[0]), y0 = std::floor(box[1]);
    cairo_surface_t* full =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(box[2]) - x0),
                                   static_cast<int>(std::ceil(box[3]) - y0));
    cairo_t* fc = cairo_create(full);
    cairo_translate(fc, left - x0, top - y0);
    cairo_scale(fc, kShrink, kShrink);
    cairo_set_source_surface(fc, small, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(fc), CAIRO_FILTER_BILINEAR);
    cairo_set_operator(fc, CAIRO_OPERATOR_SOURCE);
    cairo_paint(fc);
    cairo_destroy(fc);

    cairo_pattern_reference(source);
    cairo_pattern_t* copy = cairo_pattern_create_for_surface(full);
    cairo_pattern_set_filter(copy, CAIRO_FILTER_NEAREST);
    // A pattern's matrix maps user space to the pattern's own.
    cairo_matrix_t userToFull = userToDevice;
    cairo_matrix_t deviceToFull;
    cairo_matrix_init_translate(&deviceToFull, -x0, -y0);
    cairo_matrix_multiply(&userToFull, &userToDevice, &deviceToFull);
    cairo_pattern_set_matrix(copy, &userToFull);
    cairo_set_source(cr_, copy);
    draw();
    cairo_set_source(cr_, source);
    cairo_pattern_destroy(source);
    cairo_pattern_destroy(copy);
    cairo_surface_destroy(full);
    cairo_surface_destroy(small);
}

void CairoCanvas::scale(float sx, float sy) {
    // A zero scale would make the matrix singular and put cairo in an error state.
    if (sx == 0 || sy == 0) return;
    cairo_scale(cr_, sx, sy);
}

void CairoCanvas::setGradient(cairo_pattern_t* pattern, const std::vector<ColorStop>& stops) {
    for (const ColorStop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b,
                                          s.color.a);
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
    double box[4];
    deviceExtents(cr_, true, box);
    drawSmoothly(box, [&] {
        if (keepPath)
            cairo_fill_preserve(cr_);
        else
            cairo_fill(cr_);
    });
}

void CairoCanvas::paint() {
    double box[4];
    deviceExtents(cr_, false, box);
    drawSmoothly(box, [&] { cairo_paint(cr_); });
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
    if (cairo_font_face_t* face = dejavuFace(weight == FontWeight::Bold))
        cairo_set_font_face(cr_, face);
    else
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               weight == FontWeight::Bold ? CAIRO_FONT_WEIGHT_BOLD
                                                          : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

void CairoCanvas::drawText(std::string_view text, float x, float y, float size, FontWeight weight,
                           Anchor align, bool asPath) {
    std::string s(text);
    selectFont(size, weight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    float start = x - static_cast<float>(ext.x_bearing);
    if (align == Anchor::Center) start -= static_cast<float>(ext.width) * 0.5f;
    if (align == Anchor::Right) start -= static_cast<float>(ext.width);
    cairo_move_to(cr_, start, y);
    if (asPath) {
        cairo_text_path(cr_, s.c_str());
    } else {
        cairo_show_text(cr_, s.c_str());
        cairo_new_path(cr_);
    }
}

float CairoCanvas::textWidth(std::string_view text, float size, FontWeight weight) {
    std::string s(text);
    selectFont(size, weight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    return static_cast<float>(ext.width);
}

} // namespace engine::sdl
