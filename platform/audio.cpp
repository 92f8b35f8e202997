/*
 * Sends a source's clip to the current engine's audio output, ignoring empty clips.
 */
#include "platform/audio.h"

#include "platform/engine.h"

namespace engine {

void AudioSource::play() {
    if (clip.empty()) return;
    current().audio().play(name, clip);
}

} // namespace engine
