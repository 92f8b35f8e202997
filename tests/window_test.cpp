// The window draws the scene where the camera says, with rotation and the flip about
// y, and turns clicks into taps (letterbox bars excluded). Runs on SDL's dummy video
// driver with the software renderer; skipped where SDL cannot start.

#include "app/game_art.h"
#include "engine_fixture.h"
#include "platform/sdl/paint/fonts.h"
#include "platform/sdl/paint/text_layout.h"
#include "platform/sdl/window.h"
#include "scenes/card_template.h"
#include "scenes/scenes.h"
#include "table/game_manager.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>

namespace {

using engine::Node;
using engine::Vec3;

class WindowTest : public ::testing::Test {
  protected:
    // 270 x 480 points: one canvas unit of the 1080 x 1920 layout is a quarter point.
    static constexpr int kWidth = 270, kHeight = 480;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        engine::sdl::WindowOptions options{kWidth, kHeight, "test", false};
        options.keys = {{"H", {"hint"}}, {"Ctrl+Z", {"undo"}}, {"Return", {"away", "ok"}}};
        options.art = gameArt();
        window = engine::sdl::Window::open(options, error);
        if (!window) GTEST_SKIP() << "no SDL window here: " << error;
        eng = std::make_unique<engine::Engine>(window->screen());
        eng->scenes().registerScene("Test", [this](engine::SceneManager& s) {
            s.addRoot("Camera")->addComponent<engine::Camera>(9.6f);
            canvas = s.addRoot("Canvas");
            canvas->setLocalScale({0.01f, 0.01f, 1});
        });
        eng->scenes().loadNow("Test");
    }
    void TearDown() override {
        eng.reset();
        window.reset();
    }

    /// A white card face of w x h canvas units at a canvas point.
    Node* card(float x, float y, float w, float h, Vec3 euler = {}) {
        Node* n = canvas->addChild("card");
        n->addComponent<engine::Image>("card_face", engine::Size{w, h});
        n->setLocalPosition({x, y, 0});
        n->setLocalEulerAngles(euler);
        return n;
    }
    /// The brightness (0 to 255) of the drawn frame at a screen point.
    int brightness(int x, int y) {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels = window->readPixels(w, h);
        EXPECT_EQ(w, kWidth);
        uint32_t p = pixels.at(static_cast<size_t>(y) * w + x);
        return static_cast<int>(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3;
    }

    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<engine::Engine> eng;
    Node* canvas = nullptr;
};

TEST_F(WindowTest, ImagesLandWhereTheCameraPutsThem) {
    card(0, 400, 400, 400);                    // screen centre (135, 140), 100 points wide
    card(0, -400, 400, 80, {0, 0, 90});        // turned upright at (135, 340)
    card(0, -800, 400, 80, {0, 60, 0});        // flipped half way: 50 points wide at (135, 440)
    card(-400, 0, 200, 200)->setActive(false); // hidden
    card(400, 0, 200, 200)->getComponent<engine::Image>()->alpha = 0;
    window->draw(*eng);

    EXPECT_GT(brightness(135, 140), 200);
    EXPECT_LT(brightness(135 + 60, 140), 20);
    EXPECT_GT(brightness(135, 340 + 40), 200);
    EXPECT_LT(brightness(135 + 40, 340), 20);
    EXPECT_GT(brightness(135 + 15, 440), 200);
    EXPECT_LT(brightness(135 + 35, 440), 20);
    EXPECT_LT(brightness(135 - 100, 240), 20);
    EXPECT_LT(brightness(135 + 100, 240), 20);
}

TEST_F(WindowTest, LaterSiblingsAndTextDrawOnTop) {
    card(0, 0, 400, 400);
    Node* label = canvas->addChild("label");
    label->addComponent<engine::Text>("MMMM", 120, engine::Color{1, 0, 0, 1});
    window->draw(*eng);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = window->readPixels(w, h);
    int red = 0;
    for (int y = 220; y < 260; ++y)
        for (int x = 95; x < 175; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 80) ++red;
        }
    EXPECT_GT(red, 100) << "the red label shows over the white card";
}

