// The game in a web page: the options of its address (app/web/page_options.h), the
// engine on the page's canvas, and the text protocol for window.pyramid.command.

#include "ads/sim/sim_ad_networks.h"
#include "app/game_art.h"
#include "app/headless_state.h"
#include "app/options.h"
#include "app/web/page_options.h"
#include "platform/headless/driver.h"
#include "platform/text_split.h"
#include "platform/web/page.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_settings.h"
#include "scenes/key_controls.h"
#include "screens/setting_keys.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

/// Whether every line is a query that leaves the game as it is (`state`, `locate`).
bool readsOnly(const std::string& lines) {
    engine::Lines in(lines);
    for (std::string line; in.next(line);) {
        std::vector<std::string> words = engine::splitWords(line);
        if (words.empty() || (words[0] != "state" && words[0] != "locate")) return false;
    }
    return !lines.empty();
}

EM_JS(void, js_fail, (const char* message), { Module.fail(UTF8ToString(message)); });

/// What the page keeps for as long as it is open.
struct Game {
    explicit Game(const Options& options, std::unique_ptr<engine::web::WebAudio> sounds)
        : options(options), ads({options.adA, options.adB}), audio(sounds.get()),
          engine(engine::web::pageScreen(),
                 std::make_unique<engine::Settings>(std::make_unique<engine::web::LocalStorage>()),
                 std::move(sounds)),
          state(engine, &ads) {}

    Options options;
    SimAdNetworks ads;            ///< outlives the engine's scenes
    engine::web::WebAudio* audio; ///< the engine's
    engine::Engine engine;
    HeadlessState state;
    std::optional<engine::HeadlessDriver> driver; ///< from the first command on
};

} // namespace

int main(int argc, char** argv) {
    std::string error;
    // The page hands its address's parameters over as name, value, name, value, ...
    std::vector<std::pair<std::string, std::string>> params;
    for (int i = 1; i + 1 < argc; i += 2)
        params.emplace_back(argv[i], argv[i + 1]);
    auto page = pageOptions(params, error);
    if (!page) {
        js_fail(("pyramid: " + error).c_str());
        return 2;
    }
    const Options* options = &page->options;
    static auto* game = new Game(*options, std::make_unique<engine::web::WebAudio>(gameSounds()));
    engine::Engine& engine = game->engine;
    engine.setAdNetworks(&game->ads);
    if (options->seed) engine.random().seed(*options->seed);
    // A player who asks the system for little motion starts with fast animations, until
    // the options screen says otherwise.
    if (page->reducedMotion && !engine.settings().hasKey(setting_keys::FAST_ANIMATIONS))
        engine.settings().setInt(setting_keys::FAST_ANIMATIONS, 1);
    if (page->simulatedClock) game->audio->record(); // the protocol's from the start
    GameOptions gameOptions = options->game;
    // On the page's own clock the search runs in slices between frames.
    gameOptions.searchOffThread = !page->simulatedClock;
    registerScenes(engine.scenes(), gameOptions);
    engine.scenes().loadNow(options->scene);

    engine::web::PageParts parts;
    parts.art = gameArt();
    parts.audio = game->audio;
    parts.keys = keyControls();
    parts.ownKeys = focusKeys();
    parts.simulatedClock = page->simulatedClock;
    parts.readsOnly = readsOnly;
    parts.commands = [](const std::string& line) {
        bool quit = false;
        // A query on the page's own clock asks a driver of its own: the protocol's
        // simulated clock starts where the game stands when a command first needs it.
        if (!game->driver && readsOnly(line))
            return engine::HeadlessDriver(game->engine, game->state, game->options.fps)
                .answerLines(line, quit);
        if (!game->driver) game->driver.emplace(game->engine, game->state, game->options.fps);
        return game->driver->answerLines(line, quit);
    };
    static engine::web::Page shown(engine, std::move(parts));
    shown.start();
    return 0;
}
