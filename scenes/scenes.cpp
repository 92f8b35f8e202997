#include "scenes/scenes.h"

void registerScenes(engine::SceneManager& scenes, const GameOptions& options) {
    scenes.registerScene("GameScene", [options](engine::SceneManager& s) { buildGameScene(s, options); });
}