TEST_F(WindowTest, ClicksBecomeTapsExceptInTheLetterbox) {
    int taps = 0;
    // The right half of the scene is tappable.
    Node* target = canvas->addChild("target");
    target->addComponent<engine::ClickBinding>([&](Node*) { ++taps; }, engine::Size{540, 1920});
    target->setLocalPosition({270, 0, 0});
    // A window twice as wide as the scene: bars of 135 points left and right.
    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, kWidth * 2, kHeight);
    window->draw(*eng);
    auto click = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(sdlWindow);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    click(60, 240);  // in the left bar
    click(200, 240); // the scene's left half
    engine::sdl::RunOptions once;
    once.screenshotAfter = 0;
    once.screenshotPath = testing::TempDir() + "window_test.png";
    EXPECT_TRUE(window->run(*eng, once));
    EXPECT_EQ(taps, 0) << "a click in the bar or beside the target is no tap";
    click(350, 240); // the scene's right half
    EXPECT_TRUE(window->run(*eng, once));
    EXPECT_EQ(taps, 1);
}

/// A frame drawn from the changes since the last one must equal the whole frame drawn
/// afresh: a change missed (or an area drawn too small) leaves stale pixels behind.
TEST_F(WindowTest, DrawingOnlyTheChangesGivesTheWholeFrame) {
    Node* a = card(-200, 300, 400, 560);
    Node* b = card(100, 200, 400, 560);
    Node* c = card(300, 500, 400, 560, {0, 0, 20});
    Node* d = card(-100, -500, 400, 560);
    Node* label = canvas->addChild("label");
    auto* text = label->addComponent<engine::Text>("7", 120, engine::Color{1, 0, 0, 1});
    label->setLocalPosition({-150, 320, 0});
    for (Node* n : {a, b, c, d})
        n->getComponent<engine::Image>()->tint = {0.6f, 0.8f, 1, 1};
    b->getComponent<engine::Image>()->tint = {1, 0.5f, 0.5f, 1};
    window->drawWhole(*eng);

    EXPECT_TRUE(window->draw(*eng).empty()) << "nothing changed, nothing drawn";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a card moves over others",
         [&] {
             a->setLocalPosition({0, 250, 0});
         }},
        {"a turned card turns on",
         [&] {
             c->setLocalEulerAngles({0, 0, 35});
         }},
        {"a card flips half way",
         [&] {
             d->setLocalEulerAngles({0, 60, 0});
         }},
        {"a label changes", [&] { text->text = "10"; }},
        {"a card fades", [&] { b->getComponent<engine::Image>()->alpha = 0.5f; }},
        {"a card comes to the top", [&] { a->setAsLastSibling(); }},
        {"two cards swap places in the drawing order",
         [&] {
             b->setAsLastSibling(); // a c d label b
             c->setAsLastSibling(); // a d label b c
             a->setAsLastSibling(); // d label b c a
         }},
        {"a card is hidden", [&] { c->setActive(false); }},
        {"a card shows again", [&] { c->setActive(true); }},
    };
    int w = 0, h = 0;
    for (const Change& change : changes) {
        change.apply();
        const std::vector<SDL_Rect>& areas = window->draw(*eng);
        ASSERT_FALSE(areas.empty()) << change.what;
        long drawn = 0;
        for (const SDL_Rect& r : areas)
            drawn += static_cast<long>(r.w) * r.h;
        EXPECT_LT(drawn, kWidth * kHeight / 2) << change.what << ": only the change is drawn";
        std::vector<uint32_t> changed = window->readPixels(w, h);
        window->drawWhole(*eng);
        std::vector<uint32_t> whole = window->readPixels(w, h);
        ASSERT_EQ(changed.size(), whole.size());
        long differ = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            differ += changed[i] != whole[i];
        EXPECT_EQ(differ, 0) << change.what;
    }
}

