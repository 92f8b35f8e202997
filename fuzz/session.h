#pragma once
// A headless game in-process, as `pyramid --headless` runs it: a small screen, a fixed
// seed, the given settings, and the driver that answers protocol lines.

#include "ads/sim/sim_ad_networks.h"
#include "app/headless_state.h"
#include "fuzz_input.h"
#include "platform/headless/driver.h"
#include "scenes/scenes.h"

#include <memory>

struct Session {
    static constexpr int kFps = 60;

    SimAdNetworks ads{{SimNetworkAMode::Fill, SimNetworkBMode::Ready}};
    engine::Engine engine;
    HeadlessState state{engine, &ads};
    engine::HeadlessDriver driver{engine, state, kFps};

    Session(std::unique_ptr<engine::Settings> settings, const std::string& scene)
        : engine(engine::Screen::ofSize(360, 640), std::move(settings),
                 std::make_unique<engine::RecordingAudio>()) {
        engine.random().seed(7);
        engine.setAdNetworks(&ads);
        registerScenes(engine.scenes(), GameOptions{});
        engine.scenes().loadNow(scene);
    }

    /// Answers one line, which must get one JSON object on one line; false once the
    /// session has ended.
    bool send(const std::string& line) {
        bool quit = false;
        std::string answer = driver.handle(line, quit);
        if (quit || engine.quitRequested()) return false;
        require(answer.size() >= 2 && answer.front() == '{' && answer.back() == '}' &&
                    answer.find('\n') == std::string::npos,
                "not one JSON object on one line: " + answer);
        return true;
    }
};
