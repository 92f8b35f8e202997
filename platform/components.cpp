/*
 * Converts between world units and screen pixels for an orthographic camera, and picks the area in
 * which a click binding takes taps.
 */
#include "platform/components.h"

#include "platform/engine.h"

namespace engine {

Size ClickBinding::area() const {
    // An explicit size wins over the image's, but only when both sides are positive.
    if (size.w > 0 && size.h > 0) return size;
    if (auto img = node()->getComponent<Image>()) return img->size;
    return size;
}

// With a height of 1920 pixels and a size of 9.6, the view spans 19.2 units, giving 100 pixels per
// unit.
float Camera::pixelsPerUnit() const {
    return static_cast<float>(current().screen().height) / (2.0f * orthographicSize);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Screen& s = current().screen();
    Vec3 eye = node()->position();
    float ppu = pixelsPerUnit();
    // World y grows upwards and screen y downwards, hence the minus; z becomes the depth from the
    // camera, which `screenToWorldPoint` adds back.
    return {s.width * 0.5f + (world.x - eye.x) * ppu, s.height * 0.5f - (world.y - eye.y) * ppu,
            world.z - eye.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Screen& s = current().screen();
    Vec3 eye = node()->position();
    float ppu = pixelsPerUnit();
    return {eye.x + (screen.x - s.width * 0.5f) / ppu, eye.y - (screen.y - s.height * 0.5f) / ppu,
            eye.z + screen.z};
}

} // namespace engine
