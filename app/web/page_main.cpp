// The game in a web page: the options of its address (app/web/page_options.h), the
// engine on the page's canvas, and the text protocol for window.pyramid.command.

#include "ads/sim/sim_ad_networks.h"
#include "app/headless_state.h"
#include "app/options.h"
#include "app/web/page_options.h"
#include "art/art.h"
#include "art/sounds.h"
#include "art/sprite_names.h"
#include "platform/headless/driver.h"
#include "platform/web/page.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_settings.h"
#include "scenes/key_controls.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

EM_JS(void, js_fail, (const char* message), { Module.fail(UTF8ToString(message)); });

/// The game's nine sounds on the page's WebAudio.
std::unique_ptr<engine::web::WebAudio> gameSounds() {
    return std::make_unique<engine::web::WebAudio>(
        std::vector<std::string>(std::begin(sound::kNames), std::end(sound::kNames)),
        [](const std::string& name) { return art::synthesizeSound(name); }, art::kSampleRate);
}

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
    static auto* game = new Game(*options, gameSounds());
    engine::Engine& engine = game->engine;
    engine.setAdNetworks(&game->ads);
    if (options->seed) engine.random().seed(*options->seed);
    if (page->simulatedClock) game->audio->record(); // the protocol's from the start
    registerScenes(engine.scenes(), options->game);
    engine.scenes().loadNow(options->scene);

    engine::web::PageParts parts;
    parts.art = {art::paintSprite, art::isClip, art::paintClipFrame, art::isRound};
    parts.audio = game->audio;
    parts.keys = keyControls();
    parts.ownKeys = focusKeys();
    parts.simulatedClock = page->simulatedClock;
    parts.commands = [](const std::string& line) {
        if (!game->driver) game->driver.emplace(game->engine, game->state, game->options.fps);
        bool quit = false;
        return game->driver->answerLines(line, quit);
    };
    static engine::web::Page shown(engine, std::move(parts));
    shown.start();
    return 0;
}
