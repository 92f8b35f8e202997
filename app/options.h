#pragma once
// The command line of `pyramid`.

#include "ads/sim/sim_ad_networks.h"
#include "model/rules.h"
#include "scenes/scenes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Options {
    bool headless = false;
    /// `--solve`: answers whether deals can be won instead of playing.
    bool solve = false;
    bool help = false;
    bool version = false;

    // Both modes
    std::optional<std::uint64_t> seed;
    std::optional<std::string> deckFile;
    std::optional<std::string> configDir;
    std::string scene = "TitleScene";
    SimNetworkAMode adA = SimNetworkAMode::Fill;
    SimNetworkBMode adB = SimNetworkBMode::Ready;
    /// The scenes' options; `--decks` and `--rules` set the run's picks in it.
    GameOptions game;

    // Solving
    std::optional<std::pair<std::uint32_t, std::uint32_t>> dealRange; ///< --deals A-B
    int threads = 0;                                                  ///< 0: one a core

    // Headless mode
    int screenWidth = 1080;
    int screenHeight = 1920;
    int fps = 60;

    // The window
    std::optional<int> windowWidth, windowHeight;
    bool fullscreen = false;
    std::string renderer = "software"; ///< draws only what changed: the fastest here
    std::optional<std::string> screenshot;
    double screenshotAfter = 1.0;
    bool frameStats = false;
    /// Each frame's time, update, drawing and taps, one line a frame (for benchmarks).
    std::optional<std::string> frameLog;
};

/// Reads the command line; on a bad option returns none with `error` set.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
/// The usage text printed by --help and after a bad option.
std::string usage();
/// Reads a --deck file: 52 card names separated by white space, as card codes.
std::optional<std::vector<std::string>> readDeckFile(const std::string& path, std::string& error);
/// Reads 52 card names from `text` as card codes; `source` names it in the error.
std::optional<std::vector<std::string>> readDeck(std::string_view text, const std::string& source,
                                                 std::string& error);
