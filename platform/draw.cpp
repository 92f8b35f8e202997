/*
 * Builds compound shapes from the canvas's virtual path calls, appending to the current path
 * without beginning or painting one.
 */
#include "platform/draw.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

void Canvas::rect(float x, float y, float w, float h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    closePath();
}

void Canvas::roundedRect(float x, float y, float w, float h, float radius) {
    // Opposite corners may meet but not overlap: a 100 x 40 box asked for radius 30 gets 20.
    float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    moveTo(x + r, y);
    arc(x + w - r, y + r, r, -kPi / 2, 0);
    arc(x + w - r, y + h - r, r, 0, kPi / 2);
    arc(x + r, y + h - r, r, kPi / 2, kPi);
    arc(x + r, y + r, r, kPi, 3 * kPi / 2);
    closePath();
}

void Canvas::circle(float cx, float cy, float r) {
    // Starts where the arc begins, so no line joins it to an earlier point.
    moveTo(cx + r, cy);
    arc(cx, cy, r, 0, 2 * kPi);
    closePath();
}

void Canvas::ellipse(float cx, float cy, float rx, float ry) {
    // Also keeps the division by `rx` below from meeting zero.
    if (rx <= 0 || ry <= 0) return;
    save();
    translate(cx, cy);
    scale(1, ry / rx);
    circle(0, 0, rx);
    restore();
}

} // namespace engine
