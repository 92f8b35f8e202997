// The headless driver's tap refusals, on a small scene of its own, and its numbers.

#include "engine_fixture.h"
#include "platform/headless/driver.h"
#include "platform/headless/json.h"

#include <cmath>
#include <sstream>

#include <string>
#include <vector>

using engine::Node;

namespace {

/// Finds targets by node name; its state is not needed here.
class NamedTargets : public engine::HeadlessGame {
  public:
    std::string stateJson() override { return "{}"; }
    Node* findTarget(const std::vector<std::string>& words, std::string& error) override {
        // The caller must pass at least one word, as words[0] is read unchecked; further words are
        // ignored.
        Node* n = engine::current().scenes().find("Canvas/" + words[0]);
        if (!n) error = "no " + words[0];
        return n;
    }
};

// The scene makes one canvas unit one pixel of a 1080 by 1920 screen: the camera's 9.6 world units
// from centre to edge are 960 canvas units at a scale of 0.01, so y runs from -960 to 960.
class HeadlessDriverTest : public EngineTest {
  protected:
    HeadlessDriverTest() {
        liveRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
        canvas = liveRoot("Canvas");
        canvas->setLocalScale({0.01f, 0.01f, 1});
    }
    /// A tappable square of 200 canvas units (pixels) centred at `at`.
    Node* button(const std::string& name, engine::Vec3 at) {
        Node* n = canvas->addChild(name);
        n->setLocalPosition(at);
        n->addComponent<engine::ClickBinding>([this](Node* t) { taps.push_back(t->name()); },
                                              engine::Size{200, 200});
        return n;
    }
    /// A binding without a handler over the whole screen, as a dialog's background.
    Node* blocker() {
        // Later children lie on top, so call this after adding the buttons it has to cover.
        Node* n = canvas->addChild("Blocker");
        n->addComponent<engine::ClickBinding>(nullptr, engine::Size{1080, 1920});
        return n;
    }
    std::string send(const std::string& line) {
        // The quit flag is dropped here; a test that needs it calls `handle` itself.
        bool quit = false;
        return driver.handle(line, quit);
    }

    Node* canvas;
    NamedTargets game;
    // Declared after `game` because members are initialised in this order and the driver is built
    // from it.
    engine::HeadlessDriver driver{engine, game, 60};
    std::vector<std::string> taps;
};

} // namespace

TEST_F(HeadlessDriverTest, ATapUnderTheBackgroundIsRefusedWhereverThePartOnScreenLies) {
    button("Middle", {0, 0, 0});
    // Flying in from below: its centre lies 40 pixels beyond the bottom edge, its top
    // 60 pixels are on the screen.
    button("Edge", {0, -1000, 0});
    Node* background = blocker();
    for (const char* name : {"Middle", "Edge"}) {
        std::string answer = send(std::string("press ") + name);
        EXPECT_NE(answer.find("\"ok\":false"), std::string::npos) << name << ": " << answer;
        EXPECT_NE(answer.find("lies under 'Blocker'"), std::string::npos) << answer;
    }
    EXPECT_TRUE(taps.empty());

    // With only the background gone both presses succeed, so it alone caused the refusals. Edge's
    // centre is still off the screen, so its press has to land on the visible strip.
    background->setActive(false);
    EXPECT_EQ(send("press Middle"), "{\"ok\":true}");
    EXPECT_EQ(send("press Edge"), "{\"ok\":true}");
    EXPECT_EQ(taps, (std::vector<std::string>{"Middle", "Edge"}));
}

TEST_F(HeadlessDriverTest, APressReachesOnlyAControlAFingerCouldTouch) {
    button("Parked", {0, 1200, 0}); // wholly above the screen, as a dialog waiting to show
    button("Hidden", {300, 0, 0});
    button("Cover", {300, 0, 0}); // drawn later, over the whole of Hidden
    button("Peeking", {-300, 0, 0});
    // Peeking spans y from -100 to 100 and Overlap from -160 to 40, so only the strip above 40 is
    // Peeking's own. Its centre is covered, and the press must find that strip.
    button("Overlap", {-300, -60, 0}); // over all but the top 40 pixels of Peeking
    struct Case {
        const char* name;
        // Part of the refusal expected; empty when the press must succeed.
        const char* answer;
    };
    const std::vector<Case> cases = {
        {"Parked", "'Parked' is off screen"},
        {"Hidden", "'Hidden' lies under 'Cover'"},
        {"Peeking", ""},
        {"Overlap", ""},
    };
    for (const auto& c : cases) {
        std::string answer = send(std::string("press ") + c.name);
        if (*c.answer)
            EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
        else
            EXPECT_EQ(answer, "{\"ok\":true}") << c.name;
    }
    // Cover is absent: a refused press on Hidden must not reach the control above it instead.
    EXPECT_EQ(taps, (std::vector<std::string>{"Peeking", "Overlap"}));
}

