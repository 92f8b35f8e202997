#pragma once
// The game's art as the backends are handed it: the window's and the page's.

#include "art/art.h"
#include "art/sounds.h"
#include "art/sprite_names.h"
#include "platform/audio.h"
#include "platform/scene_view.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

inline engine::SceneArt gameArt() {
    return {art::paintSprite, art::isClip, art::paintClipFrame, art::isRound};
}

/// The table's sounds and the title's.
inline engine::SoundSet gameSounds() {
    std::vector<std::string> names(std::begin(sound::kNames), std::end(sound::kNames));
    names.emplace_back(sound::kRefused);
    return {std::move(names), [](const std::string& name) { return art::synthesizeSound(name); },
            art::kSampleRate};
}
