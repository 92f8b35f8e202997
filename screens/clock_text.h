#pragma once
// How a length of time reads wherever the game shows one: the table's clock, the win
// dialog and the statistics.

#include <string>

/// "01:07" for 67 seconds, "1:02:05" past an hour; a fraction of a second counts as
/// not yet passed.
std::string clockText(double seconds);
