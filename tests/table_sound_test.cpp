// The table's sounds and the sound setting: read at start, flipped by the sound
// control, stored and flushed at once.

#include "art/sprite_names.h"
#include "table_fixture.h"

namespace {
/// What the settings file on disk holds for "sound" (-1: nothing).
int storedSound() {
    // A new Settings object reads the folder afresh, so a value that was set but not yet flushed
    // does not show here.
    return engine::Settings(tableSettingsFolder()).getInt("sound", -1);
}
} // namespace

TEST_F(TableTest, SoundSettingIsReadAtStart) {
    struct Case {
        int stored; ///< -1: no key
        bool on;
    };
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        if (c.stored >= 0) engine.settings().setInt("sound", c.stored);
        sounds();
        startDealt();
        EXPECT_EQ(gm->mIsSoundEnabled, c.on) << c.stored;
        EXPECT_EQ(gm->mSettingBtn->find("sound")->activeSelf(), c.on) << c.stored;
        EXPECT_EQ(gm->mSettingBtn->find("mute")->activeSelf(), !c.on) << c.stored;
        std::vector<int> played = sounds();
        EXPECT_EQ(played.size(), c.on ? 28u : 0u) << "the deal sounds, " << c.stored;
    }
}

TEST_F(TableTest, SoundControlFlipsStoresAndFlushes) {
    // Starts from 2, which reads as off, so the first press must switch the sound on and store 1.
    engine.settings().setInt("sound", 2);
    startDealt();
    sounds();
    press("sound");
    EXPECT_TRUE(gm->mIsSoundEnabled);
    EXPECT_EQ(storedSound(), 1);
    // The setting flips before the tap sound is played, so switching on is heard and switching off
    // is silent.
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP}) << "heard once switched on";
    EXPECT_TRUE(gm->mSettingBtn->find("sound")->activeSelf());

    press("sound");
    EXPECT_FALSE(gm->mIsSoundEnabled);
    EXPECT_EQ(storedSound(), 0);
    EXPECT_TRUE(sounds().empty()) << "not heard once switched off";
    EXPECT_TRUE(gm->mSettingBtn->find("mute")->activeSelf());
    tap(deckTop());
    advance(1.0);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(TableTest, EachSoundIdPlaysItsClipAndOthersNothing) {
    startDealt();
    sounds();
    for (int id = -1; id <= 10; ++id)
        gm->playSound(id);
    auto& played = static_cast<engine::RecordingAudio&>(engine.audio()).played();
    ASSERT_EQ(played.size(), 10u);
    for (int id = 0; id < 10; ++id) {
        EXPECT_EQ(played[static_cast<std::size_t>(id)].clip.id, id);
        EXPECT_EQ(played[static_cast<std::size_t>(id)].clip.sound,
                  id < 9 ? sound::kNames[id] : sound::kRefused);
    }
}

TEST_F(TableTest, ACardThatCannotBePlayedAnswersItsTapWithTheQuietSound) {
    // A free card without a partner anywhere, and a covered one that has a free partner.
    const std::pair<const char*, std::pair<int, int>> refused[] = {{"no partner", {7, 3}},
                                                                   {"covered", {6, 0}}};
    for (bool on : {true, false})
        for (auto& [what, place] : refused) {
            engine.settings().setInt("sound", on ? 1 : 0);
            startDealt(StackedDeal().at(7, 0, "S1").at(7, 1, "H12").at(6, 0, "D12"));
            sounds();
            tap(card(place.first, place.second));
            EXPECT_EQ(sounds(), on ? std::vector<int>{GameManager::REFUSED} : std::vector<int>{})
                << what;
            tap(card(7, 0)); // a pair: its own sounds, not the refusal's
            advance(1.5);
            for (int id : sounds())
                EXPECT_NE(id, GameManager::REFUSED);
        }
}
