#pragma once
// The game's art, painted procedurally: every sprite the scenes name, the frames of
// the two clips, and the sounds.
//
// Painters work in logical units: a sprite of size (w, h) covers (0, 0) to (w, h) of
// the canvas, y down. The backend scales the canvas to its pixel density beforehand.

#include "platform/components.h"
#include "platform/draw.h"

#include <string>
#include <string_view>
#include <vector>

namespace art {

/// Every sprite name that `paintSprite` knows: those of sprite_names.h and the Deck's.
const std::vector<std::string>& spriteNames();
/// Paints a sprite; false (and nothing painted) for an unknown name.
bool paintSprite(engine::Canvas& canvas, std::string_view name, engine::Size size);

/// Sprites painted within the circle inscribed in their size (the title's rays).
bool isRound(std::string_view name);

/// The clips that `paintClipFrame` knows, and their suggested lengths in seconds.
bool isClip(std::string_view name);
double clipSeconds(std::string_view name);
/// Paints the frame of a clip at `progress` (0 to 1) into a box of `size`.
void paintClipFrame(engine::Canvas& canvas, std::string_view name, engine::Size size,
                    float progress);

} // namespace art