TEST_F(HeadlessDriverTest, AClickOffTheScreenHitsNothingAndOneAtNoFiniteNumberIsRefused) {
    // The target is far larger than the screen, so a miss can only come from the point lying
    // outside the screen.
    button("Everywhere", {0, 0, 0})->getComponent<engine::ClickBinding>()->size = {1e9f, 1e9f};
    // Coordinates start at 0 and stop short of 1080 and 1920, so those two are already outside.
    // Such clicks are well formed and answer ok with a null hit, unlike the ones below.
    for (const char* at : {"1e308 1e308", "-1 10", "10 1920", "1080 10"})
        EXPECT_EQ(send(std::string("click ") + at), "{\"ok\":true,\"hit\":null}") << at;
    for (const char* line :
         {"click nan 5", "click 5 nan", "click inf inf", "click -inf 5", "click 5 INFINITY",
          "click NaN 5", "click nan(1) 5", "click 1e999 5", "drag 1 2 nan 4", "drag 1 2 3 -Inf"})
        EXPECT_NE(send(line).find("expected"), std::string::npos) << line;
    EXPECT_EQ(send("click 0 0"), "{\"ok\":true,\"hit\":\"Everywhere\"}");
    EXPECT_EQ(taps, (std::vector<std::string>{"Everywhere"}));
}

TEST_F(HeadlessDriverTest, ADragIsATapWhereThePointerWentDownThenADragOfThatNode) {
    // Writes into the same list as the tap handler, which lets the test check that the tap comes
    // before the drag's begin and end.
    struct DragLog : engine::ComponentOf<DragLog> {
        explicit DragLog(std::vector<std::string>* out) : out(out) {}
        void onBeginDrag() override { out->push_back("begin"); }
        void onEndDrag() override { out->push_back("end"); }
        std::vector<std::string>* out;
    };
    button("Card", {0, 0, 0})->addComponent<DragLog>(&taps);
    // The pointer goes down at the middle of the screen, on Card, and comes up far outside it.
    // Card still gets the end, because the node is chosen where the drag starts.
    EXPECT_EQ(send("drag 540 960 900 100"), "{\"ok\":true,\"hit\":\"Card\"}");
    EXPECT_EQ(send("drag 10 10 900 100"), "{\"ok\":true,\"hit\":null}");
    EXPECT_EQ(taps, (std::vector<std::string>{"Card", "begin", "end"}));
    for (const char* bad : {"drag", "drag 1 2 3", "drag 1 2 3 x", "drag 1 2 3 4 5"})
        EXPECT_NE(send(bad).find("drag: expected four numbers"), std::string::npos) << bad;
}

TEST_F(HeadlessDriverTest, WaitsAndFramesPastTheLimitAreRefusedAtOnce) {
    // At 60 frames a second 16666.7 s is 1000002 frames, just past a million like `frames
    // 1000001`. Others are refused for their spelling, such as a plus sign, hex or a decimal
    // comma.
    for (const char* line : {"wait 1e9", "wait 1e308", "wait 16666.7", "frames 999999999999",
                             "frames 1000001", "wait inf", "wait nan", "wait +1", "wait 0x10",
                             "wait 1e999", "wait 1,5", "frames +3", "frames 3.0"}) {
        std::string answer = send(line);
        EXPECT_NE(answer.find("\"ok\":false"), std::string::npos) << line << ": " << answer;
    }
    EXPECT_EQ(engine.frameCount(), 0);
    // Three frames of 1/60 s make 0.05; then 0.1 s is six frames and 0.05 s three more, giving
    // 0.15 and 0.2.
    EXPECT_EQ(send("frames 3"), "{\"ok\":true,\"time\":0.05}");
    EXPECT_EQ(send("wait 1e-1"), "{\"ok\":true,\"time\":0.15}");
    EXPECT_EQ(send("wait 5E-2"), "{\"ok\":true,\"time\":0.2}");
}

