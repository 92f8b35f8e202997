/*
 * Works out each deal choice and lets the title's controls change it. For decks and rules the
 * run's own pick comes before the stored setting, while the winnable choice lives in the settings
 * alone. A tap finds the wanted side, stops if that is already chosen, and otherwise saves the
 * choice before the control is redrawn.
 */
#include "screens/deal_choices.h"

#include "platform/engine.h"
#include "screens/setting_keys.h"

#include <cmath>

int decksToDeal(const RunDecks& run, const engine::Settings& settings) {
    if (run.chosen) return *run.chosen;
    return settings.getInt(setting_keys::DECKS, 1) == 3 ? 3 : 1;
}

rules::Set rulesToDeal(const RunRules& run, const engine::Settings& settings) {
    if (run.chosen) return *run.chosen;
    return settings.getInt(setting_keys::RULES, 0) == 1 ? rules::Set::Classic : rules::Set::Easy;
}

int DecksControl::decks() const {
    return mRun ? decksToDeal(*mRun, engine::current().settings()) : 1;
}

std::optional<bool> tappedRightSide(const engine::Node* control) {
    auto point = engine::current().tapPoint();
    if (!point) return std::nullopt;
    engine::Rect r = engine::current().screenRect(control);
    // On a control starting at 100 and 800 wide the middle is 500, and a tap at exactly 500 counts
    // as right.
    return point->first >= r.x + r.w / 2;
}

void DecksControl::onPointerClick() {
    if (!mRun) return;
    // Without a tap point the opposite side is wanted: with one deck the fallback is true, so
    // three is picked.
    bool three = tappedRightSide(node()).value_or(decks() == 1);
    if (three == (decks() == 3)) return; // the side already chosen
    int next = three ? 3 : 1;
    // The run's pick has to change too, since it hides the stored value from decksToDeal.
    mRun->chosen = next;
    auto& settings = engine::current().settings();
    settings.setInt(setting_keys::DECKS, next);
    settings.flush();
    show();
}

rules::Set RulesControl::rules() const {
    return mRun ? rulesToDeal(*mRun, engine::current().settings()) : rules::Set::Easy;
}

void RulesControl::onPointerClick() {
    if (!mRun) return;
    bool classic = tappedRightSide(node()).value_or(rules() == rules::Set::Easy);
    if (classic == (rules() == rules::Set::Classic)) return; // the side already chosen
    rules::Set next = classic ? rules::Set::Classic : rules::Set::Easy;
    mRun->chosen = next;
    auto& settings = engine::current().settings();
    settings.setInt(setting_keys::RULES, next == rules::Set::Classic ? 1 : 0);
    settings.flush();
    show();
}

void RulesControl::show() {
    mLook.show(rules() == rules::Set::Classic);
}

void SegmentedLook::show(bool rightChosen) const {
    if (!thumb) return;
    // The absolute value keeps the distance through repeated calls: 200 and -200 both give 200,
    // and only the sign follows the choice.
    float x = std::abs(thumb->localPosition().x);
    thumb->setLocalPosition({rightChosen ? x : -x, 0, 0});
    left->color.a = rightChosen ? 0.55f : 1;
    right->color.a = rightChosen ? 1 : 0.55f;
}

void DecksControl::show() {
    mLook.show(decks() == 3);
}

bool winnableOnly(const engine::Settings& settings) {
    return settings.getInt(setting_keys::WINNABLE_ONLY, 0) == 1;
}

void WinnableControl::onPointerClick() {
    auto& settings = engine::current().settings();
    bool only = tappedRightSide(node()).value_or(!winnableOnly(settings));
    if (only == winnableOnly(settings)) return; // the side already chosen
    settings.setInt(setting_keys::WINNABLE_ONLY, only ? 1 : 0);
    settings.flush();
    show();
}

void WinnableControl::show() {
    mLook.show(winnableOnly(engine::current().settings()));
}
