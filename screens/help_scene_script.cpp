/*
 * Loads the title scene when the back key goes down or the screen closes.
 */
#include "screens/help_scene_script.h"

#include "platform/engine.h"

void HelpSceneScript::update() {
    if (engine::current().input().backKeyDown()) onBack();
}

void HelpSceneScript::onClose() {
    engine::current().scenes().load("TitleScene");
}
