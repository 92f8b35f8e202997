#pragma once
// The game's art as the backends are handed it: the window's and the page's.

#include "art/art.h"
#include "art/sounds.h"
#include "art/sprite_names.h"
#include "platform/audio.h"
#include "platform/scene_view.h"

#include <iterator>

inline engine::SceneArt gameArt() {
    return {art::paintSprite, art::isClip, art::paintClipFrame, art::isRound};
}

/// The nine table sounds and the title's.
inline engine::SoundSet gameSounds() {
    return {std::vector<std::string>(std::begin(sound::kNames), std::end(sound::kNames)),
            [](const std::string& name) { return art::synthesizeSound(name); }, art::kSampleRate};
}
