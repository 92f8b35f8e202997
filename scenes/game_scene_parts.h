#pragma once
// The dialogs of the table scene, over a background that blocks the table.

#include "platform/node.h"

class GameManager;

namespace game_scene_parts {

/// The dimming background, the win, new-game and quit dialogs and the progress
/// indicator, drawn in that order over everything built before.
void buildDialogs(engine::Node* canvas, GameManager* gm);

} // namespace game_scene_parts
