#pragma once
// The keys of the stored settings, shared by the title screen, the options screen and
// the table.

#include "platform/settings.h"

namespace setting_keys {
inline constexpr const char* PREFERENCE_SOUND = "sound";
inline constexpr const char* LAUNCH_COUNT = "launches";
inline constexpr const char* DECKS = "decks";                ///< 1 or 3
inline constexpr const char* WINNABLE_ONLY = "winnableOnly"; ///< 0 or 1
inline constexpr const char* FAST_ANIMATIONS = "fast";       ///< 0 (at first) or 1
inline constexpr const char* RULES = "rules";                ///< 0 easy (at first), 1 classic
} // namespace setting_keys

/// Whether the player asked for fast animations on the options screen.
inline bool fastAnimations(const engine::Settings& settings) {
    return settings.getInt(setting_keys::FAST_ANIMATIONS, 0) == 1;
}
