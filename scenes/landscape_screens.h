#pragma once
// The title, help, statistics and options screens fitted to the screen. Upright, each
// stands as its scene built it. On a screen wider than tall the canvas shows as many
// units from top to bottom as a phone shows across, so that text and controls keep the
// size they have on a phone held upright, and what stands in one column there stands
// in two side by side.

#include "platform/node.h"

#include <vector>

class TitleSceneScript;

namespace landscape_screens {

/// The logo and the buttons to the other screens on the left; the deal choices, Play
/// and the deal of the day on the right.
void fitTitle(engine::Node* canvas, TitleSceneScript* script, std::vector<engine::Node*> covers);
/// The rules' sections in two columns; `sections` holds each one's heading and body.
void fitHelp(engine::Node* canvas, std::vector<std::vector<engine::Node*>> sections,
             std::vector<engine::Node*> covers);
/// The figures' rows in two columns, Reset under them.
void fitStats(engine::Node* canvas, std::vector<engine::Node*> rows,
              std::vector<engine::Node*> covers);
/// The switches' rows under the title, the close control in the corner.
void fitOptions(engine::Node* canvas, std::vector<engine::Node*> rows,
                std::vector<engine::Node*> covers);

} // namespace landscape_screens
