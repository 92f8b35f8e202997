#pragma once
// The card template: the node tree that the deck copies for every card object.

#include "platform/components.h"
#include "platform/node.h"

#include <functional>

namespace card_template {

/// The size of a card in its own frame.
inline constexpr engine::Size kCardSize{80, 112};

/// Builds the template as an inactive child of `owner` (it lives as long as the owner).
/// Every card made from it calls `onTap` with itself when it is tapped.
engine::Node* build(engine::Node* owner, std::function<void(engine::Node*)> onTap);

} // namespace card_template
