/*
 * Builds the win, new-game and quit dialogs under the canvas and hands their nodes to the
 * MessageBox, NewGameDialog and QuitDialog components. Those components must already sit on the
 * manager's node, because buildDialogs looks them up there and fills in their fields. Taps on the
 * buttons go straight to GameManager through lambdas that hold its raw pointer, so the manager has
 * to outlive the buttons. Panels wait out of view by position, while the backdrop and the progress
 * indicator wait by being inactive.
 */
#include "art/sprite_names.h"
#include "scenes/game_scene_parts.h"
#include "scenes/table_parts.h"
#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/quit_dialog.h"
#include "table/game_manager.h"

#include <functional>

using engine::Node;
using table_parts::addText;
using table_parts::addTextButton;

namespace {

// Far enough up to clear the view: the tallest panel here, 820 units, has its lower edge at 1700 -
// 410 = 1290, while a canvas 1920 units tall ends at 960.
constexpr engine::Vec3 kHidden{0, 1700, 0};

Node* addPanel(Node* canvas, const std::string& name, engine::Size size) {
    Node* panel = table_parts::addImage(canvas, name, sprite::kDialogPanel, size, kHidden);
    return panel;
}

void buildWinDialog(Node* canvas, GameManager* gm, MessageBox* box) {
    Node* panel = addPanel(canvas, "WinDialog", {900, 820});
    addText(panel, "Title", "You won!", 80, table_parts::kDark, {800, 120}, {0, 300})->bold = true;
    box->mDialog = panel;
    // The figures hang under one node, so they move or hide together. Their offsets add to its own
    // 30: Score lies at 170 on the panel, Time at 70, Moves at -30 and Bests at -120, above the OK
    // button's top edge at -200.
    box->mMessage = panel->addChild("Message");
    box->mMessage->addComponent<engine::Text>("", 52, table_parts::kDark, engine::Size{800, 80});
    box->mMessage->setLocalPosition({0, 30});
    box->mScore =
        addText(box->mMessage, "Score", "Score: 0", 56, table_parts::kDark, {800, 80}, {0, 140})
            ->node();
    box->mTime =
        addText(box->mMessage, "Time", "Time: 00:00", 56, table_parts::kDark, {800, 80}, {0, 40})
            ->node();
    box->mMoves =
        addText(box->mMessage, "Moves", "Moves: 0", 56, table_parts::kDark, {800, 80}, {0, -60})
            ->node();
    box->mBests = addText(box->mMessage, "Bests", "", 44, engine::Color::rgba8(150, 96, 10),
                          {800, 70}, {0, -150});
    // Lies at the same spot as Message and overlaps its figures, so the two are alternatives. It
    // starts empty.
    box->mInfoMsg =
        addText(panel, "InfoMsg", "", 48, table_parts::kDark, {800, 200}, {0, 30})->node();
    // The keyboard focus looks for the name "win-ok" when Return is pressed with nothing focused;
    // renaming it here alone would break that key.
    box->mOkButton = addTextButton(panel, "OkButton", "OK", {360, 140}, {0, -270}, "win-ok",
                                   [gm] { gm->onWinDialogOK(); });
}

/// Controls 140 units tall are 46 CSS pixels on a phone 360 pixels wide: room for a
/// finger.
constexpr engine::Size kAnswerSize{320, 140};

/// Where a question's parts lie on its panel.
struct QuestionLayout {
    // The two heights below are offsets from the panel's centre, with y growing upward.
    float panelHeight;
    float messageY;
    float answersY; ///< the Yes and No controls
};
// The panel reaches from -280 to 280: the 200-unit message box takes 10 to 210 and the answers
// -220 to -80.
constexpr QuestionLayout kYesOrNo{560, 110, -150};
/// A further choice between the question and its answers.
constexpr QuestionLayout kYesNoOrMiddleChoice{760, 240, -200};
// Fits the taller layout: the choice spans -50 to 90, between the message's lower edge at 140 and
// the answers' top edge at -130.
constexpr float kMiddleChoiceY = 20;

/// A question with a Yes and a No control; returns its panel.
template <class Dialog>
Node* buildQuestion(Node* canvas, const std::string& name, const std::string& question,
                    const QuestionLayout& layout, Dialog* dialog, const std::string& yesName,
                    std::function<void()> onYes, const std::string& noName,
                    std::function<void()> onNo) {
    Node* panel = addPanel(canvas, name, {900, layout.panelHeight});
    // The template asks of a dialog type just the fields mQuitDialog and mMessage; the panel goes
    // into mQuitDialog for the new-game question too.
    dialog->mQuitDialog = panel;
    dialog->mMessage = addText(panel, "Message", question, 56, table_parts::kDark, {780, 200},
                               {0, layout.messageY})
                           ->node();
    // At 320 wide the answers span -360 to -40 and 40 to 360, which leaves 80 units between them.
    addTextButton(panel, "YesButton", "Yes", kAnswerSize, {-200, layout.answersY}, yesName,
                  std::move(onYes));
    addTextButton(panel, "NoButton", "No", kAnswerSize, {200, layout.answersY}, noName,
                  std::move(onNo));
    return panel;
}

} // namespace

namespace game_scene_parts {

void buildDialogs(Node* canvas, GameManager* gm) {
    Node* table = gm->node();
    // Dims the table and catches every tap outside the dialog, also on wide screens.
    gm->mDialogBG =
        table_parts::addImage(canvas, "DialogBackground", sprite::kDialogBackground, {2400, 1920});
    // With no handler the backdrop still takes taps but does nothing with them, and the keyboard
    // focus passes over it.
    gm->mDialogBG->addComponent<engine::ClickBinding>(nullptr);
    gm->mDialogBG->setActive(false);

    buildWinDialog(canvas, gm, table->getComponent<MessageBox>());
    auto* newGame = table->getComponent<NewGameDialog>();
    // The handler names are easily mixed up: onQuitDialogYes starts from this dialog, onQuitDlgYes
    // from the quit dialog.
    Node* newGamePanel = buildQuestion(
        canvas, "NewGameDialog", "Start a new game?", kYesNoOrMiddleChoice, newGame, "newgame-yes",
        [gm] { gm->onQuitDialogYes(); }, "newgame-no", [gm] { gm->onNewGameDialogClose(); });
    addTextButton(newGamePanel, "ReplayButton", "Replay this deal", {720, 140}, {0, kMiddleChoiceY},
                  "newgame-replay", [gm] { gm->onReplayDeal(); });
    buildQuestion(
        canvas, "QuitDialog", "Do you want to\nquit the game?", kYesOrNo,
        table->getComponent<QuitDialog>(), "quit-yes", [gm] { gm->onQuitDlgYes(); }, "quit-no",
        [gm] { gm->onQuitDialogNo(); });

    // Built last to lie on top; buildGameScene reorders the siblings afterwards and has to lift it
    // again.
    gm->mProgressBar = table_parts::addImage(canvas, "Progress", sprite::kProgress, {220, 220});
    gm->mProgressBar->setActive(false);
}

} // namespace game_scene_parts
