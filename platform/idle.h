#pragma once
// What a backend's loop does between frames: while anything moves it draws at the
// display's rate; otherwise it sleeps until input, the engine's next timer or, while
// the table's clock ticks, the clock's next whole second.

#include "platform/draw_list.h"
#include "platform/engine.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The platform time (as `Engine::clockNow`) at which a loop with nothing moving must
/// run its next frame; infinity when only input can change anything.
double nextWake(const Engine& engine, double now);

/// Where a key taps: the centre of the first of these controls that is active and on
/// the screen, as a tap there would find it (a dialog over it takes the tap instead).
std::optional<ScreenPoint> controlTapPoint(const Engine& engine,
                                           const std::vector<std::string>& names);

} // namespace engine