TEST_F(HeadlessDriverTest, ADriverTakingOverARunningClockGoesOnFromItsTime) {
    // The page runs real frames at uneven times before its first command.
    for (double t : {0.25, 0.5, 1.25, 1.5})
        engine.runFrameAt(t);
    // The clock stands at 1.5 and this driver steps by 1/4 s. Six frames add 1.5 and give 3;
    // waiting 0.5 takes two more and gives 3.5.
    engine::HeadlessDriver late(engine, game, 4);
    bool quit = false;
    EXPECT_EQ(late.handle("frames 6", quit), "{\"ok\":true,\"time\":3}");
    EXPECT_EQ(late.handle("wait 0.5", quit), "{\"ok\":true,\"time\":3.5}");
    EXPECT_EQ(engine.frameCount(), 4 + 6 + 2);
}

TEST_F(HeadlessDriverTest, QuitTakesNoArgumentsLikeEveryOtherCommand) {
    bool quit = false;
    // A refused quit must leave the flag alone, or a mistyped command would end the session.
    EXPECT_NE(driver.handle("quit now", quit).find("quit: takes no arguments"), std::string::npos);
    EXPECT_FALSE(quit);
    driver.handle("quit", quit);
    EXPECT_TRUE(quit);
}

TEST(HeadlessDriverLinesTest, TextHandedOverAtOnceIsAnsweredAsTheSameLinesOnTheInput) {
    // The page hands its commands over as strings: each answers as `run` would answer
    // the same lines with a newline after them.
    const std::string tooLong(engine::HeadlessDriver::kMaxLineLength + 1, 'x');
    const std::string longest(engine::HeadlessDriver::kMaxLineLength, 'x');
    for (const std::string& lines :
         {std::string("frames 1"), std::string(""), std::string("frames 1\nframes 2"),
          std::string("frames 1\n"), std::string("\n\n"), tooLong, longest,
          "frames 1\n" + tooLong + "\nframes 1", std::string("frames 1\nquit\nframes 1")}) {
        std::istringstream in(lines + "\n");
        std::ostringstream out;
        // Each side has its own engine, since frames run by one would move the clock the other
        // reports.
        engine::Engine readerEngine, pageEngine;
        NamedTargets readerGame, pageGame;
        engine::HeadlessDriver(readerEngine, readerGame, 60).run(in, out);
        std::string expected = out.str();
        // `run` ends its last answer with a newline and `answerLines` does not. The check is
        // needed because pop_back on an empty string is undefined.
        if (!expected.empty()) expected.pop_back();
        bool quit = false;
        engine::HeadlessDriver page(pageEngine, pageGame, 60);
        EXPECT_EQ(page.answerLines(lines, quit), expected) << lines.substr(0, 40);
    }
}

TEST(HeadlessJsonTest, StringsAreAlwaysValidUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "\"plain\""},
        {"\u00e9\u20ac\U0001f0a1", "\"\u00e9\u20ac\U0001f0a1\""}, // kept as they are
        {"a\"b\\c\n\x01", "\"a\\\"b\\\\c\\n\\u0001\""},
        {"x\xff", "\"x\\ufffd\""},                                // never a UTF-8 byte
        {"\x80", "\"\\ufffd\""},                                  // a stray continuation byte
        {"\xe2\x82", "\"\\ufffd\\ufffd\""},                       // cut short
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},                       // an overlong '/'
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},            // a surrogate
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""}, // past U+10FFFF
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(engine::json::quote(text), quoted) << quoted;
}

TEST(HeadlessJsonTest, NumbersAreWrittenTheShortestWayThatReadsBack) {
    // To nine decimals 1.0 / 60 is 0.016666667 and -1e-12 is zero, written without its minus sign.
    // JSON has no NaN, so that becomes null.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.75, "0.75"},
        {12, "12"},
        {-3.5, "-3.5"},
        {-0.0, "0"},
        {-1e-12, "0"},
        {1.0 / 60, "0.016666667"},
        {1e15, "1000000000000000"},
        {NAN, "null"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(engine::json::number(value), text) << value;
}
