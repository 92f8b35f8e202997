#include "ads/sim/sim_ad_networks.h"
#include "app/modes.h"
#include "platform/engine.h"
#include "platform/sdl/window.h"

#include <cstdio>
#include <cstdlib>

namespace {
/// Whether a display can be reached: an X or Wayland display, or a video driver chosen
/// explicitly (the offscreen and dummy drivers of tests).
bool haveDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}
} // namespace

int runWindow(const Options& options) {
    if (!haveDisplay()) {
        std::fprintf(stderr, "pyramid: no display found (DISPLAY is not set); to play without a "
                             "window run `pyramid --headless` (see `pyramid --help`)\n");
        return 1;
    }
    engine::sdl::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth.value_or(0);
    windowOptions.height = options.windowHeight.value_or(0);
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.renderer = options.renderer == "software"
                                 ? engine::sdl::RendererKind::Software
                                 : engine::sdl::RendererKind::Accelerated;
    std::string error;
    auto window = engine::sdl::Window::open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "pyramid: %s\n", error.c_str());
        return 1;
    }
    auto folder = options.configDir ? std::optional<std::filesystem::path>(*options.configDir)
                                    : engine::Settings::defaultFolder();
    SimAdNetworks ads({options.adA, options.adB});
    engine::Engine engine(window->screen(), std::make_unique<engine::Settings>(folder),
                          window->makeAudio());
    engine.setAdNetworks(&ads);
    if (options.seed) engine.random().seed(*options.seed);
    GameOptions game = options.game;
    game.searchOffThread = true;
    registerScenes(engine.scenes(), game);
    engine.scenes().loadNow(options.scene);

    engine::sdl::RunOptions run;
    run.frameStats = options.frameStats;
    if (options.frameLog) run.frameLogPath = *options.frameLog;
    if (options.screenshot) {
        run.screenshotPath = *options.screenshot;
        run.screenshotAfter = options.screenshotAfter;
    }
    return window->run(engine, run) ? 0 : 1;
}
