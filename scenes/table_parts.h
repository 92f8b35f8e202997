#pragma once
// Small builders for the nodes of the table scene: images, labels and tappable controls.

#include "platform/components.h"
#include "platform/node.h"

#include <functional>
#include <string>

namespace table_parts {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kDark = engine::Color::rgba8(40, 30, 20);

engine::Node* addImage(engine::Node* parent, const std::string& name, const std::string& sprite,
                       engine::Size size, engine::Vec3 at = {});
engine::Text* addText(engine::Node* parent, const std::string& name, const std::string& text,
                      float fontSize, engine::Color color, engine::Size size, engine::Vec3 at = {});
/// A control that calls `onTap` (none: it only catches the tap), known to the headless
/// protocol as `controlName`.
engine::Node* addControl(engine::Node* parent, const std::string& name, const std::string& sprite,
                         engine::Size size, engine::Vec3 at, const std::string& controlName,
                         std::function<void()> onTap);
/// A plain button with a text on it.
engine::Node* addTextButton(engine::Node* parent, const std::string& name, const std::string& label,
                            engine::Size size, engine::Vec3 at, const std::string& controlName,
                            std::function<void()> onTap);

} // namespace table_parts
