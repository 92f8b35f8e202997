/*
 * Reads and switches the two deal choices of the title screen. A tap works out the opposite of the
 * choice in force, stores and flushes it, then rewrites the label from what was stored.
 */
#include "screens/deal_choices.h"

#include "platform/engine.h"
#include "screens/setting_keys.h"

int decksToDeal(const RunDecks& run, const engine::Settings& settings) {
    if (run.chosen) return *run.chosen;
    // Any stored value other than 3 counts as one deck; the run's own pick is returned as it is.
    return settings.getInt(setting_keys::DECKS, 1) == 3 ? 3 : 1;
}

int DecksControl::decks() const {
    return mRun ? decksToDeal(*mRun, engine::current().settings()) : 1;
}

void DecksControl::onPointerClick() {
    if (!mRun) return;
    int next = decks() == 1 ? 3 : 1;
    // The run's pick goes before the stored one, so without this line a pick already made would
    // hide the new setting.
    mRun->chosen = next;
    auto& settings = engine::current().settings();
    settings.setInt(setting_keys::DECKS, next);
    settings.flush();
    show();
}

std::string DecksControl::labelOf(int decks) {
    return decks == 3 ? "Three decks" : "One deck";
}

void DecksControl::show() {
    if (mLabel) mLabel->text = labelOf(decks());
}

bool winnableOnly(const engine::Settings& settings) {
    return settings.getInt(setting_keys::WINNABLE_ONLY, 0) == 1;
}

void WinnableControl::onPointerClick() {
    auto& settings = engine::current().settings();
    settings.setInt(setting_keys::WINNABLE_ONLY, winnableOnly(settings) ? 0 : 1);
    settings.flush();
    show();
}

std::string WinnableControl::labelOf(bool winnableOnly) {
    return winnableOnly ? "Winnable deals only" : "Any deal";
}

void WinnableControl::show() {
    if (mLabel) mLabel->text = labelOf(winnableOnly(engine::current().settings()));
}
