#pragma once
// The keys of the stored settings, shared by the title screen and the table.

namespace setting_keys {
inline constexpr const char* PREFERENCE_SOUND = "sound";
inline constexpr const char* LAUNCH_COUNT = "launches";
inline constexpr const char* DECKS = "decks";                ///< 1 or 3
inline constexpr const char* WINNABLE_ONLY = "winnableOnly"; ///< 0 or 1
} // namespace setting_keys
