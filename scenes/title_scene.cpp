// The title screen: logo, the deal choices, play, help, stats, options and quit, and the quit
// dialog over a dimmed background.

#include "art/sprite_names.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/keyboard_focus.h"
#include "scenes/scenes.h"
#include "scenes/screen_fit.h"
#include "screens/deal_choices.h"
#include "screens/quit_dialog.h"
#include "screens/rotate.h"
#include "screens/title_scene_script.h"

#include <functional>
#include <string>

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kDark = engine::Color::rgba8(40, 30, 20);

/// A text button: the plain button sprite with a label, calling `onTap`.
engine::Node* addButton(engine::Node* parent, const std::string& name, const std::string& label,
                        const std::string& controlName, engine::Vec3 at, engine::Size size,
                        std::function<void()> onTap) {
    engine::Node* button = parent->addChild(name);
    button->setLocalPosition(at);
    button->addComponent<engine::Image>(sprite::kButton, size);
    button->addComponent<engine::ClickBinding>([onTap](engine::Node*) { onTap(); })->controlName =
        controlName;
    button->addChild("Label")->addComponent<engine::Text>(label, 56, kWhite, size)->bold = true;
    return button;
}

/// A two-way choice drawn as a segmented control: a track with both sides' labels and a
/// thumb behind the chosen one. The whole control takes the tap.
engine::Node* addSegmented(engine::Node* parent, const std::string& name,
                           const std::string& controlName, float y,
                           std::pair<std::string, std::string> sides, SegmentedLook& look) {
    constexpr engine::Size kTrack{800, 140}, kThumb{392, 124};
    engine::Node* control = parent->addChild(name);
    control->setLocalPosition({0, y});
    control->addComponent<engine::Image>(sprite::kLabelPlate, kTrack);
    // The choice's own component answers the tap.
    control->addComponent<engine::ClickBinding>([](engine::Node*) {})->controlName = controlName;
    look.thumb = control->addChild("Thumb");
    look.thumb->setLocalPosition({kTrack.w / 4, 0});
    look.thumb->addComponent<engine::Image>(sprite::kButton, kThumb);
    auto label = [&](const char* side, const std::string& text, float x) {
        engine::Node* n = control->addChild(side);
        n->setLocalPosition({x, 0});
        auto* t = n->addComponent<engine::Text>(text, 46, kWhite, kThumb);
        t->bold = true;
        return t;
    };
    look.left = label("Left", sides.first, -kTrack.w / 4);
    look.right = label("Right", sides.second, kTrack.w / 4);
    return control;
}

/// The quit question and its two answers; it rests above the screen until shown.
engine::Node* addQuitPanel(engine::Node* canvas, TitleSceneScript* script, QuitDialog* dialog) {
    engine::Node* panel = canvas->addChild("QuitDialog");
    panel->setLocalPosition({0, 1700});
    panel->addComponent<engine::Image>(sprite::kDialogPanel, engine::Size{900, 560});
    engine::Node* message = panel->addChild("Message");
    message->setLocalPosition({0, 110});
    message->addComponent<engine::Text>("Do you want to\nquit the game?", 52, kDark,
                                        engine::Size{780, 200});
    addButton(panel, "YesButton", "Yes", "quit-yes", {-200, -150}, {320, 140},
              [script] { script->onQuit(); });
    addButton(panel, "NoButton", "No", "quit-no", {200, -150}, {320, 140},
              [script] { script->onHideQuitDialog(); });
    dialog->mQuitDialog = panel;
    dialog->mMessage = message;
    return panel;
}

} // namespace

void buildTitleScene(engine::SceneManager& scenes, const GameOptions& options) {
    engine::Node* camera = scenes.addRoot("Main Camera");
    camera->addComponent<engine::Camera>(9.6f);

    engine::Node* controller = scenes.addRoot("TitleSceneScript");
    auto* script = controller->addComponent<TitleSceneScript>();
    auto* dialog = controller->addComponent<QuitDialog>();
    script->mAudioSource = controller->addComponent<engine::AudioSource>("title");
    script->mAudioClips = {engine::AudioClip{sound::kButtonTap, 0}};
    script->mToday = options.today.value_or(solver::localToday());

    engine::Node* canvas = scenes.addRoot("Canvas");
    canvas->setLocalScale({0.01f, 0.01f, 1});
    engine::Node* background = canvas->addChild("Background");
    background->addComponent<engine::Image>(sprite::kTitleBackground, engine::Size{1080, 1920});

    engine::Node* sunburst = canvas->addChild("Sunburst");
    sunburst->setLocalPosition({0, 500});
    sunburst->addComponent<engine::Image>(sprite::kSunburst, engine::Size{1100, 1100});
    sunburst->addComponent<Rotate>();

    engine::Node* logo = canvas->addChild("Logo");
    logo->setLocalPosition({0, 500});
    logo->addComponent<engine::Image>(sprite::kLogo, engine::Size{640, 480});

    // The two choices of the deals, each a control that switches on a tap.
    SegmentedLook look;
    auto* decks =
        addSegmented(canvas, "DecksChoice", "decks", 140, {"One deck", "Three decks"}, look)
            ->addComponent<DecksControl>();
    decks->mRun = options.decks;
    decks->mLook = look;
    addSegmented(canvas, "WinnableChoice", "winnable", -20, {"Any deal", "Winnable only"}, look)
        ->addComponent<WinnableControl>()
        ->mLook = look;

    addButton(canvas, "PlayButton", "Play", "play", {0, -220}, {520, 150},
              [script] { script->onPlay(); });
    addButton(canvas, "HelpButton", "Help", "help", {-135, -420}, {250, 150},
              [script] { script->onHelp(); });
    addButton(canvas, "StatsButton", "Stats", "stats", {135, -420}, {250, 150},
              [script] { script->onStats(); });
    addButton(canvas, "OptionsButton", "Options", "options", {-135, -620}, {250, 150},
              [script] { script->onOptions(); })
        ->find("Label")
        ->getComponent<engine::Text>()
        ->fontSize = 46;
    addButton(canvas, "QuitButton", "Quit", "quit", {135, -620}, {250, 150},
              [script] { script->showQuitDialog(); });

    // Dims the title and catches every tap outside the quit dialog, also on screens
    // wider than the canvas.
    engine::Node* dimmer = canvas->addChild("DialogBackground");
    dimmer->addComponent<engine::Image>(sprite::kDialogBackground, engine::Size{2400, 1920});
    dimmer->addComponent<engine::ClickBinding>(nullptr);
    dimmer->setActive(false);
    script->mDiaogBG = dimmer;

    addQuitPanel(canvas, script, dialog);
    canvas->addComponent<ScreenFit>(std::vector<engine::Node*>{background, dimmer})->fit();
    scenes.addRoot("KeyboardFocus")->addComponent<KeyboardFocus>();
    addAdvertising(scenes, options);
}
