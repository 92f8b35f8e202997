#pragma once
// Colours and small helpers shared by the painters of art/.

#include "platform/components.h"
#include "platform/draw.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

namespace art {

using engine::Canvas;
using engine::Color;
using engine::ColorStop;
using engine::FontWeight;
using engine::Size;

inline constexpr float kPi = std::numbers::pi_v<float>;

// The suit colours of the cards, as the Deck colours the rank letters.
inline constexpr Color kSuitRed = Color::rgba8(201, 0, 15);
inline constexpr Color kSuitBlack = Color::rgba8(0, 0, 0);
inline constexpr Color kGold = Color::rgba8(232, 184, 74);
inline constexpr Color kGoldDark = Color::rgba8(150, 104, 30);
inline constexpr Color kGoldLight = Color::rgba8(255, 231, 160);
inline constexpr Color kCream = Color::rgba8(255, 246, 222);
inline constexpr Color kFeltGreen = Color::rgba8(30, 110, 60);

constexpr Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
constexpr Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

/// Scales and centres a design box of `dw` x `dh` units into `size`, keeping its shape.
inline void fitBox(Canvas& c, Size size, float dw, float dh) {
    float s = std::min(size.w / dw, size.h / dh);
    c.translate((size.w - dw * s) * 0.5f, (size.h - dh * s) * 0.5f);
    c.scale(s, s);
}

/// 0 to 1 over [a, b] of t, clamped.
inline float phase(float t, float a, float b) {
    return std::clamp((t - a) / (b - a), 0.0f, 1.0f);
}
inline float easeOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}
inline float easeOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

/// A small deterministic random source, so the painted art is the same every run.
class Dice {
  public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    /// A number in [0, 1).
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

  private:
    uint32_t state_;
};

// Suit shapes in a box from (-1, -1) to (1, 1), added to the current path.
void heartPath(Canvas& c);
void diamondPath(Canvas& c);
void spadePath(Canvas& c);
void clubPath(Canvas& c);

} // namespace art
