/*
 * Turns drawing calls into work on a page-side canvas context. Path commands gather as floats in
 * `ops_` and cross to JavaScript together, while state changes, painting and text cross one call
 * at a time. Before such a call the gathered commands are flushed, so the page sees everything in
 * the order the caller issued it. A new method that touches the context has to flush first too;
 * one that only extends the path goes through `add`.
 */
#include "platform/web/canvas2d.h"

#include <emscripten.h>

#include <initializer_list>
#include <string>

namespace engine::web {

namespace {

// clang-format off
EM_JS(void, js_save, (int c), { Pyr.ctx(c).save(); });
EM_JS(void, js_restore, (int c), { Pyr.ctx(c).restore(); });
EM_JS(void, js_translate, (int c, float x, float y), { Pyr.ctx(c).translate(x, y); });
EM_JS(void, js_scale, (int c, float x, float y), { Pyr.ctx(c).scale(x, y); });
EM_JS(void, js_rotate, (int c, float a), { Pyr.ctx(c).rotate(a); });
/// Replays path commands: a code, then its numbers (see Canvas2d::Op).
EM_JS(void, js_path, (int c, const float* ops, int n), {
    Pyr.path(c, HEAPF32.subarray(ops >> 2, (ops >> 2) + n));
});
// One CSS colour goes to both styles, so a fill and a stroke that follow share it.
EM_JS(void, js_set_color, (int c, float r, float g, float b, float a), {
    Pyr.ctx(c).fillStyle = Pyr.ctx(c).strokeStyle = Pyr.css(r, g, b, a);
});
// HEAPF32 is indexed by four-byte floats, hence `>> 2`: byte address 4096 is index 1024. `n`
// counts stops, not floats, so 3 stops read 15 floats.
EM_JS(void, js_set_gradient, (int c, int kind, const float* geometry, const float* stops, int n), {
    Pyr.setGradient(c, kind, HEAPF32.subarray(geometry >> 2, (geometry >> 2) + 6),
                    HEAPF32.subarray(stops >> 2, (stops >> 2) + 5 * n));
});
EM_JS(void, js_clip, (int c), { Pyr.clip(c); });
EM_JS(void, js_paint, (int c), { Pyr.paint(c); });
EM_JS(void, js_fill, (int c, int keep), { Pyr.fill(c, keep); });
EM_JS(void, js_stroke, (int c, float width, int keep), { Pyr.stroke(c, width, keep); });
EM_JS(void, js_text, (int c, const char* text, float x, float y, float size, int bold, int align,
                      int asPath), {
    Pyr.text(c, UTF8ToString(text), x, y, size, bold, align, asPath);
});
EM_JS(float, js_text_width, (int c, const char* text, float size, int bold), {
    return Pyr.inkExtents(c, UTF8ToString(text), size, bold).width;
});
// clang-format on

} // namespace

// A path built but not yet painted still reaches the context.
Canvas2d::~Canvas2d() {
    flush();
}

void Canvas2d::flush() {
    if (ops_.empty()) return;
    // The page gets a view into the storage of `ops_`, not a copy, so clearing has to wait until
    // the call returns.
    js_path(ctx_, ops_.data(), static_cast<int>(ops_.size()));
    ops_.clear();
}

// The code travels as a float before its numbers: moveTo(3, 4) appends 1, 3, 4. No length is
// stored, so the order of `Op` and the count of numbers for each code must match what the page
// replays.
void Canvas2d::add(Op op, std::initializer_list<float> numbers) {
    ops_.push_back(static_cast<float>(op));
    ops_.insert(ops_.end(), numbers);
}

void Canvas2d::save() {
    flush();
    js_save(ctx_);
}

void Canvas2d::restore() {
    flush();
    js_restore(ctx_);
}

void Canvas2d::translate(float x, float y) {
    // Canvas2D transforms points as they join the path, so those gathered earlier must be replayed
    // under the old transform.
    flush();
    js_translate(ctx_, x, y);
}

void Canvas2d::rotate(float radians) {
    flush();
    js_rotate(ctx_, radians);
}

void Canvas2d::scale(float sx, float sy) {
    // As on cairo: a zero scale would leave nothing drawable.
    if (sx == 0 || sy == 0) return;
    flush();
    js_scale(ctx_, sx, sy);
}

void Canvas2d::beginPath() {
    add(Op::Begin, {});
}
void Canvas2d::moveTo(float x, float y) {
    add(Op::Move, {x, y});
}
void Canvas2d::lineTo(float x, float y) {
    add(Op::Line, {x, y});
}
void Canvas2d::curveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    add(Op::Curve, {x1, y1, x2, y2, x3, y3});
}
void Canvas2d::arc(float cx, float cy, float r, float a0, float a1) {
    add(Op::Arc, {cx, cy, r, a0, a1});
}
// Carries the same five numbers as `arc`; the code alone tells the replay which direction to take.
void Canvas2d::arcNegative(float cx, float cy, float r, float a0, float a1) {
    add(Op::ArcNegative, {cx, cy, r, a0, a1});
}
void Canvas2d::closePath() {
    add(Op::Close, {});
}
void Canvas2d::rect(float x, float y, float w, float h) {
    add(Op::Rect, {x, y, w, h});
}

void Canvas2d::setColor(Color c) {
    flush();
    js_set_color(ctx_, c.r, c.g, c.b, c.a);
}

void Canvas2d::setGradient(int kind, const float* geometry, const std::vector<ColorStop>& stops) {
    std::vector<float> flat;
    for (const ColorStop& s : stops)
        flat.insert(flat.end(), {s.offset, s.color.r, s.color.g, s.color.b, s.color.a});
    flush();
    js_set_gradient(ctx_, kind, geometry, flat.data(), static_cast<int>(stops.size()));
}

void Canvas2d::setLinearGradient(float x0, float y0, float x1, float y1,
                                 const std::vector<ColorStop>& stops) {
    // Both kinds send six floats; the last two are padding here.
    const float geometry[6] = {x0, y0, x1, y1, 0, 0};
    setGradient(0, geometry, stops);
}

void Canvas2d::setRadialGradient(float x0, float y0, float r0, float x1, float y1, float r1,
                                 const std::vector<ColorStop>& stops) {
    const float geometry[6] = {x0, y0, r0, x1, y1, r1};
    setGradient(1, geometry, stops);
}

void Canvas2d::clip() {
    flush();
    js_clip(ctx_);
}

void Canvas2d::paint() {
    flush();
    js_paint(ctx_);
}

void Canvas2d::fillPath(bool keepPath) {
    flush();
    js_fill(ctx_, keepPath);
}

void Canvas2d::strokePath(float width, bool keepPath) {
    flush();
    js_stroke(ctx_, width, keepPath);
}

void Canvas2d::drawText(std::string_view text, float x, float y, float size, FontWeight weight,
                        Anchor align, bool asPath) {
    flush();
    // A string_view need not end in a NUL, which UTF8ToString looks for, so a temporary string
    // supplies it and lives until the call returns. `align` crosses as its enumerator's number.
    js_text(ctx_, std::string(text).c_str(), x, y, size, weight == FontWeight::Bold,
            static_cast<int>(align), asPath);
}

float Canvas2d::textWidth(std::string_view text, float size, FontWeight weight) {
    // Measuring in the middle of a path splits it: the part so far goes out now, the rest with a
    // later flush.
    flush();
    return js_text_width(ctx_, std::string(text).c_str(), size, weight == FontWeight::Bold);
}

} // namespace engine::web
