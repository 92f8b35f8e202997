#include "scenes/scenes.h"

#include <memory>

void registerScenes(engine::SceneManager& scenes, const GameOptions& given) {
    // A stacked or numbered first deal, or a fresh start, is for the first table of the
    // run only: a later table deals, or resumes, as usual.
    auto firstDealPending = std::make_shared<bool>(true);
    auto gameOptions = [given, firstDealPending] {
        GameOptions o = given;
        if (!*firstDealPending) {
            o.firstDeal.reset();
            o.firstDealNumber.reset();
            o.freshStart = false;
        }
        *firstDealPending = false;
        return o;
    };
    scenes.registerScene("TitleScene",
                         [given](engine::SceneManager& s) { buildTitleScene(s, given); });
    scenes.registerScene(
        "GameScene", [gameOptions](engine::SceneManager& s) { buildGameScene(s, gameOptions()); });
    scenes.registerScene("HelpScene",
                         [given](engine::SceneManager& s) { buildHelpScene(s, given); });
    scenes.registerScene("StatsScene",
                         [given](engine::SceneManager& s) { buildStatsScene(s, given); });
    scenes.registerScene("OptionsScene",
                         [given](engine::SceneManager& s) { buildOptionsScene(s, given); });
}
