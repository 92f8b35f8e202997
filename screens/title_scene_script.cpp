#include "screens/title_scene_script.h"

#include "platform/engine.h"
#include "screens/quit_dialog.h"

#include <limits>

bool TitleSceneScript::mInitialized = false;

void TitleSceneScript::awake() {
    registerMethod("quitApp", [this] { quitApp(); });
}

void TitleSceneScript::start() {
    engine::current().logger().setEnabled(false);
    engine::current().input().setMultiTouch(false);
    getSoundSettings();
    getLaunchCount();
    mQuitDialog = node()->getComponent<QuitDialog>();
    // Only the first title screen of a process counts the launch.
    if (mInitialized) return;
    mInitialized = true;
    setLaunchCount();
}

void TitleSceneScript::update() {
    if (engine::current().input().backKeyDown()) onBack();
}

void TitleSceneScript::onBack() {
    if (mQuitDialog && mQuitDialog->isShowing)
        onHideQuitDialog();
    else
        showQuitDialog();
}

void TitleSceneScript::showQuitDialog() {
    mDiaogBG->setActive(true);
    mQuitDialog->show();
}

void TitleSceneScript::onPlay() {
    playSound(0);
    engine::current().scenes().load("GameScene");
}

void TitleSceneScript::onHelp() {
    playSound(0);
    engine::current().scenes().load("HelpScene");
}

void TitleSceneScript::onStats() {
    playSound(0);
    engine::current().scenes().load("StatsScene");
}

void TitleSceneScript::onOptions() {
    playSound(0);
    engine::current().scenes().load("OptionsScene");
}

void TitleSceneScript::onQuit() {
    onHideQuitDialog();
    invoke("quitApp", 0.4);
}

void TitleSceneScript::onHideQuitDialog() {
    mDiaogBG->setActive(false);
    mQuitDialog->hide();
}

void TitleSceneScript::quitApp() {
    engine::current().quit();
}

void TitleSceneScript::getSoundSettings() {
    mIsSoundEnabled = engine::current().settings().getInt(PREFERENCE_SOUND, 1) == 1;
}

void TitleSceneScript::getLaunchCount() {
    mLaunchCount = engine::current().settings().getInt(LAUNCH_COUNT, 0);
}

void TitleSceneScript::setLaunchCount() {
    auto& settings = engine::current().settings();
    // Counted on what is on disk: two games started at once count two launches.
    settings.update([&] {
        getLaunchCount();
        // The count stops at its largest value instead of wrapping round.
        if (mLaunchCount < std::numeric_limits<std::int32_t>::max()) ++mLaunchCount;
        settings.setInt(LAUNCH_COUNT, mLaunchCount);
    });
}

void TitleSceneScript::playSound(int whichSound) {
    if (!mIsSoundEnabled || whichSound != 0 || mAudioClips.empty() || !mAudioSource) return;
    mAudioSource->clip = mAudioClips[0];
    mAudioSource->play();
}
