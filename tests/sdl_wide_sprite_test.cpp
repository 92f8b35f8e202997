// A backdrop wider than the window keeps only the columns the window shows: those
// columns look exactly as they do in a window wide enough for the whole backdrop,
// painted afresh or read from the sprite cache.

#include "app/game_art.h"
#include "art/sprite_names.h"
#include "platform/engine.h"
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

/// The window's pixels showing the table's felt (1600 units wide, 400 pixels at this
/// height) under a card, in a window of `width` x 480.
std::vector<uint32_t> feltIn(int width, const fs::path& cacheFile) {
    engine::sdl::WindowOptions options{width, 480, "test", false};
    options.art = gameArt();
    options.spriteCache = {{cacheFile, "v1"}};
    std::string error;
    auto window = engine::sdl::Window::open(options, error);
    if (!window) return {};
    engine::Engine eng(window->screen());
    eng.scenes().registerScene("Test", [](engine::SceneManager& s) {
        s.addRoot("Camera")->addComponent<engine::Camera>(9.6f);
        engine::Node* canvas = s.addRoot("Canvas");
        canvas->setLocalScale({0.01f, 0.01f, 1});
        canvas->addChild("felt")->addComponent<engine::Image>(sprite::kTableBackground,
                                                              engine::Size{1600, 1920});
        canvas->addChild("card")->addComponent<engine::Image>(sprite::kCardBack,
                                                              engine::Size{300, 420});
    });
    eng.scenes().loadNow("Test");
    window->drawWhole(eng);
    int w = 0, h = 0;
    return window->readPixels(w, h);
}

TEST(WideSprite, ShowsTheSameColumnsAsAWindowThatHoldsItWhole) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    fs::path dir = fs::temp_directory_path() / ("wide-sprite-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const int wide = 420, narrow = 270, height = 480;
    std::vector<uint32_t> whole = feltIn(wide, dir / "wide");
    if (whole.empty()) GTEST_SKIP() << "no SDL window here";
    for (const char* start : {"painted", "from the cache"}) {
        SCOPED_TRACE(start);
        std::vector<uint32_t> part = feltIn(narrow, dir / "narrow");
        ASSERT_EQ(part.size(), static_cast<size_t>(narrow) * height);
        const int offset = (wide - narrow) / 2;
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < narrow; ++x)
                differ += part[y * narrow + x] != whole[y * wide + x + offset];
        EXPECT_EQ(differ, 0);
    }
    fs::remove_all(dir);
}

} // namespace
