/*
 * Compares the table's shown score, cleared rows and open dialog with those of the update before,
 * and announces at most one sentence for what changed. A dialog that has just opened takes
 * precedence over a cleared row, and that over a higher score.
 */
#include "scenes/table_announcer.h"

#include "platform/engine.h"
#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/quit_dialog.h"
#include "table/game_manager.h"

#include <utility>

namespace {

/// The dialog on screen, by what it asks.
std::string dialogOn(const GameManager& gm) {
    // A fixed word, not the sentence with the score, so that a score changing under the open box
    // is not taken for a new dialog.
    if (gm.mMessageBox && gm.mMessageBox->isShowing) return "won";
    if (gm.mNewGameDialog && gm.mNewGameDialog->isShowing)
        return "Start a new game? Yes, no, or replay this deal.";
    if (gm.mQuitDialog && gm.mQuitDialog->isShowing)
        return "Do you want to quit the game? Yes or no.";
    return "";
}

} // namespace

void TableAnnouncer::update() {
    const GameManager& gm = *gm_;
    bool first = !std::exchange(started_, true);
    std::string said;
    if (gm.mShown.rowsCleared > rows_)
        said = "Row cleared. Score " + std::to_string(gm.mShown.score) + ".";
    else if (gm.mShown.score > score_)
        said = "Pair played. Score " + std::to_string(gm.mShown.score) + ".";
    std::string dialog = dialogOn(gm);
    if (dialog != dialog_ && !dialog.empty())
        said = dialog == "won" ? "You won! Score " + std::to_string(gm.mShown.score) + "." : dialog;
    // Stored on the first update and when nothing is said too, so a score that drops becomes the
    // new base and a dialog closed and reopened is announced again.
    score_ = gm.mShown.score;
    rows_ = gm.mShown.rowsCleared;
    dialog_ = dialog;
    if (!said.empty() && !first) engine::current().announce(said);
}
