#pragma once
// The game's scenes, written as code, and the options that come with them.

#include "platform/scene.h"
#include "screens/deal_choices.h"
#include "solver/daily_deal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Values that come with the scenes, set from the command line.
struct GameOptions {
    /// Card codes of the first deal (deck pile first, then the pyramid), if stacked.
    std::optional<std::vector<std::string>> firstDeal;
    /// The number of the first deal, if given.
    std::optional<std::uint32_t> firstDealNumber;
    /// The deck count of the run, shared by its scenes (copies share it).
    std::shared_ptr<RunDecks> decks = std::make_shared<RunDecks>();
    /// The rules of the run, shared by its scenes (copies share it).
    std::shared_ptr<RunRules> rules = std::make_shared<RunRules>();
    /// The day of the deal of the day, if fixed for the run; else the local date.
    std::optional<solver::CalendarDate> today;
    /// The day whose deal of the day the title asked the next table to deal (copies
    /// share it; the table takes it).
    std::shared_ptr<std::optional<solver::CalendarDate>> dailyAsked =
        std::make_shared<std::optional<solver::CalendarDate>>();
    /// The first table of the run starts a new game, even when one was saved.
    bool freshStart = false;
    /// Whether the table's position can still be won is searched off the frame (the
    /// window: on a thread of its own; the page: in slices between frames) instead of
    /// within the frame.
    bool searchOffThread = false;
    // The ad manager's scene switches.
    bool useAds = true;
    bool useTestAds = false;
    int admobPriority = 1;
    int admobBannerPriority = 1;
};

/// Registers "TitleScene", "GameScene", "HelpScene", "StatsScene" and "OptionsScene".
void registerScenes(engine::SceneManager& scenes, const GameOptions& options);

void buildTitleScene(engine::SceneManager& scenes, const GameOptions& options);
/// The ad manager with the scene's ad switches, and the sample ads drawn over the
/// scene. Scene builders call it last.
void addAdvertising(engine::SceneManager& scenes, const GameOptions& options);

void buildGameScene(engine::SceneManager& scenes, const GameOptions& options);
/// The table as it shows once dealt, built hidden for painting its textures ahead:
/// the game scene, nothing in it woken or started, with every card of a deck laid face
/// up in the pyramid and on the discard pile, and one face down on the deck pile.
void buildGameSceneAhead(engine::SceneManager& scenes, const GameOptions& options);
void buildHelpScene(engine::SceneManager& scenes, const GameOptions& options);
void buildStatsScene(engine::SceneManager& scenes, const GameOptions& options);
void buildOptionsScene(engine::SceneManager& scenes, const GameOptions& options);
