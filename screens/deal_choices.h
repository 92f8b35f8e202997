#pragma once
// What the player chooses of the deals on the title screen, kept in the settings store:
// one deck or three ("decks", or --decks for one run), and winnable deals only
// ("winnableOnly"), and the rules ("rules", or --rules for one run).

#include "model/rules.h"
#include "platform/components.h"
#include "platform/settings.h"

#include <memory>
#include <optional>
#include <string>

/// The run's own pick, shared by its scenes: --decks, or the title control's last pick.
struct RunDecks {
    std::optional<int> chosen;
};

/// The run's own pick of the rules: --rules, or the title control's last pick.
struct RunRules {
    std::optional<rules::Set> chosen;
};

/// The rules that the run's next game is played by: the run's pick, else the stored
/// one (easy unless classic is stored).
rules::Set rulesToDeal(const RunRules& run, const engine::Settings& settings);

/// The deck count that the run deals from: the run's pick, else the stored one (one
/// deck unless three is stored).
int decksToDeal(const RunDecks& run, const engine::Settings& settings);

/// A two-way choice drawn as a segmented control: the thumb lies behind the chosen
/// side's label, which is bright while the other is dimmed.
struct SegmentedLook {
    engine::Node* thumb = nullptr;
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    void show(bool rightChosen) const;
};

/// The side of a two-way control that a pointer tapped (true: the right one); none for
/// a tap that came without a point (a key, a headless `press`), which switches sides.
std::optional<bool> tappedRightSide(const engine::Node* control);

/// The title screen's control (protocol name `decks`): shows the count and switches it
/// between one deck and three, storing the pick.
class DecksControl : public engine::ComponentOf<DecksControl> {
  public:
    std::shared_ptr<RunDecks> mRun;
    SegmentedLook mLook;

    void start() override { show(); }
    /// Picks the count of the side tapped.
    void onPointerClick() override;
    int decks() const;

  private:
    void show();
};

/// The title screen's control (protocol name `rules`): shows the rules and switches them
/// between easy and classic, storing the pick.
class RulesControl : public engine::ComponentOf<RulesControl> {
  public:
    std::shared_ptr<RunRules> mRun;
    SegmentedLook mLook;

    void start() override { show(); }
    /// Picks the rules of the side tapped.
    void onPointerClick() override;
    rules::Set rules() const;

  private:
    void show();
};

/// Whether the stored choice is winnable deals only.
bool winnableOnly(const engine::Settings& settings);

/// The title screen's control (protocol name `winnable`): shows and switches whether
/// every new game is a deal proven winnable, storing the choice.
class WinnableControl : public engine::ComponentOf<WinnableControl> {
  public:
    SegmentedLook mLook;

    void start() override { show(); }
    /// Picks the side tapped.
    void onPointerClick() override;

  private:
    void show();
};
