#pragma once
// A headless engine for one test: a simulated clock stepped frame by frame.

#include "ads/ads_manager.h"
#include "cards/card.h"
#include "input/double_click_handler.h"
#include "platform/engine.h"
#include "screens/title_scene_script.h"
#include "table/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineTest() : EngineTest(nullptr) {}
    /// An engine whose settings live in `settings` (in memory when null).
    explicit EngineTest(std::unique_ptr<engine::Settings> settings)
        : engine({}, std::move(settings)) {
        Card::resetClassState();
        AdsManager::resetClassState();
        DoubleClickHandler::resetClassState();
        TitleSceneScript::resetClassState();
        engine.logger().setSink([this](const std::string& line) { logLines.push_back(line); });
    }

    /// Runs frames until `seconds` more of platform time have passed.
    void advance(double seconds) {
        long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void frame() { engine.runFrameAt(static_cast<double>(engine.frameCount() + 1) * kFrame); }
    double now() const { return engine.time(); }

    /// A root node of the running scene: its components get their callbacks.
    engine::Node* liveRoot(const std::string& name) {
        engine::Node* n = engine.scenes().addRoot(name);
        n->wake();
        return n;
    }

    /// The control of the running scene with that protocol name, or nullptr.
    engine::ClickBinding* control(const std::string& name) const {
        engine::ClickBinding* found = nullptr;
        for (auto& root : engine.scenes().roots())
            root->visit([&](engine::Node& n) {
                auto* b = n.getComponent<engine::ClickBinding>();
                if (b && b->controlName == name) found = b;
            });
        return found;
    }

    /// True when some log line contains `text`.
    bool logged(const std::string& text) const {
        for (auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared before the engine so that they outlive it: components and the log sink
    // may still write into them while the engine tears the scene down.
    std::vector<std::string> logLines;
    std::vector<std::string> callbacks; ///< for CallbackLog and other test components
    engine::Engine engine;
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Writes "tag:callback" into a shared list for every callback it gets.
class CallbackLog : public engine::ComponentOf<CallbackLog> {
  public:
    CallbackLog(std::vector<std::string>* out, std::string tag) : out_(out), tag_(std::move(tag)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onGui() override { note("onGui"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    /// How often `callback` was noted for this tag.
    int count(const std::string& callback) const {
        int n = 0;
        for (auto& line : *out_)
            n += line == tag_ + ":" + callback;
        return n;
    }

  private:
    void note(const std::string& callback) { out_->push_back(tag_ + ":" + callback); }
    std::vector<std::string>* out_;
    std::string tag_;
};
