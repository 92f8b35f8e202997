// The game in a web page. The page's address gives the options of the command line
// (`?seed=7&scene=GameScene&fresh=1`), read by the same parser, so that a bad value
// gets the same message, shown on the page and in the console.

#include "ads/sim/sim_ad_networks.h"
#include "app/headless_state.h"
#include "app/options.h"
#include "art/art.h"
#include "art/sounds.h"
#include "art/sprite_names.h"
#include "platform/headless/driver.h"
#include "platform/web/page.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_settings.h"
#include "scenes/key_controls.h"

#include <emscripten.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace {

EM_JS(void, js_fail, (const char* message), { Module.fail(UTF8ToString(message)); });

/// The options the page takes from its address; `true` marks those without a value,
/// which take 1 (or nothing) to be on and 0 to be off.
const std::map<std::string, bool> kPageOptions = {
    {"seed", false},        {"deal", false},
    {"decks", false},       {"deck", false},
    {"scene", false},       {"fps", false},
    {"fresh", true},        {"no-ads", true},
    {"use-ads", false},     {"test-ads", false},
    {"ad-a", false},        {"ad-b", false},
    {"ad-priority", false}, {"banner-priority", false},
};

/// The command line of the address's parameters (name, value, name, value, ...).
std::optional<Options> pageOptions(int argc, char** argv, std::string& error) {
    std::vector<std::string> args = {"pyramid"};
    std::optional<std::string> deck;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        auto option = kPageOptions.find(name);
        if (option == kPageOptions.end()) {
            error = "unknown option: ?" + name;
            return std::nullopt;
        }
        if (option->second && value != "" && value != "1" && value != "0") {
            error = "bad value for --" + name + ": '" + value + "'";
            return std::nullopt;
        }
        if (name == "deck") deck = value;
        if (option->second) {
            if (value != "0") args.push_back("--" + name);
        } else {
            args.push_back("--" + name + "=" + (name == "deck" ? "?deck" : value));
        }
    }
    std::vector<char*> pointers;
    for (auto& a : args)
        pointers.push_back(a.data());
    auto options = parseOptions(static_cast<int>(pointers.size()), pointers.data(), error);
    if (options && deck) {
        // The deck's 52 names are the parameter's value itself (spaces or '+' between).
        std::istringstream in(*deck);
        options->game.firstDeal = readDeck(in, "?deck", error);
        if (!options->game.firstDeal) return std::nullopt;
    }
    return options;
}

/// What the page keeps for as long as it is open.
std::unique_ptr<engine::web::WebAudio> gameSounds() {
    return std::make_unique<engine::web::WebAudio>(
        std::vector<std::string>(std::begin(sound::kNames), std::end(sound::kNames)),
        [](const std::string& name) { return art::synthesizeSound(name); }, art::kSampleRate);
}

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
    auto options = pageOptions(argc, argv, error);
    if (!options) {
        js_fail(("pyramid: " + error).c_str());
        return 2;
    }
    static auto* game = new Game(*options, gameSounds());
    engine::Engine& engine = game->engine;
    engine.setAdNetworks(&game->ads);
    if (options->seed) engine.random().seed(*options->seed);
    registerScenes(engine.scenes(), options->game);
    engine.scenes().loadNow(options->scene);

    engine::web::PageParts parts;
    parts.art = {art::paintSprite, art::isClip, art::paintClipFrame};
    parts.audio = game->audio;
    parts.keys = keyControls();
    parts.commands = [](const std::string& line) {
        if (!game->driver) game->driver.emplace(game->engine, game->state, game->options.fps);
        bool quit = false;
        return game->driver->handle(line, quit);
    };
    static engine::web::Page page(engine, std::move(parts));
    page.start();
    return 0;
}
