#pragma once
// Checks of a table's state object (as `state` answers it) that every end-to-end test of
// fast or broken play shares.

#include "mini_json.h"

#include <map>
#include <string>

/// The cards of the table in `state`, by name, each as often as it lies there.
std::map<std::string, int> cardsOnTable(const Json& state);

/// What is wrong with the table in `state` for a game dealt from `deck` (the names of a
/// deck file; none: a new deal not yet played), or "": every card of the deal on the
/// table or removed in a pair of thirteen or as a King, the score what the removals and
/// rows add up to, the deck's top face up, no card moving, reload shown for an empty
/// deck only, the table taking taps.
std::string faultsOf(const Json& state, const std::string& deck);
