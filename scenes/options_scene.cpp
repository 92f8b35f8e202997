// The options screen: a switch for the sound and one for fast animations, and a close
// control back to the title. A whole row takes the tap, not only its switch.

#include "art/sprite_names.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/keyboard_focus.h"
#include "scenes/landscape_screens.h"
#include "scenes/scenes.h"
#include "scenes/table_parts.h"
#include "screens/options_scene_script.h"

#include <functional>

using engine::Node;
using namespace table_parts;

namespace {

constexpr engine::Size kRowSize{900, 170};
constexpr engine::Size kSwitchSize{220, 110};

/// A row of the screen: its name on the left, its switch on the right.
engine::Image* addSwitchRow(Node* canvas, const std::string& name, const char* label,
                            const std::string& controlName, float y, std::function<void()> onTap) {
    Node* row = addControl(canvas, name, sprite::kLabelPlate, kRowSize, {0, y}, controlName,
                           std::move(onTap));
    addText(row, "Label", label, 52, kWhite, {560, 100}, {-140, 0})->align =
        engine::TextAlign::Left;
    Node* knob = addImage(row, "Switch", sprite::kSwitchOff, kSwitchSize, {300, 0});
    return knob->getComponent<engine::Image>();
}

} // namespace

void buildOptionsScene(engine::SceneManager& scenes, const GameOptions& options) {
    scenes.addRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
    Node* controller = scenes.addRoot("OptionsSceneScript");
    auto* script = controller->addComponent<OptionsSceneScript>();
    script->mAudioSource = controller->addComponent<engine::AudioSource>("options");
    script->mAudioSource->clip = engine::AudioClip{sound::kButtonTap, 0};

    Node* canvas = scenes.addRoot("Canvas");
    canvas->setLocalScale({0.01f, 0.01f, 1});
    Node* background = addImage(canvas, "Background", sprite::kTitleBackground, {1080, 1920});
    addText(canvas, "Title", "Options", 72, kWhite, {760, 110}, {0, 830})->bold = true;
    script->mSoundSwitch =
        addSwitchRow(canvas, "SoundRow", "Sound", "sound", 560, [script] { script->onSound(); });
    script->mFastSwitch = addSwitchRow(canvas, "FastRow", "Fast animations", "fast", 340,
                                       [script] { script->onFast(); });
    // 140 units are 46 CSS pixels on a phone 360 pixels wide: room for a finger.
    addControl(canvas, "CloseButton", sprite::kClose, {140, 140}, {440, 830}, "close",
               [script] { script->onClose(); });
    landscape_screens::fitOptions(canvas, {canvas->find("SoundRow"), canvas->find("FastRow")},
                                  {background});
    scenes.addRoot("KeyboardFocus")->addComponent<KeyboardFocus>();
    addAdvertising(scenes, options);
}
