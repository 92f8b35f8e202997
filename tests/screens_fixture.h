#pragma once
// The title and help screens on a headless engine whose settings live in a fresh
// folder of their own.

#include "engine_fixture.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "scenes/scenes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

/// A settings folder that exists for the life of one test.
inline std::filesystem::path testSettingsFolder() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("pyramid-screens-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" +
            info->name());
}

class ScreensTest : public EngineTest {
  protected:
    ScreensTest() : EngineTest(std::make_unique<engine::Settings>(testSettingsFolder())) {
        registerScenes(engine.scenes(), GameOptions{});
        engine.scenes().loadNow("TitleScene");
    }
    ~ScreensTest() override { std::filesystem::remove_all(testSettingsFolder()); }

    /// Taps a control where the player sees it, then runs the frame that delivers it.
    void tap(const std::string& name) {
        engine::ClickBinding* b = control(name);
        ASSERT_NE(b, nullptr) << name;
        engine::Rect r = engine.screenRect(b->node());
        engine.queueTap(r.x + r.w / 2, r.y + r.h / 2);
        frame();
    }
    void pressBack() {
        engine.input().pressBack();
        frame();
    }
    const std::string& activeScene() { return engine.scenes().activeScene(); }
    engine::Node* sceneNode(const std::string& path) { return engine.scenes().find(path); }
    engine::RecordingAudio& audio() { return static_cast<engine::RecordingAudio&>(engine.audio()); }
};
