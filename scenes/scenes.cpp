#include "scenes/scenes.h"

void registerScenes(engine::SceneManager& scenes, const GameOptions& options) {
    scenes.registerScene("TitleScene",
                         [options](engine::SceneManager& s) { buildTitleScene(s, options); });
    scenes.registerScene("GameScene",
                         [options](engine::SceneManager& s) { buildGameScene(s, options); });
    scenes.registerScene("HelpScene",
                         [options](engine::SceneManager& s) { buildHelpScene(s, options); });
}
