/*
 * Runs the title screen: it reads the game left in the settings storage, shapes the play controls
 * around it and sends the player on to other scenes by name. The optional kept game decides the
 * path: with none, New game and the deal of the day load the table at once; with one, both go
 * through the give-up question, and a flag remembers which of the two its yes should start. The
 * start must read the kept game before it lays out the controls, since they depend on it. Both
 * dialogs share one dimming node, switched on and off together with them.
 */
#include "screens/title_scene_script.h"

#include "platform/components.h"
#include "platform/engine.h"
#include "platform/settings.h"
#include "screens/quit_dialog.h"
#include "table/statistics.h"

#include <limits>

namespace {
// Reading, holding and removing the kept game all go by this one document name.
constexpr const char* kKeptGame = "game";
} // namespace

bool TitleSceneScript::mInitialized = false;

void TitleSceneScript::awake() {
    // onQuit calls this through invoke by its text name, so the two strings must stay alike.
    registerMethod("quitApp", [this] { quitApp(); });
}

void TitleSceneScript::start() {
    engine::current().logger().setEnabled(false);
    engine::current().input().setMultiTouch(false);
    getSoundSettings();
    getLaunchCount();
    mQuitDialog = node()->getComponent<QuitDialog>();
    readKeptGame();
    showPlayControls();
    // Only the first title screen of a process counts the launch.
    if (mInitialized) return;
    mInitialized = true;
    setLaunchCount();
}

void TitleSceneScript::update() {
    if (engine::current().input().backKeyDown()) onBack();
}

void TitleSceneScript::onBack() {
    // The give-up question is tested first, so one press closes at most one dialog, and the quit
    // question opens only when neither is showing.
    if (mGiveUpDialog && mGiveUpDialog->isShowing)
        onHideGiveUpDialog();
    else if (mQuitDialog && mQuitDialog->isShowing)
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

void TitleSceneScript::onNewGame() {
    askToGiveUp(false);
}

void TitleSceneScript::askToGiveUp(bool forDaily) {
    playSound(0);
    if (!mKeptGame) return forDaily ? playDaily() : onPlay();
    // Stored because the dialog's yes does not say which button asked; onGiveUp reads it back.
    mGiveUpForDaily = forDaily;
    mDiaogBG->setActive(true);
    mGiveUpDialog->show();
}

void TitleSceneScript::onGiveUp() {
    // A second press while the dialog slides away would count the game twice.
    if (!mGiveUpDialog->isShowing || !mKeptGame) return;
    onHideGiveUpDialog();
    auto& settings = engine::current().settings();
    engine::SettingsStorage* storage = settings.storage();
    // Another game that plays the kept game keeps it; this one deals anew regardless.
    if (storage && storage->holdDocument(kKeptGame)) {
        // Counted as played at its first move: given up, it is lost.
        Statistics(settings, Statistics::kindOf(mKeptGame->rules, mKeptGame->kind))
            .gameLost(static_cast<int>(mKeptGame->clockSeconds));
        // Removed only while the document is held and after the loss is recorded. Without the hold
        // neither happens, yet the copy in memory is still dropped below.
        storage->removeDocument(kKeptGame);
    }
    mKeptGame.reset();
    if (mGiveUpForDaily)
        playDaily();
    else
        onPlay();
}

void TitleSceneScript::onDaily() {
    askToGiveUp(true);
}

void TitleSceneScript::playDaily() {
    // Set before the scene is loaded, so that the request is in place when the table starts.
    if (mDailyAsked) *mDailyAsked = mToday;
    engine::current().scenes().load("GameScene");
}

void TitleSceneScript::onHideGiveUpDialog() {
    mDiaogBG->setActive(false);
    mGiveUpDialog->hide();
}

std::string TitleSceneScript::describe(const model::Game& game) {
    std::string line = game.rules == model::Rules::Classic ? "Classic rules · " : "Easy rules · ";
    // Any count of copies other than one reads as three decks.
    line += model::Game::copiesOfKind(game.kind) == 1 ? "one deck" : "three decks";
    if (game.dealNumber) line += " · deal " + std::to_string(*game.dealNumber);
    return line;
}

void TitleSceneScript::readKeptGame() {
    // Cleared first, so that each early return below leaves no game kept.
    mKeptGame.reset();
    engine::SettingsStorage* storage = engine::current().settings().storage();
    if (!storage) return;
    engine::SmallFile read = storage->readDocument(kKeptGame, model::Game::kMaxTextBytes);
    if (read.status != engine::SmallFile::Status::Read) return;
    // One the table cannot resume is set aside by the table, which says why.
    std::string why;
    mKeptGame = model::Game::parse(read.content, why);
}

void TitleSceneScript::showPlayControls() {
    // Without a Play button nothing is laid out; with one, the New game button and the kept line
    // must be set too.
    if (!mPlayButton) return;
    bool kept = mKeptGame.has_value();
    // Continue and New game share Play's row, side by side.
    mPlayButton->setLocalPosition({mPlayRowAt.x + (kept ? -135.0f : 0.0f), mPlayRowAt.y});
    mNewGameButton->setLocalPosition({mPlayRowAt.x + 135, mPlayRowAt.y});
    // Continue, 250 wide and centred at -135, reaches from -260 to -10 about the row's middle.
    // Play alone, 520 wide, starts at the same left edge.
    mPlayButton->getComponent<engine::Image>()->size = {kept ? 250.0f : 520.0f, 150};
    auto* label = mPlayButton->find("Label")->getComponent<engine::Text>();
    label->text = kept ? "Continue" : "Play";
    label->fontSize = kept ? 40 : 56;
    // The label's box follows the new width, so it has to be set after the image's size.
    label->size = mPlayButton->getComponent<engine::Image>()->size;
    mNewGameButton->setActive(kept);
    mKeptLine->setActive(kept);
    if (kept) mKeptLine->getComponent<engine::Text>()->text = describe(*mKeptGame);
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
    // Sound is on when nothing is stored yet; a stored value other than 1 means off.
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
    // Sound 0 is the only one there is: other numbers stay silent, as does a scene without clips
    // or a source.
    if (!mIsSoundEnabled || whichSound != 0 || mAudioClips.empty() || !mAudioSource) return;
    mAudioSource->clip = mAudioClips[0];
    mAudioSource->play();
}
