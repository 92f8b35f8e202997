// The statistics screen: the player's record for the kind of deal chosen on the title
// screen, a close control, and a reset that asks first.

#include "art/sprite_names.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/keyboard_focus.h"
#include "scenes/landscape_screens.h"
#include "scenes/scenes.h"
#include "scenes/table_parts.h"
#include "screens/stats_scene_script.h"

using engine::Node;
using namespace table_parts;

namespace {

// `figure` is both the key of the row's value in the script's mValues and the end of its node's
// name, "Row-" + figure.
struct Row {
    const char* figure; ///< the name the controller fills in
    const char* label;
};

// In order from top to bottom. In landscape fitStats puts the first half, rounded up, in the left
// column: five of these ten.
constexpr Row kRows[] = {
    {"gamesPlayed", "Games played"},
    {"gamesWon", "Games won"},
    {"winRate", "Win rate"},
    {"currentStreak", "Winning streak"},
    {"longestStreak", "Longest streak"},
    {"bestScore", "Best score"},
    {"fastestWin", "Fastest win"},
    {"fewestMoves", "Fewest moves"},
    {"totalTime", "Time played"},
    {"dailyStreak", "Daily deals in a row"},
};

// The step from one row's centre to the next. The plates are 92 tall, which leaves 16 units
// between them; fitStats has its own step for landscape.
constexpr float kRowHeight = 108;
const engine::Color kGold = engine::Color::rgba8(255, 214, 90);

void addResetQuestion(Node* canvas, StatsSceneScript* script, ResetDialog* dialog) {
    // Built out of sight: centred at 1700 and 560 tall, its lower edge is at 1420, above the
    // upright canvas's top edge at 960.
    Node* panel = addImage(canvas, "ResetDialog", sprite::kDialogPanel, {900, 560}, {0, 1700});
    Node* message = panel->addChild("Message");
    message->setLocalPosition({0, 110});
    message->addComponent<engine::Text>("Clear all your statistics?", 52, kDark,
                                        engine::Size{780, 200});
    addTextButton(panel, "YesButton", "Clear", {320, 140}, {-200, -150}, "stats-reset-yes",
                  [script] { script->onResetYes(); });
    addTextButton(panel, "NoButton", "Keep", {320, 140}, {200, -150}, "stats-reset-no",
                  [script] { script->onResetNo(); });
    dialog->mQuitDialog = panel;
    dialog->mMessage = message;
}

} // namespace

// Creates the script and its dialog before the canvas, because the buttons' callbacks capture the
// script and the texts to fill in are stored in it as they are built.
void buildStatsScene(engine::SceneManager& scenes, const GameOptions& options) {
    scenes.addRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
    Node* controller = scenes.addRoot("StatsSceneScript");
    auto* script = controller->addComponent<StatsSceneScript>();
    script->mResetDialog = controller->addComponent<ResetDialog>();
    script->mToday = options.today.value_or(solver::localToday());
    script->mRunRules = options.rules;
    script->mRunDecks = options.decks;

    Node* canvas = scenes.addRoot("Canvas");
    // 1920 units at 0.01 make 19.2 world units, twice the camera's 9.6. ScreenFit, added by
    // fitStats, replaces this scale with the one for the screen.
    canvas->setLocalScale({0.01f, 0.01f, 1});
    Node* background = addImage(canvas, "Background", sprite::kTitleBackground, {1080, 1920});
    addText(canvas, "Title", "Statistics", 72, kWhite, {760, 110}, {0, 830})->bold = true;
    script->mKindLabel = addText(canvas, "Kind", "", 38, kGold, {900, 60}, {0, 730});

    float y = 600;
    std::vector<Node*> rows;
    for (const Row& row : kRows) {
        Node* line = rows.emplace_back(canvas->addChild(std::string("Row-") + row.figure));
        line->setLocalPosition({0, y});
        addImage(line, "Plate", sprite::kLabelPlate, {900, 92});
        addText(line, "Label", row.label, 44, kWhite, {520, 80}, {-170, 0})->align =
            engine::TextAlign::Left;
        engine::Text* value = addText(line, "Value", "", 48, kGold, {330, 80}, {260, 0});
        value->bold = true;
        value->align = engine::TextAlign::Right;
        script->mValues[row.figure] = value;
        // Ten rows take y from 600 down to -480, one step below the last row, so Reset lands at
        // -520.
        y -= kRowHeight;
    }
    addTextButton(canvas, "ResetButton", "Reset", {420, 140}, {0, y - 40}, "stats-reset",
                  [script] { script->onReset(); });
    addControl(canvas, "CloseButton", sprite::kClose, {140, 140}, {440, 820}, "close",
               [script] { script->onClose(); });

    // Dims the screen and catches every tap outside the reset question.
    Node* dimmer = addControl(canvas, "DialogBackground", sprite::kDialogBackground, {2400, 1920},
                              {}, "", nullptr);
    dimmer->setActive(false);
    script->mDialogBG = dimmer;
    // Added after the dimmer, which has to lie under the question's buttons for them to take taps.
    addResetQuestion(canvas, script, script->mResetDialog);
    // Comes after the title, the kind, Reset and the close control are built: the fit finds them
    // by name, notes their places for upright and runs at once. Both covers need an Image, whose
    // size it stretches.
    landscape_screens::fitStats(canvas, std::move(rows), {background, dimmer});
    scenes.addRoot("KeyboardFocus")->addComponent<KeyboardFocus>();
    addAdvertising(scenes, options);
}
