#pragma once
// The title screen's controller: play (or continue the kept game, or give it up for a
// new one), help and quit, the button sound, and the count of app launches.

#include "model/game.h"
#include "platform/audio.h"
#include "platform/node.h"
#include "screens/setting_keys.h"
#include "solver/daily_deal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
    /// The question before a kept game is given up for a new one.
    QuitDialog* mGiveUpDialog = nullptr;
    /// Play, which reads Continue while a game is kept; New game beside it then, and
    /// the line that says what the kept game is.
    engine::Node *mPlayButton = nullptr, *mNewGameButton = nullptr, *mKeptLine = nullptr;
    /// The middle of Play's row, where the screen's layout puts it.
    engine::Vec3 mPlayRowAt{0, -220, 0};
    /// The game kept from the last time, read at the start.
    std::optional<model::Game> mKeptGame;
    engine::Node* mDailyButton = nullptr;
    /// Where the title asks the next table for the deal of the day (the run's).
    std::shared_ptr<std::optional<solver::CalendarDate>> mDailyAsked;
    /// The give-up question was asked for the deal of the day, not a new game.
    bool mGiveUpForDaily = false;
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
    /// Resumes the kept game, or deals one of the choices shown.
    void onPlay();
    /// Asks whether to give up the kept game; its yes deals one of the choices shown.
    void onNewGame();
    void onGiveUp();
    /// The deal of the day of `mToday`: after the give-up question while a game is kept.
    void onDaily();
    void playDaily();
    /// With a game kept, the give-up question, whose yes deals a new game or the day's;
    /// without, that deal at once.
    void askToGiveUp(bool forDaily);
    void onHideGiveUpDialog();
    /// What the kept game is, as the title says it: "Easy rules · one deck · deal 42".
    static std::string describe(const model::Game& game);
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
    void readKeptGame();
    /// Play, or Continue with New game beside it.
    void showPlayControls();
    void getSoundSettings();
    void getLaunchCount();
    void setLaunchCount();
    void playSound(int whichSound);
};
