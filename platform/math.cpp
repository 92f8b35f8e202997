/*
 * Converts Euler angles in degrees to quaternions and back, and rotates vectors with them.
 * fromEuler multiplies one quaternion per axis so that z acts first, then x, then y; toEuler
 * inverts exactly that order, so the two must change together.
 */
#include "platform/math.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

Quat axisAngle(float ax, float ay, float az, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), ax * s, ay * s, az * s};
}
} // namespace

Vec3 divided(Vec3 a, Vec3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

float normalizeDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder such as -1e-9 plus 360 rounds to 360.0f, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Quat Quat::fromEuler(Vec3 d) {
    return axisAngle(0, 1, 0, d.y) * axisAngle(1, 0, 0, d.x) * axisAngle(0, 0, 1, d.z);
}

Quat Quat::operator*(Quat o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

// Needs unit length, since inverse() only negates x, y and z.
Vec3 Quat::rotate(Vec3 v) const {
    Quat p{0, v.x, v.y, v.z};
    Quat r = *this * p * inverse();
    return {r.x, r.y, r.z};
}

// Ignores w, as w = -1 is the same rotation as w = 1.
bool Quat::isIdentity() const {
    return std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f && std::fabs(z) < 1e-6f;
}

Vec3 Quat::toEuler() const {
    // Inverse of fromEuler (R = Ry * Rx * Rz).
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Near x = ±90 y and z turn about one axis, so y takes both: (90, 50, 20) returns as (90, 30,
    // 0).
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {normalizeDegrees(ex), normalizeDegrees(ey), normalizeDegrees(ez)};
}

} // namespace engine
