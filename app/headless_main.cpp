/*
 * Runs the game without a window or sound: it sets up simulated ad networks and an engine with
 * recording audio, loads the chosen scene and lets the driver serve commands from standard input.
 */
#include "ads/sim/sim_ad_networks.h"
#include "app/headless_state.h"
#include "app/modes.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"

#include <iostream>

int runHeadless(const Options& options) {
    auto folder = options.configDir ? std::optional<std::filesystem::path>(*options.configDir)
                                    : engine::Settings::defaultFolder();
    SimAdNetworks ads({options.adA, options.adB}); // outlives the engine's scenes
    engine::Engine engine(engine::Screen::ofSize(options.screenWidth, options.screenHeight),
                          std::make_unique<engine::Settings>(folder),
                          std::make_unique<engine::RecordingAudio>());
    // Must come before the first scene is loaded, so that random numbers drawn while loading
    // already follow the seed.
    if (options.seed) engine.random().seed(*options.seed);
    engine.setAdNetworks(&ads);
    registerScenes(engine.scenes(), options.game);
    engine.scenes().loadNow(options.scene);

    HeadlessState state(engine, &ads);
    engine::HeadlessDriver driver(engine, state, options.fps);
    std::ios::sync_with_stdio(false);
    driver.run(std::cin, std::cout);
    return 0;
}
