#pragma once
// Small vector, rotation and colour types of the engine.

#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr Vec3 scaled(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
/// Component-wise division that maps a division by zero to zero (a flattened axis).
Vec3 divided(Vec3 a, Vec3 b);
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

/// A rotation. Euler angles follow the usual game-engine order: about z, then x, then y.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat fromEuler(Vec3 degrees);
    Vec3 toEuler() const; ///< degrees, each in [0, 360)
    Quat operator*(Quat o) const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Vec3 rotate(Vec3 v) const;
    bool isIdentity() const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

/// Brings an angle in degrees into [0, 360).
float normalizeDegrees(float degrees);

} // namespace engine
