// The title screen: launch count, back key, quit dialog, button sound, and the way to
// the help screen and back.

#include "art/sprite_names.h"
#include "screens/quit_dialog.h"
#include "screens/rotate.h"
#include "screens/title_scene_script.h"
#include "screens_fixture.h"

#include <optional>

namespace {

// Drives the title scene on a headless engine with taps, back keys and timed frames, then checks
// the script's state, the dialog panel's place, the recorded sounds and the stored settings. The
// base fixture has loaded the title before a TitleScreenTest body begins. Stored values are read
// through a second settings object on the same folder, so they show only what has been flushed,
// and -1 means the key is missing. A later launch is played by resetting the script's class state
// and loading the title on another engine. The last test needs no engine and checks the text for a
// kept game.
int storedInt(const std::string& key) {
    return engine::Settings(testSettingsFolder()).getInt(key, -1);
}

class TitleScreenTest : public ScreensTest {
  protected:
    // Looked up anew on each call, because a test that leaves the title and comes back must not
    // hold on to the script of the earlier scene.
    TitleSceneScript* script() {
        return sceneNode("TitleSceneScript")->getComponent<TitleSceneScript>();
    }
    QuitDialog* quitDialog() { return script()->mQuitDialog; }
    engine::Node* dimmer() { return script()->mDiaogBG; }
    engine::Vec3 panelPosition() { return quitDialog()->mQuitDialog->localPosition(); }
    // Taking the recording also drops the sounds of other sources, so a second call reports only
    // what was played after the first.
    std::vector<engine::RecordingAudio::Played> titleSounds() {
        std::vector<engine::RecordingAudio::Played> out;
        for (auto& p : audio().take())
            if (p.source == "title") out.push_back(p);
        return out;
    }
};

// The panel's local position at the two ends of its slide. The tests wait 0.35 seconds for it to
// get from one to the other.
constexpr engine::Vec3 kShown{0, 0, 0};
constexpr engine::Vec3 kHidden{0, 1700, 0};

TEST_F(TitleScreenTest, CountsTheLaunchOncePerProcessAndFlushesItAtOnce) {
    // A second store on the same folder sees the count: it is on disk already.
    EXPECT_EQ(storedInt("launches"), 1);
    EXPECT_EQ(script()->mLaunchCount, 1);

    tap("help");
    ASSERT_EQ(activeScene(), "HelpScene");
    tap("close");
    ASSERT_EQ(activeScene(), "TitleScene");
    EXPECT_EQ(storedInt("launches"), 1);
    EXPECT_EQ(script()->mLaunchCount, 1);

    // The app started again on the same device.
    TitleSceneScript::resetClassState();
    // The first engine is still alive here, so the new one can learn of the earlier launch only
    // from the folder: it reads 1 and stores 2.
    engine::Engine nextRun({}, std::make_unique<engine::Settings>(testSettingsFolder()));
    registerScenes(nextRun.scenes(), GameOptions{});
    nextRun.scenes().loadNow("TitleScene");
    EXPECT_EQ(storedInt("launches"), 2);
}

// From 2147483646 the launch still counts and reaches 2147483647; from there one more would
// overflow an int, so the value must stay.
TEST_F(TitleScreenTest, TheLaunchCountStopsAtItsLargestValue) {
    for (int stored : {2147483646, 2147483647}) {
        engine::Settings seeded(testSettingsFolder());
        seeded.setInt("launches", stored);
        // The next engine opens its own settings from disk, so the seeded value has to be flushed
        // first. Without the reset below, the launch would count as already made and 2147483646
        // would stay.
        ASSERT_TRUE(seeded.flush());
        TitleSceneScript::resetClassState();
        engine::Engine nextRun({}, std::make_unique<engine::Settings>(testSettingsFolder()));
        registerScenes(nextRun.scenes(), GameOptions{});
        nextRun.scenes().loadNow("TitleScene");
        EXPECT_EQ(storedInt("launches"), 2147483647) << stored;
    }
}

TEST_F(TitleScreenTest, SwitchesLoggingAndMultiTouchOff) {
    EXPECT_FALSE(engine.logger().enabled());
    EXPECT_FALSE(engine.input().multiTouch());
}

// The flag and the dimmer change in the same frame as the key, while the panel needs the slide
// time. That is why only the panel is checked after a wait.
TEST_F(TitleScreenTest, BackKeyOpensTheQuitDialogAndASecondOneClosesIt) {
    ASSERT_FALSE(dimmer()->activeSelf());
    ASSERT_EQ(panelPosition(), kHidden);

    pressBack();
    EXPECT_TRUE(quitDialog()->isShowing);
    EXPECT_TRUE(dimmer()->activeSelf());
    advance(0.35);
    EXPECT_EQ(panelPosition(), kShown);

    pressBack();
    EXPECT_FALSE(quitDialog()->isShowing);
    EXPECT_FALSE(dimmer()->activeSelf());
    advance(0.35);
    EXPECT_EQ(panelPosition(), kHidden);
    EXPECT_TRUE(titleSounds().empty());
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(TitleScreenTest, TheDimmedBackgroundKeepsTapsFromTheTitle) {
    tap("quit");
    ASSERT_TRUE(quitDialog()->isShowing);
    advance(0.35);
    // The tap is aimed at the button's place on the screen, so whatever lies in front there
    // receives it.
    tap("play"); // hidden behind the background
    tap("help");
    advance(0.1);
    EXPECT_EQ(activeScene(), "TitleScene");
    EXPECT_TRUE(quitDialog()->isShowing);
}

TEST_F(TitleScreenTest, ConfirmingQuitEndsTheAppOnceTheDialogHasSlidOut) {
    tap("quit");
    advance(0.35);
    tap("quit-yes");
    // Taken after the frame that delivered the tap. The frames at 0.39 and 0.41 seconds bracket a
    // quit delay of 0.4, and by the earlier one the panel must already be out of sight.
    double pressed = now();
    EXPECT_FALSE(quitDialog()->isShowing);
    EXPECT_FALSE(dimmer()->activeSelf());
    engine.runFrameAt(pressed + 0.39);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(panelPosition(), kHidden);
    engine.runFrameAt(pressed + 0.41);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(TitleScreenTest, DismissingTheQuitDialogKeepsTheAppRunning) {
    tap("quit");
    advance(0.35);
    tap("quit-no");
    EXPECT_FALSE(quitDialog()->isShowing);
    EXPECT_FALSE(dimmer()->activeSelf());
    // Well past the 0.4 seconds after which a confirmed quit would have ended the app.
    advance(1);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(panelPosition(), kHidden);
}

TEST_F(TitleScreenTest, PlayAndHelpTapSoundFollowsTheStoredSetting) {
    struct Case {
        // An empty value leaves the setting untouched. Nothing removes the key between rounds, so
        // the case with a missing setting has to come first.
        std::optional<int> stored;
        const char* control;
        const char* scene;
        bool heard;
    };
    // Only a missing value or exactly 1 is heard; 2 is as silent as 0.
    const Case cases[] = {
        {std::nullopt, "help", "HelpScene", true}, {1, "play", "GameScene", true},
        {0, "help", "HelpScene", false},           {0, "play", "GameScene", false},
        {2, "help", "HelpScene", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " with sound " +
                     (c.stored ? std::to_string(*c.stored) : "missing"));
        if (c.stored) engine.settings().setInt("sound", *c.stored);
        engine.scenes().loadNow("TitleScene");
        // Drops what earlier rounds and the loading of the scene recorded, so that only this tap
        // is counted.
        audio().take();
        tap(c.control);
        EXPECT_EQ(activeScene(), c.scene);
        auto sounds = titleSounds();
        if (c.heard) {
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_EQ(sounds[0].clip.sound, sound::kButtonTap);
        } else {
            EXPECT_TRUE(sounds.empty());
        }
    }
}

// A turn takes 3 seconds, or 120 degrees a second, towards negative z: 0.75 seconds gives -90
// degrees. At 30.75 seconds ten full turns and a quarter have passed, so the angle must be the
// same again.
TEST_F(TitleScreenTest, TheSunburstTurnsOnceEveryThreeSecondsForever) {
    engine::Node* sunburst = sceneNode("Canvas/Sunburst");
    ASSERT_NE(sunburst, nullptr);
    const double start = now();
    for (double t : {0.75, 1.5, 2.25, 30.75}) {
        // The small allowance keeps rounding in the summed frame times from costing one more
        // frame.
        while (now() < start + t - 1e-9)
            frame();
        // Reckoned from the time really reached, as the last frame may end a little after t.
        double turned = (now() - start) / 3.0 * 360.0;
        float expected = engine::normalizeDegrees(static_cast<float>(-turned));
        EXPECT_NEAR(engine::normalizeDegrees(sunburst->localEulerAngles().z), expected, 1.0f)
            << "at " << t << " s";
    }
}

// The engine must not ask for continuous frames, yet a timer must be due within one period of the
// sunburst's own frame rate, or the turning would stall.
TEST_F(TitleScreenTest, LeftOpenTheTitleWakesTheWindowOnlyForTheSunburstsSlowFrames) {
    advance(1);
    EXPECT_FALSE(engine.animating()) << "nothing on the title wants every frame";
    EXPECT_GT(engine.secondsToNextTimer(), 0);
    EXPECT_LE(engine.secondsToNextTimer(), 1.0 / Rotate::kFrameRate + 1e-9);
}

} // namespace

// The line is built from the game's rules, kind and deal number. A winnable deal reads the same as
// a plain one, and a game without a number simply ends after the decks.
TEST(TitleKeptGameLine, NamesTheKeptGamesRulesDecksAndDeal) {
    using model::Game;
    using model::Rules;
    struct Case {
        Rules rules;
        const char* kind;
        std::optional<std::uint32_t> deal;
        const char* line;
    };
    const Case cases[] = {
        {Rules::Easy, "1deck", 42, "Easy rules · one deck · deal 42"},
        {Rules::Classic, "1deck-winnable", 2, "Classic rules · one deck · deal 2"},
        {Rules::Classic, "3decks", 7, "Classic rules · three decks · deal 7"},
        {Rules::Classic, "1deck", std::nullopt, "Classic rules · one deck"},
    };
    for (const Case& c : cases) {
        int copies = Game::copiesOfKind(c.kind);
        // With no deal number the cards are still laid out as deal 1, but the game itself is told
        // of none, so the line must not name one.
        Game g =
            Game::dealt(Game::namesOfDeal(c.deal.value_or(1), copies), c.deal, c.kind, c.rules);
        EXPECT_EQ(TitleSceneScript::describe(g), c.line);
    }
}
