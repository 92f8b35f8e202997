#pragma once
// The page's address gives the options of the command line, `?seed=7&scene=GameScene&
// fresh=1`, read by the same parser, so that a bad value gets the same message.

#include "app/options.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PageOptions {
    Options options;
    /// `?simulated=1`: the page is on the simulated clock from its start, so that the
    /// text protocol's answers are those of `pyramid --headless` from time 0 on.
    bool simulatedClock = false;
    /// `?reduced-motion=1`: the player asks for little motion (the page sets it from the
    /// browser's prefers-reduced-motion); the game starts with fast animations.
    bool reducedMotion = false;
};

/// The options of the address's parameters (name and value, in order): the command
/// line's `--NAME VALUE`; an option without a value is on with 1 or nothing, off with
/// 0; `deck` holds the 52 card names themselves. None, with `error` set, for a bad one.
std::optional<PageOptions>
pageOptions(const std::vector<std::pair<std::string, std::string>>& params, std::string& error);
