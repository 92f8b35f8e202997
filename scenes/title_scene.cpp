// The title screen: logo, the deal choices, play (continue and new game while a game is
// kept), help, stats, options and quit, and the quit and give-up questions over a dimmed
// background.

#include "art/sprite_names.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/keyboard_focus.h"
#include "scenes/landscape_screens.h"
#include "scenes/scenes.h"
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
    // Callers get the button node back, not its label, so they move or hide the whole control
    // through it.
    engine::Node* button = parent->addChild(name);
    button->setLocalPosition(at);
    button->addComponent<engine::Image>(sprite::kButton, size);
    // The node handed over by the binding is dropped, because each callback carries what it needs
    // in its own captures.
    button->addComponent<engine::ClickBinding>([onTap](engine::Node*) { onTap(); })->controlName =
        controlName;
    // Callers that want another font size look this child up by the name "Label", so renaming it
    // here breaks them.
    button->addChild("Label")->addComponent<engine::Text>(label, 56, kWhite, size)->bold = true;
    return button;
}

/// A two-way choice drawn as a segmented control: a track with both sides' labels and a
/// thumb behind the chosen one. The whole control takes the tap.
engine::Node* addSegmented(engine::Node* parent, const std::string& name,
                           const std::string& controlName, float y,
                           std::pair<std::string, std::string> sides, SegmentedLook& look) {
    // The thumb fills one half of the track with a small margin: half of 800 is 400, so a width of
    // 392 leaves 4 units on each side, and a height of 124 within 140 leaves 8 above and below.
    constexpr engine::Size kTrack{800, 140}, kThumb{392, 124};
    engine::Node* control = parent->addChild(name);
    control->setLocalPosition({0, y});
    control->addComponent<engine::Image>(sprite::kLabelPlate, kTrack);
    // The choice's own component answers the tap.
    control->addComponent<engine::ClickBinding>([](engine::Node*) {})->controlName = controlName;
    look.thumb = control->addChild("Thumb");
    // Only the distance from the middle counts here, 800 / 4 = 200: SegmentedLook::show takes its
    // absolute value and picks the sign, once the choice's component starts. A thumb placed at 0
    // could not move to either side.
    look.thumb->setLocalPosition({kTrack.w / 4, 0});
    look.thumb->addComponent<engine::Image>(sprite::kButton, kThumb);
    auto label = [&](const char* side, const std::string& text, float x) {
        engine::Node* n = control->addChild(side);
        n->setLocalPosition({x, 0});
        auto* t = n->addComponent<engine::Text>(text, 46, kWhite, kThumb);
        t->bold = true;
        return t;
    };
    // The labels sit at -200 and 200, the two places the thumb moves between. The look keeps their
    // Text components so that show can dim the side not chosen.
    look.left = label("Left", sides.first, -kTrack.w / 4);
    look.right = label("Right", sides.second, kTrack.w / 4);
    return control;
}

