// The window's sound: each sound is made when it is first played, and only once.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

// Counts the calls to the sound maker to show that a clip is made at its first play after start()
// and then reused, and that an unknown name makes nothing.
TEST(SdlAudio, ASoundIsMadeWhenFirstPlayedAndKept) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::map<std::string, int> made;
    engine::SoundSet sounds{{"deal", "win"}, [&](const std::string& name) {
                                ++made[name];
                                return std::vector<int16_t>(2048, 100);
                            }};
    engine::sdl::SdlAudio audio(sounds);
    // Played before start(), this is dropped and not made later: the map is still empty after
    // start().
    audio.play("cards", {"deal"});
    EXPECT_TRUE(made.empty()) << "nothing is made before the first frame is shown";
    audio.start();
    EXPECT_LT(audio.secondsUntilRest(), 0) << "no device is open before a clip";
    for (const char* sound : {"deal", "deal", "unknown", "deal"})
        audio.play("cards", {sound});
    EXPECT_EQ(made, (std::map<std::string, int>{{"deal", 1}})) << "made once, the others never";
    // Without a working audio device there is no clip time to check, so this part is passed over.
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        EXPECT_GE(audio.secondsUntilRest(), 0) << "the clip opened the device";
    }
}

} // namespace
