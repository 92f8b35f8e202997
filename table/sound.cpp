// The table's sound effects and the sound setting with its on-screen control.

#include "platform/engine.h"
#include "screens/title_scene_script.h"
#include "table/game_manager.h"

// Each guard drops the request silently: sound off, an index outside the clip list, or an empty
// clip. One audio source serves every effect, so each new sound replaces the source's clip.
void GameManager::playSound(int whichSound) {
    if (!mIsSoundEnabled) return;
    if (whichSound < 0 || whichSound >= static_cast<int>(mAudioClips.size())) return;
    const engine::AudioClip& clip = mAudioClips[static_cast<std::size_t>(whichSound)];
    if (clip.empty()) return;
    mAudioSource->clip = clip;
    mAudioSource->play();
}

void GameManager::getSoundSettings() {
    // With nothing stored the default of 1 means sound on; a stored value other than 1 reads as
    // off.
    mIsSoundEnabled =
        engine::current().settings().getInt(TitleSceneScript::PREFERENCE_SOUND, 1) == 1;
    setSoundToggle();
}

// The flip comes before the tap sound, so turning sound on is heard and turning it off is silent.
void GameManager::onSoundSettingChanged() {
    mIsSoundEnabled = !mIsSoundEnabled;
    saveSoundPreferences();
    setSoundToggle();
    playSound(BUTTON_TAP);
}

void GameManager::saveSoundPreferences() {
    engine::Settings& settings = engine::current().settings();
    settings.setInt(TitleSceneScript::PREFERENCE_SOUND, mIsSoundEnabled ? 1 : 0);
    settings.flush();
}

void GameManager::setSoundToggle() {
    if (engine::Node* on = mSettingBtn->find("sound")) on->setActive(mIsSoundEnabled);
    if (engine::Node* off = mSettingBtn->find("mute")) off->setActive(!mIsSoundEnabled);
}
