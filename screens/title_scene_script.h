#pragma once
// The title screen's controller: play, help and quit, the button sound, and the count
// of app launches.

#include "platform/audio.h"
#include "platform/node.h"
#include "screens/setting_keys.h"
#include "solver/daily_deal.h"

#include <cstdint>
#include <vector>

class QuitDialog;

class TitleSceneScript : public engine::ComponentOf<TitleSceneScript> {
  public:
    static constexpr const char* PREFERENCE_SOUND = setting_keys::PREFERENCE_SOUND;
    static constexpr const char* LAUNCH_COUNT = setting_keys::LAUNCH_COUNT;

    bool mIsSoundEnabled = false;
    engine::AudioSource* mAudioSource = nullptr;
    std::vector<engine::AudioClip> mAudioClips; ///< only the first is played
    QuitDialog* mQuitDialog = nullptr;          ///< taken from this node at start
    engine::Node* mDiaogBG = nullptr;           ///< dims the title behind the quit dialog
    std::int32_t mLaunchCount = 0;
    /// The day whose deal of the day the title offers.
    solver::CalendarDate mToday;
    /// Set once this process's launch has been counted; kept across scene loads.
    static bool mInitialized;
    /// Puts the class-wide state back to its start values (a new process).
    static void resetClassState() { mInitialized = false; }

    void awake() override;
    void start() override;
    /// The back key opens or closes the quit dialog.
    void update() override;

    void onBack();
    void showQuitDialog();
    void onPlay();
    void onHelp();
    /// The player's statistics.
    void onStats();
    /// The options screen: sound and fast animations.
    void onOptions();
    /// The quit dialog's confirm control: the app quits 0.4 s later, once the dialog
    /// has slid out.
    void onQuit();
    void onHideQuitDialog();
    void quitApp();
    void getSoundSettings();
    void getLaunchCount();
    void setLaunchCount();
    void playSound(int whichSound);
};
