/*
 * Times clips against the engine clock: `play` stamps the start, `progress` measures from it and
 * `update` ends a play-once clip.
 */
#include "platform/clip_player.h"

#include "platform/engine.h"

#include <algorithm>

namespace engine {

double ClipPlayer::length() const {
    auto it = clips.find(sequence_);
    return it == clips.end() ? 0.0 : it->second;
}

void ClipPlayer::play() {
    playing_ = true;
    ended_ = false;
    startTime_ = current().time();
    ++plays_;
}

float ClipPlayer::progress() const {
    if (ended_) return 1.0f;
    if (!playing_) return 0.0f;
    double len = length();
    // An unknown sequence has length 0 and counts as complete, which also avoids dividing by zero.
    if (len <= 0) return 1.0f;
    double t = (current().time() - startTime_) / len;
    // Looping keeps the fraction: 2.5 s into a 2 s clip is 1.25, reported as 0.25.
    return static_cast<float>(loopOnce_ ? std::min(t, 1.0) : t - static_cast<long>(t));
}

void ClipPlayer::update() {
    if (!playing_ || !loopOnce_) return;
    if (current().time() + 1e-6 < startTime_ + length()) return;
    playing_ = false;
    ended_ = true;
    // Raised after the flags are set, so a handler that calls `play` again keeps its new state.
    onPlayStopped.raise(node());
}

} // namespace engine
