/*
 * Flips the two switches straight in the settings store and redraws them from there, so no second
 * copy of their state can drift apart.
 */
#include "screens/options_scene_script.h"

#include "art/sprite_names.h"
#include "platform/engine.h"
#include "screens/setting_keys.h"

namespace {

const char* switchSprite(bool on) {
    return on ? sprite::kSwitchOn : sprite::kSwitchOff;
}

} // namespace

void OptionsSceneScript::update() {
    if (engine::current().input().backKeyDown()) onClose();
}

void OptionsSceneScript::onClose() {
    engine::current().scenes().load("TitleScene");
}

void OptionsSceneScript::onSound() {
    flip(setting_keys::PREFERENCE_SOUND, 1);
}

void OptionsSceneScript::onFast() {
    flip(setting_keys::FAST_ANIMATIONS, 0);
}

bool OptionsSceneScript::soundOn() const {
    return engine::current().settings().getInt(setting_keys::PREFERENCE_SOUND, 1) == 1;
}

bool OptionsSceneScript::fast() const {
    return fastAnimations(engine::current().settings());
}

void OptionsSceneScript::flip(const char* key, int defaultValue) {
    engine::Settings& settings = engine::current().settings();
    // The default has to match the one the reading side uses: with no sound value stored it counts
    // as 1, so the first flip writes 0.
    settings.setInt(key, settings.getInt(key, defaultValue) == 1 ? 0 : 1);
    settings.flush();
    showSwitches();
    // Asked after the flip, so switching the sound off is silent.
    if (soundOn() && mAudioSource) mAudioSource->play();
}

void OptionsSceneScript::showSwitches() {
    if (mSoundSwitch) mSoundSwitch->sprite = switchSprite(soundOn());
    if (mFastSwitch) mFastSwitch->sprite = switchSprite(fast());
}
