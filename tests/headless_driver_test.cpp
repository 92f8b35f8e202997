// The headless driver's tap refusals, on a small scene of its own, and its numbers.

#include "engine_fixture.h"
#include "platform/headless/driver.h"
#include "platform/headless/json.h"

#include <cmath>

#include <string>
#include <vector>

using engine::Node;

namespace {

/// Finds targets by node name; its state is not needed here.
class NamedTargets : public engine::HeadlessGame {
  public:
    std::string stateJson() override { return "{}"; }
    Node* findTarget(const std::vector<std::string>& words, std::string& error) override {
        Node* n = engine::current().scenes().find("Canvas/" + words[0]);
        if (!n) error = "no " + words[0];
        return n;
    }
};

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
        Node* n = canvas->addChild("Blocker");
        n->addComponent<engine::ClickBinding>(nullptr, engine::Size{1080, 1920});
        return n;
    }
    std::string send(const std::string& line) {
        bool quit = false;
        return driver.handle(line, quit);
    }

    Node* canvas;
    NamedTargets game;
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

    background->setActive(false);
    EXPECT_EQ(send("press Middle"), "{\"ok\":true}");
    EXPECT_EQ(send("press Edge"), "{\"ok\":true}");
    EXPECT_EQ(taps, (std::vector<std::string>{"Middle", "Edge"}));
}

TEST(HeadlessJsonTest, NumbersAreWrittenTheShortestWayThatReadsBack) {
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
