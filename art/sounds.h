#pragma once
// The game's sounds, synthesized: soft noise shaped like card sounds, chimes for the
// row clears and the win.

#include <cstdint>
#include <string_view>
#include <vector>

namespace art {

inline constexpr int kSampleRate = 44100;

/// A sound as 16-bit stereo samples, left and right interleaved, at kSampleRate;
/// empty for a name that is not one of sound::kNames.
std::vector<int16_t> synthesizeSound(std::string_view name);

} // namespace art
