#pragma once
// The basic components of the scene: images, text labels, click bindings, cameras.

#include "platform/node.h"

#include <functional>
#include <string>

namespace engine {

struct Size {
    float w = 0, h = 0;
};

/// A sprite drawn centred on its node. Sprites are named; the window paints them.
class Image : public ComponentOf<Image> {
  public:
    Image() = default;
    Image(std::string sprite, Size size, float alpha = 1)
        : sprite(std::move(sprite)), size(size), alpha(alpha) {}
    std::string sprite;
    Size size;
    float alpha = 1;
    Color tint;
};

enum class TextAlign { Left, Center, Right };

/// A text label centred on its node, within a box of `size`.
class Text : public ComponentOf<Text> {
  public:
    Text() = default;
    Text(std::string text, float fontSize, Color color, Size size = {})
        : text(std::move(text)), fontSize(fontSize), color(color), size(size) {}
    std::string text;
    float fontSize = 40;
    Color color{0, 0, 0, 1};
    Size size; ///< the box; lines wrap at its width
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

/// Makes a node tappable: a tap inside its area calls the handler with the node.
/// The area is the node's image, or `size` when it has none. A binding without a
/// handler still catches taps (a dimming background that blocks the table).
class ClickBinding : public ComponentOf<ClickBinding> {
  public:
    ClickBinding() = default;
    explicit ClickBinding(std::function<void(Node*)> handler, Size size = {})
        : handler(std::move(handler)), size(size) {}
    std::function<void(Node*)> handler;
    Size size;
    /// The control's name in the headless protocol ("hint", "undo", ...), if any.
    std::string controlName;

    void click() {
        if (handler) handler(node());
    }
    Size area() const;
};

/// An orthographic camera looking down the z axis. `orthographicSize` is half the
/// height of the view in world units. Screen points are pixels from the top left.
class Camera : public ComponentOf<Camera> {
  public:
    Camera() = default;
    explicit Camera(float orthographicSize) : orthographicSize(orthographicSize) {}
    float orthographicSize = 9.6f;

    float pixelsPerUnit() const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
};

} // namespace engine
