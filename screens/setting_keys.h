#pragma once
// The keys of the two stored settings, shared by the title screen and the table.

namespace setting_keys {
inline constexpr const char* PREFERENCE_SOUND = "sound";
inline constexpr const char* LAUNCH_COUNT = "launches";
} // namespace setting_keys
