// The sprite cache file: what it keeps comes back bit for bit, and a file that is stale
// or damaged in any way is never used but written anew. And the window draws the same
// pixels from a cold cache, a warm one and a corrupt one.

#include "app/game_art.h"
#include "engine_fixture.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using engine::sdl::SpriteCache;

// Writes small sprites through one cache object and reads them through another on the same file,
// so that what passes between them has been on disk. The tests then change the version, the size
// or the bytes of the file and expect a refusal, followed by a good file after the next add and
// save. The last test does the same with a real window, comparing whole frames and asking whether
// anything was painted. Sprites here are 5 by 3 pixels of 4 bytes, 60 bytes each.
constexpr int kW = 5, kH = 3;

// Each byte is seed + 7i, cut to 8 bits: with seed 1, byte 5 is 36. No value repeats within the 60
// bytes, so a shifted or swapped pixel shows up.
std::vector<uint8_t> pixelsOf(uint8_t seed, int pitch = kW * 4) {
    std::vector<uint8_t> p(static_cast<size_t>(pitch) * kH);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<uint8_t>(seed + i * 7);
    return p;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller opens it again.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class SpriteCacheTest : public ::testing::Test {
  protected:
    // Clears what an earlier run may have left under the same name. The folders above the file are
    // not made here, so saving has to create them.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("sprite-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "pyramid" / "sprites";
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A file holding sprites "a" and "b" of version "v1".
    void writeTwo() {
        SpriteCache cache(file, "v1");
        cache.add("a", kW, kH, pixelsOf(1).data(), kW * 4);
        cache.add("b", kW, kH, pixelsOf(2).data(), kW * 4);
        std::string error;
        ASSERT_TRUE(cache.save(error)) << error;
    }
    /// Whether a cache of `version` gives back "a" as it was added.
    bool readsA(const std::string& version = "v1", int pitch = kW * 4) {
        SpriteCache cache(file, version);
        // Rows in the buffer lie pitch bytes apart and only the first 20 of each are compared.
        // With a pitch of 32, row 1 starts at byte 32 here but at byte 20 in the packed source.
        std::vector<uint8_t> out(static_cast<size_t>(pitch) * kH, 0);
        if (!cache.read("a", kW, kH, out.data(), pitch)) return false;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW * 4; ++x)
                if (out[y * pitch + x] != pixelsOf(1)[y * kW * 4 + x]) return false;
        return true;
    }

    fs::path dir, file;
};

TEST_F(SpriteCacheTest, KeepsSpritesBetweenRunsAndCarriesThemOver) {
    writeTwo();
    EXPECT_TRUE(readsA());
    EXPECT_TRUE(readsA("v1", kW * 4 + 12)) << "into a texture whose rows lie apart";
    {
        // A later run that adds a sprite keeps the ones it found.
        SpriteCache cache(file, "v1");
        // This cache is given only "c"; "a" must reach the new file from the old one, as the check
        // after the save shows.
        cache.add("c", kW, kH, pixelsOf(3).data(), kW * 4);
        std::string error;
        ASSERT_TRUE(cache.save(error)) << error;
    }
    EXPECT_TRUE(readsA());
    SpriteCache cache(file, "v1");
    std::vector<uint8_t> out(kW * 4 * kH);
    EXPECT_TRUE(cache.read("c", kW, kH, out.data(), kW * 4));
    EXPECT_EQ(out, pixelsOf(3));
    // The size must match as well as the name: "a" was added 5 wide, so asking for 6 fails.
    EXPECT_FALSE(cache.read("a", kW + 1, kH, out.data(), kW * 4)) << "another size";
    EXPECT_FALSE(cache.read("nothing", kW, kH, out.data(), kW * 4));
}

TEST_F(SpriteCacheTest, APartOfASpriteComesBackAsThosePixelsOfTheWhole) {
    writeTwo();
    SpriteCache cache(file, "v1");
    // The part begins at byte 1 * 20 + 1 * 4 = 24 of the whole and its second row at byte 44,
    // while in the output the rows are packed 12 bytes apart.
    const int x = 1, y = 1, w = 3, h = 2;
    std::vector<uint8_t> out(w * 4 * h);
    ASSERT_TRUE(cache.readPart("a", kW, kH, x, y, w, h, out.data(), w * 4));
    std::vector<uint8_t> whole = pixelsOf(1);
    for (int r = 0; r < h; ++r)
        for (int i = 0; i < w * 4; ++i)
            ASSERT_EQ(out[r * w * 4 + i], whole[(y + r) * kW * 4 + x * 4 + i]);
    EXPECT_FALSE(cache.readPart("a", kW + 1, kH, x, y, w, h, out.data(), w * 4)) << "another size";
}

