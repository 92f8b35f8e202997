#pragma once
// The options screen's controller: the sound and fast animations switches, each
// stored at once, and the way back to the title.

#include "platform/audio.h"
#include "platform/components.h"
#include "platform/node.h"

class OptionsSceneScript : public engine::ComponentOf<OptionsSceneScript> {
  public:
    engine::Image* mSoundSwitch = nullptr;
    engine::Image* mFastSwitch = nullptr;
    engine::AudioSource* mAudioSource = nullptr; ///< plays the button sound

    void start() override { showSwitches(); }
    /// The back key leads back to the title.
    void update() override;

    void onClose();
    void onSound();
    void onFast();
    bool soundOn() const;
    bool fast() const;

  private:
    void flip(const char* key, int defaultValue);
    void showSwitches();
};