/// A card's rank keeps its colour however the card is drawn: copied at rest, scaled
/// and moved, turned and half flipped as it flies, and painted afresh after the window
/// grows. The rank is red: a rank drawn white or lost counts no red pixel.
TEST_F(WindowTest, RanksKeepTheirColourOnMovingCardsAndAfterAResize) {
    Node* face = card(0, 0, 400, 560);
    Node* rank = face->addChild("rank");
    rank->addComponent<engine::Text>("A", 160, engine::Color{0.8f, 0, 0, 1});
    auto redPixels = [&] {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels = window->readPixels(w, h);
        long red = 0;
        for (uint32_t p : pixels)
            red += ((p >> 16) & 0xff) > 120 && ((p >> 8) & 0xff) < 90 && (p & 0xff) < 90;
        return red;
    };
    window->drawWhole(*eng);
    const long atRest = redPixels();
    ASSERT_GT(atRest, 100);

    struct Case {
        const char* what;
        std::function<void()> apply;
        float area; ///< of the rank on screen, to its area at rest
    };
    const Case cases[] = {
        {"moved and scaled",
         [&] {
             face->setLocalPosition({10.5f, 7.3f, 0});
             face->setLocalScale({1.2f, 1.2f, 1});
         },
         1.44f},
        {"turned",
         [&] {
             face->setLocalEulerAngles({0, 0, 30});
         },
         1.44f},
        {"half flipped while turned",
         [&] {
             face->setLocalEulerAngles({0, 40, 30});
         },
         1.44f * 0.766f},
        {"after the window doubled its size",
         [&] {
             face->setLocalScale({1, 1, 1});
             face->setLocalEulerAngles({});
             SDL_SetWindowSize(SDL_GetWindowFromID(1), kWidth * 2, kHeight * 2);
             engine::sdl::RunOptions once;
             once.screenshotAfter = 0;
             once.screenshotPath = testing::TempDir() + "window_test.png";
             ASSERT_TRUE(window->run(*eng, once));
         },
         4},
    };
    for (const Case& c : cases) {
        c.apply();
        window->drawWhole(*eng);
        float ratio = static_cast<float>(redPixels()) / (static_cast<float>(atRest) * c.area);
        EXPECT_GT(ratio, 0.7f) << c.what;
        EXPECT_LT(ratio, 1.4f) << c.what;
    }
}

/// Labels break lines between words only: a word wider than its box (the "10" of a card
/// corner) stays whole on one line instead of being cut between its letters.
TEST_F(WindowTest, LabelsBreakBetweenWordsOnly) {
    engine::sdl::Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.load(error)) << error;
    TTF_Font* font = fonts.get(26, true);
    ASSERT_NE(font, nullptr);
    auto lines = [&](const std::string& text, int box) {
        auto pixels = engine::sdl::renderTextPixels(font, text, engine::TextAlign::Left, box);
        EXPECT_TRUE(pixels);
        return pixels ? pixels->h / TTF_FontLineSkip(font) : 0;
    };
    struct Case {
        const char* text;
        int box;
        int lines;
    };
    for (const Case& c : {Case{"10", 20, 1}, Case{"10", 0, 1}, Case{"Queen of spades", 60, 3},
                          Case{"Queen of spades", 400, 1}})
        EXPECT_EQ(lines(c.text, c.box), c.lines) << c.text << " in " << c.box << " pixels";
}

/// Remembers whether the back key went down in any frame.
class BackKeyWatch : public engine::ComponentOf<BackKeyWatch> {
  public:
    bool seen = false;
    void update() override { seen = seen || engine::current().input().backKeyDown(); }
};

TEST_F(WindowTest, EscapeIsTheBackKey) {
    auto* watch = canvas->addComponent<BackKeyWatch>();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    engine::sdl::RunOptions once;
    once.screenshotAfter = 0;
    once.screenshotPath = testing::TempDir() + "window_test.png";
    EXPECT_TRUE(window->run(*eng, once));
    EXPECT_TRUE(watch->seen);
}

