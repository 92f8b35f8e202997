#pragma once
// The statistics screen's controller: the player's record for the rules and the kind of
// deal chosen on the title screen with the streak of its deals of the day won, a reset that asks
// first, and the way back to the title.

#include "platform/components.h"
#include "platform/node.h"
#include "screens/confirm_dialog.h"
#include "screens/deal_choices.h"
#include "solver/daily_deal.h"

#include <map>
#include <memory>
#include <string>

class ResetDialog : public ConfirmDialog<ResetDialog> {};

class StatsSceneScript : public engine::ComponentOf<StatsSceneScript> {
  public:
    /// The value labels, by figure name ("gamesPlayed", "winRate", ...).
    std::map<std::string, engine::Text*> mValues;
    engine::Text* mKindLabel = nullptr;
    ResetDialog* mResetDialog = nullptr;
    engine::Node* mDialogBG = nullptr; ///< dims the screen behind the reset question
    /// The day the streak of deals of the day is reckoned on.
    solver::CalendarDate mToday;
    /// The run's picks of the rules and the decks (none: the stored ones).
    std::shared_ptr<RunRules> mRunRules;
    std::shared_ptr<RunDecks> mRunDecks;

    void start() override { showFigures(); }
    /// The back key closes the reset question, or leads back to the title.
    void update() override;

    void onClose();
    void onReset();
    void onResetYes();
    void onResetNo();
    /// The kind of deal whose figures are shown: the title screen's pick of the rules
    /// and the deals.
    std::string kindShown() const;
    rules::Set rulesShown() const;
    void showFigures();
};