// Each damage turns the good file's text into a bad one. The first case leaves the bytes alone and
// opens the file under another version instead.
TEST_F(SpriteCacheTest, AStaleOrDamagedFileIsNeverUsedAndIsWrittenAnew) {
    const struct {
        const char* what;
        std::function<std::string(std::string)> damage;
        std::string version = "v1";
    } cases[] = {
        {"another version of the art", [](std::string s) { return s; }, "v2"},
        {"a pixel changed",
         [](std::string s) {
             // The file ends with the two sprites' pixels, 120 bytes in all, so this is byte 5 of
             // "a". One flipped bit turns its 36 into 100, which must be enough to refuse the
             // sprite.
             s[s.size() - 2 * kW * kH * 4 + 5] ^= 0x40; // "a" is first of the two
             return s;
         }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 7); }},
        {"cut in its index", [](std::string s) { return s.substr(0, 30); }},
        {"empty", [](std::string) { return std::string(); }},
        {"another file", [](std::string s) { return std::string(s.size(), 'x'); }},
        {"a count past all bounds",
         [](std::string s) { return s.replace(14, 4, "\xff\xff\xff\x7f"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeTwo();
        writeText(file, c.damage(fileText(file)));
        {
            SpriteCache cache(file, c.version);
            std::vector<uint8_t> out(kW * 4 * kH);
            // Reading a part must refuse the damage too, even where the changed byte lies outside
            // it: byte 5 is in row 0, and this part starts at row 1.
            EXPECT_FALSE(cache.readPart("a", kW, kH, 1, 1, 2, 2, out.data(), 8));
            EXPECT_FALSE(cache.read("a", kW, kH, out.data(), kW * 4));
            // The game paints the sprite again and keeps it.
            cache.add("a", kW, kH, pixelsOf(1).data(), kW * 4);
            std::string error;
            ASSERT_TRUE(cache.save(error)) << error;
        }
        EXPECT_TRUE(readsA(c.version)) << "the file is written anew";
    }
}

// A plain file stands where the parent folder is needed, so the folder cannot be made. Saving must
// return false and fill in the error text.
TEST_F(SpriteCacheTest, AFileThatCannotBeWrittenIsAnErrorNotACrash) {
    fs::create_directories(dir);
    writeText(dir / "pyramid", "a file where the folder would be");
    SpriteCache cache(file, "v1");
    cache.add("a", kW, kH, pixelsOf(1).data(), kW * 4);
    std::string error;
    EXPECT_FALSE(cache.save(error));
    EXPECT_NE(error.find("sprite cache"), std::string::npos) << error;
}

// The window's frame is the same painted afresh, from the cache, and from a corrupt cache;
// drawn from the cache, nothing is painted.
TEST_F(SpriteCacheTest, TheWindowDrawsTheSamePixelsWithAnyCache) {
    // SDL reads these when its video and renderer start, so they are set before the first window
    // opens. They let the test run without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    bool paintedNow = false;
    // Each call opens a new window on the same cache file, draws one frame and closes the window,
    // as a separate run would. An empty result means that no window could be opened.
    auto frame = [&] {
        engine::sdl::WindowOptions options{270, 480, "test", false};
        options.art = gameArt();
        options.spriteCache = {{file, "v1"}};
        std::string error;
        auto window = engine::sdl::Window::open(options, error);
        if (!window) return std::vector<uint32_t>{};
        engine::Engine eng(window->screen());
        eng.scenes().registerScene("Test", [](engine::SceneManager& s) {
            s.addRoot("Camera")->addComponent<engine::Camera>(9.6f);
            engine::Node* canvas = s.addRoot("Canvas");
            // At this scale the 1080 by 1920 background measures 10.8 by 19.2 units.
            canvas->setLocalScale({0.01f, 0.01f, 1});
            canvas->addChild("bg")->addComponent<engine::Image>("title_bg",
                                                                engine::Size{1080, 1920});
            engine::Node* card = canvas->addChild("card");
            card->addComponent<engine::Image>("card_back", engine::Size{300, 420});
            // The tilt makes the comparison cover a sprite drawn at an angle, not just one in line
            // with the pixels.
            card->setLocalEulerAngles({0, 0, 12});
        });
        eng.scenes().loadNow("Test");
        window->drawWhole(eng);
        paintedNow = window->hasPainted();
        int w = 0, h = 0;
        return window->readPixels(w, h);
    };
    // The order of the frames matters: this one finds no file and paints, the second reads what it
    // left, the third meets the damage, and the fourth reads what the third wrote.
    std::vector<uint32_t> painted = frame();
    if (painted.empty()) GTEST_SKIP() << "no SDL window here";
    EXPECT_TRUE(paintedNow);
    ASSERT_TRUE(fs::exists(file)) << "the window keeps what it painted";
    EXPECT_EQ(frame(), painted) << "from the cache";
    EXPECT_FALSE(paintedNow) << "a start from the cache paints nothing";
    std::string text = fileText(file);
    // Inverts one byte in every 4096 from the middle to the end, leaving the first half as it was.
    // Inversion changes any value, so each touched byte really differs.
    for (size_t i = text.size() / 2; i < text.size(); i += 4096)
        text[i] = static_cast<char>(~text[i]);
    writeText(file, text);
    EXPECT_EQ(frame(), painted) << "from a corrupt cache";
    EXPECT_TRUE(paintedNow) << "a corrupt sprite is painted afresh";
    EXPECT_EQ(frame(), painted) << "from the cache written anew";
}

} // namespace
