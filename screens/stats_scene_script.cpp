/*
 * Shows the statistics for the kind of game the title's choices currently select, and resets them
 * after a question. The rules, deck count and winnable choice form a kind, which picks the
 * figures; the daily streak depends on the rules alone. The dimmer and the question are switched
 * on and off together.
 */
#include "screens/stats_scene_script.h"

#include "platform/engine.h"
#include "screens/clock_text.h"
#include "screens/deal_choices.h"
#include "table/statistics.h"

namespace {

/// "Classic rules · one deck, any deal".
std::string kindName(rules::Set rules, const std::string& kind) {
    std::string name = rules == rules::Set::Classic ? "Classic rules" : "Easy rules";
    // Relies on the words "1deck" and "winnable" in the kind's text; a kind without "1deck" is
    // named as three decks.
    name += kind.find("1deck") != std::string::npos ? " \u00b7 one deck" : " \u00b7 three decks";
    return name + (kind.find("winnable") != std::string::npos ? ", winnable only" : ", any deal");
}

} // namespace

rules::Set StatsSceneScript::rulesShown() const {
    // Without a run pick an empty one stands in, so the stored rules decide.
    return rulesToDeal(mRunRules ? *mRunRules : RunRules{}, engine::current().settings());
}

std::string StatsSceneScript::kindShown() const {
    engine::Settings& settings = engine::current().settings();
    return Statistics::kindOf(decksToDeal(mRunDecks ? *mRunDecks : RunDecks{}, settings),
                              winnableOnly(settings), rulesShown());
}

void StatsSceneScript::showFigures() {
    Figures f = Statistics(engine::current().settings(), kindShown()).figures();
    solver::DailyStreak daily = Statistics::dailyStreak(engine::current().settings(), rulesShown());
    // With no win yet, the best values show a dash instead of a zero that would read as a record.
    bool anyWin = f.gamesWon > 0;
    const std::map<std::string, std::string> shown = {
        {"gamesPlayed", std::to_string(f.gamesPlayed)},
        {"gamesWon", std::to_string(f.gamesWon)},
        {"winRate", std::to_string(static_cast<int>(f.winRate() * 100 + 0.5)) + " %"},
        {"currentStreak", std::to_string(f.currentStreak)},
        {"longestStreak", std::to_string(f.longestStreak)},
        {"bestScore", anyWin ? std::to_string(f.bestScore) : "-"},
        {"fastestWin", anyWin ? clockText(f.fastestWin) : "-"},
        {"fewestMoves", anyWin ? std::to_string(f.fewestMoves) : "-"},
        {"totalTime", clockText(f.totalTime)},
        {"dailyStreak", std::to_string(solver::currentStreakOn(daily, mToday)) + " (best " +
                            std::to_string(daily.longest) + ")"},
    };
    for (auto& [name, label] : mValues)
        if (auto it = shown.find(name); it != shown.end()) label->text = it->second;
    if (mKindLabel) mKindLabel->text = kindName(rulesShown(), kindShown());
}

void StatsSceneScript::update() {
    if (!engine::current().input().backKeyDown()) return;
    // The back key first answers an open question with no, and only leaves the screen when none is
    // showing.
    if (mResetDialog && mResetDialog->isShowing)
        onResetNo();
    else
        onClose();
}

void StatsSceneScript::onClose() {
    engine::current().scenes().load("TitleScene");
}

void StatsSceneScript::onReset() {
    mDialogBG->setActive(true);
    mResetDialog->show();
}

void StatsSceneScript::onResetYes() {
    // hide() clears the flag at once while the panel still slides out, so a second tap on Yes does
    // nothing.
    if (!mResetDialog->isShowing) return;
    Statistics::reset(engine::current().settings());
    showFigures();
    onResetNo();
}

void StatsSceneScript::onResetNo() {
    mDialogBG->setActive(false);
    mResetDialog->hide();
}
