// The options screen: reached from the title and left for it, its switches stored at
// once and shown as they stand, and its sound the very setting the table plays by.

#include "art/sprite_names.h"
#include "screens/options_scene_script.h"
#include "screens/setting_keys.h"
#include "screens_fixture.h"
#include "table/game_manager.h"

namespace {

class OptionsScreenTest : public ScreensTest {
  protected:
    OptionsScreenTest() {
        tap("options");
        EXPECT_EQ(activeScene(), "OptionsScene");
    }
    OptionsSceneScript* script() {
        return sceneNode("OptionsSceneScript")->getComponent<OptionsSceneScript>();
    }
    /// The sounds the options screen started since the last call.
    std::size_t switchSounds() {
        std::size_t n = 0;
        for (auto& p : audio().take())
            n += p.source == "options";
        return n;
    }
    /// The value on disk, as the next run reads it.
    int stored(const std::string& key) {
        return engine::Settings(testSettingsFolder()).getInt(key, -1);
    }
};

TEST_F(OptionsScreenTest, CloseAndTheBackKeyReturnToTheTitle) {
    tap("close");
    EXPECT_EQ(activeScene(), "TitleScene");
    tap("options");
    ASSERT_EQ(activeScene(), "OptionsScene");
    pressBack();
    EXPECT_EQ(activeScene(), "TitleScene");
}

TEST_F(OptionsScreenTest, EachSwitchFlipsItsStoredSettingAndShowsIt) {
    struct Case {
        const char* control;
        const char* key;
        bool atFirst;
        engine::Image* OptionsSceneScript::*knob;
        bool (OptionsSceneScript::*reads)() const;
    };
    for (Case c : {Case{"sound", "sound", true, &OptionsSceneScript::mSoundSwitch,
                        &OptionsSceneScript::soundOn},
                   Case{"fast", "fast", false, &OptionsSceneScript::mFastSwitch,
                        &OptionsSceneScript::fast}}) {
        SCOPED_TRACE(c.control);
        auto knobShows = [&](bool on) {
            EXPECT_EQ((script()->*c.knob)->sprite, on ? sprite::kSwitchOn : sprite::kSwitchOff);
            EXPECT_EQ((script()->*c.reads)(), on);
        };
        knobShows(c.atFirst);
        tap(c.control);
        knobShows(!c.atFirst);
        EXPECT_EQ(stored(c.key), c.atFirst ? 0 : 1);
        // A fresh screen reads the stored value back.
        tap("close");
        tap("options");
        knobShows(!c.atFirst);
        tap(c.control);
        knobShows(c.atFirst);
        EXPECT_EQ(stored(c.key), c.atFirst ? 1 : 0);
    }
    EXPECT_EQ(fastAnimations(engine.settings()), false);
    tap("fast");
    EXPECT_EQ(fastAnimations(engine.settings()), true);
}

TEST_F(OptionsScreenTest, TheSwitchSoundsOnlyWhenSoundIsOn) {
    tap("fast");
    EXPECT_EQ(switchSounds(), 1u);
    tap("sound"); // now off: silent
    tap("fast");
    EXPECT_EQ(switchSounds(), 0u);
    tap("sound"); // back on: the switch answers
    EXPECT_EQ(switchSounds(), 1u);
}

TEST_F(OptionsScreenTest, TheTableAndTheTitlePlayByTheSoundChosenHere) {
    tap("sound");
    tap("close");
    audio().take();
    tap("help");
    EXPECT_TRUE(audio().take().empty()) << "the title's button sound";
    tap("close");
    engine.scenes().loadNow("GameScene");
    GameManager* gm = sceneNode("Canvas/Table")->getComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->mIsSoundEnabled);
}

} // namespace