/// A yes/no question and its two answers; it rests above the screen until shown.
engine::Node* addQuestionPanel(engine::Node* canvas, const std::string& name,
                               const std::string& question, const std::string& controls,
                               QuitDialog* dialog, std::function<void()> onYes,
                               std::function<void()> onNo) {
    engine::Node* panel = canvas->addChild(name);
    // The same place as dialog_slide::kHidden, so the first slide starts where hide later returns
    // the panel. Half its height is 280, which puts its lower edge at 1420, above the background's
    // top edge at 960.
    panel->setLocalPosition({0, 1700});
    panel->addComponent<engine::Image>(sprite::kDialogPanel, engine::Size{900, 560});
    engine::Node* message = panel->addChild("Message");
    message->setLocalPosition({0, 110});
    message->addComponent<engine::Text>(question, 52, kDark, engine::Size{780, 200});
    addButton(panel, "YesButton", "Yes", controls + "-yes", {-200, -150}, {320, 140},
              std::move(onYes));
    addButton(panel, "NoButton", "No", controls + "-no", {200, -150}, {320, 140}, std::move(onNo));
    // The dialog component sits on another node than the panel. It slides the first of these nodes
    // and rewrites the Text of the second, so both have to be set before it is shown.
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
    // The date is settled once, while the scene is built: one given in the options wins over the
    // local day.
    script->mToday = options.today.value_or(solver::localToday());
    script->mDailyAsked = options.dailyAsked;

    engine::Node* canvas = scenes.addRoot("Canvas");
    // At this scale the 1920 units of the background's height become 19.2, twice the camera's 9.6,
    // so the scale and the camera's value have to change together.
    canvas->setLocalScale({0.01f, 0.01f, 1});
    engine::Node* background = canvas->addChild("Background");
    background->addComponent<engine::Image>(sprite::kTitleBackground, engine::Size{1080, 1920});

    engine::Node* sunburst = canvas->addChild("Sunburst");
    sunburst->setLocalPosition({0, 600});
    sunburst->addComponent<engine::Image>(sprite::kSunburst, engine::Size{1000, 1000});
    sunburst->addComponent<Rotate>();

    // A sibling of the sunburst rather than its child, so that it stays upright while Rotate turns
    // the sunburst around the same centre. Its lower edge is at 600 - 210 = 390, 20 units above
    // the rules track.
    engine::Node* logo = canvas->addChild("Logo");
    logo->setLocalPosition({0, 600});
    logo->addComponent<engine::Image>(sprite::kLogo, engine::Size{560, 420});

    // The choices of the rules and the deals, each a control that switches on a tap.
    SegmentedLook look;
    // addSegmented overwrites the one look on each call, so a control has to copy it before the
    // next choice is built. The three tracks are 160 apart and 140 high, which leaves gaps of 20.
    auto* rules =
        addSegmented(canvas, "RulesChoice", "rules", 300, {"Easy rules", "Classic rules"}, look)
            ->addComponent<RulesControl>();
    // The control shares the run's pick with the options instead of holding a copy, so a choice
    // made here outlives this scene.
    rules->mRun = options.rules;
    rules->mLook = look;
    auto* decks =
        addSegmented(canvas, "DecksChoice", "decks", 140, {"One deck", "Three decks"}, look)
            ->addComponent<DecksControl>();
    decks->mRun = options.decks;
    decks->mLook = look;
    // The assignment takes the look by reference and copies it only after addSegmented has filled
    // it, so this control gets its own thumb and labels.
    addSegmented(canvas, "WinnableChoice", "winnable", -20, {"Any deal", "Winnable only"}, look)
        ->addComponent<WinnableControl>()
        ->mLook = look;

    script->mPlayButton = addButton(canvas, "PlayButton", "Play", "play", {}, {520, 150},
                                    [script] { script->onPlay(); });
    script->mNewGameButton = addButton(canvas, "NewGameButton", "New game", "title-newgame", {0, 0},
                                       {250, 150}, [script] { script->onNewGame(); });
    script->mNewGameButton->find("Label")->getComponent<engine::Text>()->fontSize = 40;
    // Hidden at first, like the kept game's line below, because both make sense only while a game
    // is kept.
    script->mNewGameButton->setActive(false);
    // The middle of a row of three: at 270 apart and 250 wide, Help, Daily deal and Stats have
    // gaps of 20. Options and Quit below, at -135 and 135, keep the same gap.
    script->mDailyButton = addButton(canvas, "DailyButton", "Daily deal", "daily", {0, -420},
                                     {250, 150}, [script] { script->onDaily(); });
    script->mDailyButton->find("Label")->getComponent<engine::Text>()->fontSize = 40;
    // What the kept game is, between the choices and Continue.
    script->mKeptLine = canvas->addChild("KeptGame");
    // With a height of 50 the line reaches up to -97, just under the winnable track, which ends at
    // -20 - 70 = -90.
    script->mKeptLine->setLocalPosition({0, -122});
    script->mKeptLine->addComponent<engine::Text>("", 34, kWhite, engine::Size{900, 50});
    script->mKeptLine->setActive(false);
    addButton(canvas, "HelpButton", "Help", "help", {-270, -420}, {250, 150},
              [script] { script->onHelp(); });
    addButton(canvas, "StatsButton", "Stats", "stats", {270, -420}, {250, 150},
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
    // An active dimmer would take the taps meant for the title, so it starts switched off.
    dimmer->setActive(false);
    script->mDiaogBG = dimmer;

    addQuestionPanel(
        canvas, "QuitDialog", "Do you want to\nquit the game?", "quit", dialog,
        [script] { script->onQuit(); }, [script] { script->onHideQuitDialog(); });
    // The second question needs its own QuitDialog, since each one holds a single panel, one shown
    // flag and one running slide.
    script->mGiveUpDialog = canvas->addChild("GiveUpQuestion")->addComponent<QuitDialog>();
    addQuestionPanel(
        canvas, "GiveUpDialog", "Give up the game\nin progress?", "giveup", script->mGiveUpDialog,
        [script] { script->onGiveUp(); }, [script] { script->onHideGiveUpDialog(); });
    // Comes after the canvas is filled and the script has its nodes. The two images that cover the
    // whole canvas are passed separately.
    landscape_screens::fitTitle(canvas, script, {background, dimmer});
    scenes.addRoot("KeyboardFocus")->addComponent<KeyboardFocus>();
    addAdvertising(scenes, options);
}