/// A key taps the first of its controls that shows, where a click would: a control off
/// the screen is passed over, and a key held with Ctrl is another key.
TEST_F(WindowTest, KeysTapTheirControls) {
    std::vector<std::string> tapped;
    auto control = [&](const std::string& name, float y) {
        Node* n = canvas->addChild(name);
        n->setLocalPosition({0, y, 0});
        n->addComponent<engine::ClickBinding>([&tapped, name](Node*) { tapped.push_back(name); },
                                              engine::Size{200, 200})
            ->controlName = name;
    };
    control("hint", 600);
    control("undo", 0);
    control("ok", -600);
    control("away", 3000); // above the screen
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        const char* tapped; ///< none: no tap
    };
    for (Case c : {Case{SDLK_h, KMOD_NONE, "hint"}, Case{SDLK_z, KMOD_LCTRL, "undo"},
                   Case{SDLK_z, KMOD_NONE, nullptr}, Case{SDLK_RETURN, KMOD_NONE, "ok"}}) {
        tapped.clear();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        SDL_PushEvent(&e);
        engine::sdl::RunOptions once;
        once.screenshotAfter = 0;
        once.screenshotPath = testing::TempDir() + "window_test.png";
        ASSERT_TRUE(window->run(*eng, once));
        eng->runFrame(0.01); // the tap queued in the last frame lands
        std::vector<std::string> expected;
        if (c.tapped) expected.push_back(c.tapped);
        EXPECT_EQ(tapped, expected) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

/// Notes the drag callbacks of its node.
class DragWatch : public engine::ComponentOf<DragWatch> {
  public:
    std::vector<std::string> seen;
    void onBeginDrag() override { seen.push_back("begin"); }
    void onEndDrag() override { seen.push_back("end"); }
};

TEST_F(WindowTest, AMouseDraggedWithItsButtonDownDragsTheNodeItWentDownOn) {
    Node* target = canvas->addChild("target");
    target->addComponent<engine::ClickBinding>([](Node*) {}, engine::Size{400, 400});
    auto* watch = target->addComponent<DragWatch>();
    auto push = [](Uint32 type, int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = buttons;
        } else {
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEMOTION, 100, 100, 0); // hovering: nothing
    push(SDL_MOUSEBUTTONDOWN, 135, 240, 0);
    push(SDL_MOUSEMOTION, 180, 300, SDL_BUTTON_LMASK);
    push(SDL_MOUSEBUTTONUP, 180, 300, 0);
    engine::sdl::RunOptions once;
    once.screenshotAfter = 0;
    once.screenshotPath = testing::TempDir() + "window_test.png";
    EXPECT_TRUE(window->run(*eng, once));
    EXPECT_EQ(watch->seen, (std::vector<std::string>{"begin", "end"}));
}

TEST(WindowVisibilityTest, MinimizedOrHiddenPausesTheClockAndShownAgainResumesIt) {
    engine::Engine eng;
    auto windowEvent = [](Uint8 change) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = change;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    struct Step {
        SDL_Event event;
        bool paused;
    };
    const std::vector<Step> steps = {
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {windowEvent(SDL_WINDOWEVENT_HIDDEN), true},
        {windowEvent(SDL_WINDOWEVENT_SHOWN), false},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {windowEvent(SDL_WINDOWEVENT_MAXIMIZED), false},
        {appEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {appEvent(SDL_APP_DIDENTERFOREGROUND), false},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::sdl::followVisibility(steps[i].event, eng);
        EXPECT_EQ(eng.clockPaused(), steps[i].paused) << "step " << i;
    }
}

/// The corner of a red Jack drawn at one and at two pixels a card unit (a 540 x 960 and a
/// 1080 x 1920 screen): down the strip left of the figure, the letter's ink and the suit
/// pip's ink are two runs of rows with a clean row between them.
TEST_F(WindowTest, AJacksLetterStandsClearOfItsSuitPip) {
    for (float pixelsPerUnit : {1.0f, 2.0f}) {
        SCOPED_TRACE(pixelsPerUnit);
        Node* jack = card_template::build(canvas, nullptr);
        jack->setActive(true);
        jack->setLocalScale({pixelsPerUnit * 4, pixelsPerUnit * 4, 1});
        jack->find("cardBack")->setActive(false);
        auto* letter = jack->findComponent<engine::Text>("cardFace/letter_top_left");
        letter->text = "J";
        letter->color = engine::Color::rgba8(200, 0, 0);
        jack->findComponent<engine::Image>("cardFace/letter_bottom_left")->sprite = "heartSmall";
        jack->find("cardFace/char_normal")->setActive(false);
        jack->find("cardFace/face_card")->setActive(true);
        jack->findComponent<engine::Image>("cardFace/face_card")->sprite = "jackR";
        window->draw(*eng);
        int w = 0, h = 0;
        std::vector<uint32_t> pixels = window->readPixels(w, h);
        auto red = [&](int x, int y) {
            uint32_t p = pixels.at(static_cast<size_t>(y) * w + x);
            return ((p >> 16) & 0xff) > 150 && ((p >> 8) & 0xff) < 110 && (p & 0xff) < 110;
        };
        // Card units to screen pixels: the card's centre is the screen's.
        auto px = [&](float unitsX) {
            return kWidth / 2 + static_cast<int>(unitsX * pixelsPerUnit);
        };
        auto py = [&](float unitsY) {
            return kHeight / 2 - static_cast<int>(unitsY * pixelsPerUnit);
        };
        int runs = 0;
        bool inked = false;
        for (int y = py(card_template::kCardSize.h / 2 - 1); y <= py(-10); ++y) {
            bool row = false;
            for (int x = px(-card_template::kCardSize.w / 2 + 2); x < px(-16); ++x)
                row = row || red(x, y);
            if (row && !inked) ++runs;
            inked = row;
        }
        EXPECT_EQ(runs, 2) << "the letter, then the pip";
        jack->setActive(false);
    }
}

/// The table's toast with its longest message: every line of it lies on the plate,
/// none above or below it, on a small and on a larger window.
TEST_F(WindowTest, TheToastsLongestMessageStaysOnItsPlate) {
    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    ASSERT_NE(sdlWindow, nullptr);
    registerScenes(eng->scenes(), GameOptions{});
    eng->scenes().loadNow("GameScene");
    auto* gm = eng->scenes().find("Canvas/Table")->getComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        SDL_SetWindowSize(sdlWindow, kWidth * scale, kHeight * scale);
        window->draw(*eng);
        gm->mToast->getComponent<engine::Image>()->alpha = 1;
        gm->mHintText->text = GameManager::kRedealTheDeck;
        gm->mHintText->color.a = 1;
        window->draw(*eng);
        int w = 0, h = 0;
        std::vector<uint32_t> pixels = window->readPixels(w, h);
        // The engine's screen keeps the window's first size: scale its rectangle to pixels.
        engine::Rect r = eng->screenRect(gm->mToast);
        engine::Rect plate{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
        auto white = [&](int x, int y) {
            uint32_t p = pixels.at(static_cast<size_t>(y) * w + x);
            return ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) > 200;
        };
        int top = static_cast<int>(plate.y), bottom = static_cast<int>(plate.y + plate.h);
        int margin = 6 * scale;
        int inside = 0, outside = 0;
        for (int y = top - margin; y < bottom + margin; ++y)
            for (int x = static_cast<int>(plate.x); x < static_cast<int>(plate.x + plate.w); ++x)
                (y > top && y < bottom - 1 ? inside : outside) += white(x, y);
        EXPECT_GT(inside, 50) << "the message is drawn";
        EXPECT_EQ(outside, 0) << "no line runs off the plate";
    }
}

} // namespace
