#pragma once
// The slide of a dialog panel between its shown and its hidden place.

#include "platform/node.h"
#include "platform/tween.h"

namespace dialog_slide {

inline constexpr engine::Vec3 kShown{0, 0, 0};
inline constexpr engine::Vec3 kHidden{0, 1700, 0};
inline constexpr float kSeconds = 0.3f;

/// Slides `panel` to its shown or hidden place. A slide still under way is replaced, so
/// two slides never pull the panel in turns.
void slide(engine::Node* panel, bool shown, engine::TweenPtr& running);

} // namespace dialog_slide
