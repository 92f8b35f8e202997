#include "ads/sim/sim_ad_networks.h"
#include "app/game_art.h"
#include "app/modes.h"
#include "platform/engine.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/window.h"
#include "scenes/key_controls.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {
/// Whether a display can be reached: an X or Wayland display, or a video driver chosen
/// explicitly (the offscreen and dummy drivers of tests).
bool haveDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}
/// The art is this build's: the version and the program file itself (a rebuilt program
/// may paint differently).
std::string artVersion() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    auto size = ec ? 0 : std::filesystem::file_size(self, ec);
    auto written = ec ? 0 : std::filesystem::last_write_time(self, ec).time_since_epoch().count();
    return std::string(PYRAMID_VERSION) + " " + std::to_string(size) + " " +
           std::to_string(written);
}

constexpr const char* kPlacementKeys[] = {"windowX", "windowY", "windowWidth", "windowHeight"};

/// The window's place and size of the last run, unless the command line gives a size.
void placeAsLastTime(const engine::Settings& settings, engine::sdl::WindowOptions& window) {
    // A partly stored placement is ignored as a whole.
    for (const char* key : kPlacementKeys)
        if (!settings.hasKey(key)) return;
    int w = settings.getInt("windowWidth", 0), h = settings.getInt("windowHeight", 0);
    // A stored size outside 200 to 16384 on either side discards the stored position too.
    if (w < 200 || h < 200 || w > 16384 || h > 16384) return;
    window.position = SDL_Point{settings.getInt("windowX", 0), settings.getInt("windowY", 0)};
    // The position is restored even when the command line gives the size; 0 stands for a size not
    // given.
    if (window.width <= 0 || window.height <= 0) {
        window.width = w;
        window.height = h;
    }
}

/// The window's class names the desktop entry it belongs to (set before SDL starts, and
/// never over a class the user chose).
void nameWindowClass() {
    setenv("SDL_VIDEO_X11_WMCLASS", PYRAMID_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", PYRAMID_APP_ID, 0);
}

void rememberPlacement(engine::Settings& settings, SDL_Rect placement) {
    // An empty placement leaves the stored one as it was.
    if (placement.w <= 0 || placement.h <= 0) return;
    const int values[] = {placement.x, placement.y, placement.w, placement.h};
    for (size_t i = 0; i < std::size(values); ++i)
        settings.setInt(kPlacementKeys[i], values[i]);
    settings.flush();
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
    windowOptions.keys = keyControls();
    windowOptions.art = gameArt();
    if (auto file = engine::sdl::SpriteCache::defaultFile())
        windowOptions.spriteCache = {{*file, artVersion()}};
    windowOptions.sounds = gameSounds();
    auto folder = options.configDir ? std::optional<std::filesystem::path>(*options.configDir)
                                    : engine::Settings::defaultFolder();
    auto settings = std::make_unique<engine::Settings>(folder);
    placeAsLastTime(*settings, windowOptions);
    nameWindowClass();
    std::string error;
    auto window = engine::sdl::Window::open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "pyramid: %s\n", error.c_str());
        return 1;
    }
    SimAdNetworks ads({options.adA, options.adB});
    engine::Engine engine(window->screen(), std::move(settings), window->makeAudio());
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
    bool ok = window->run(engine, run);
    rememberPlacement(engine.settings(), window->placement());
    return ok ? 0 : 1;
}
