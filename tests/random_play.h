#pragma once
// Random play at any speed: a table played by random taps, presses and back keys at
// random, often very short, intervals, with the table's invariants checked whenever it
// comes to rest. A game is a list of plain commands, so a failing one can be replayed,
// shrunk and printed.

#include "model/game.h"

#include <cstdint>
#include <string>
#include <vector>

namespace random_play {

/// One step of a game, in the words of the headless protocol: "tap pyramid 7 3",
/// "tap deck", "tap discard", "press undo", "back", "frames 4", and two of its own:
/// "rest" (waits until the table is at rest and checks it) and "undo-all" (takes every
/// move back and compares the table with its opening deal).
using Commands = std::vector<std::string>;

/// A game of `steps` random commands drawn from `seed`.
Commands randomGame(std::uint64_t seed, int steps);

/// Plays `commands` on a fresh table whose deals come from `seed`, by `rules`. Returns
/// what went wrong first, or an empty text when every check held.
std::string play(std::uint64_t seed, const Commands& commands,
                 model::Rules rules = model::Rules::Easy);

/// The shortest list found that still fails (dropping chunks while it keeps failing).
Commands shrink(std::uint64_t seed, Commands commands, model::Rules rules = model::Rules::Easy);

} // namespace random_play
