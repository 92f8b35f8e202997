#pragma once
// The table scene on a headless engine for the benchmarks: its own settings folder, a
// given first deal, the clock stepped frame by frame at 60 frames a second.

#include "ads/ads_manager.h"
#include "cards/card.h"
#include "cards/deck.h"
#include "input/double_click_handler.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/scenes.h"
#include "screens/title_scene_script.h"
#include "table/game_manager.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

/// A settings folder of its own, without a game kept from before, removed at the end.
struct BenchFolder {
    explicit BenchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("pyramid-" + name + "-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::filesystem::path path;
};

struct BenchTable {
    static constexpr double kFrame = 1.0 / 60.0;

    /// `firstDeal` by card names, the deck's 24 from the bottom, then the pyramid row by
    /// row from the top.
    BenchTable(const std::filesystem::path& folder, const std::vector<std::string>& firstDeal)
        : engine({}, std::make_unique<engine::Settings>(folder),
                 std::make_unique<engine::RecordingAudio>()) {
        Card::resetClassState();
        AdsManager::resetClassState();
        DoubleClickHandler::resetClassState();
        TitleSceneScript::resetClassState();
        engine.logger().setSink([](const std::string&) {});
        engine.random().seed(7);
        std::vector<std::string> codes;
        for (const std::string& name : firstDeal)
            codes.push_back(cardCodeOfName(name).value());
        GameOptions options;
        options.firstDeal = codes;
        registerScenes(engine.scenes(), options);
    }
    GameManager* open() {
        engine.scenes().loadNow("GameScene");
        frame();
        return engine.scenes().find("Canvas/Table")->getComponent<GameManager>();
    }
    void frame() { engine.runFrameAt(static_cast<double>(engine.frameCount() + 1) * kFrame); }
    void advance(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            frame();
    }
    engine::Engine engine;
};
