#pragma once
// A stacked deal (for `--deck`) that a player wins with one tap per pair or King, row by
// row from the bottom: every card has its partner in its own row.

#include <utility>
#include <vector>

inline const char* const kWinnableDeck =
    // the deck pile, bottom first (never needed)
    "S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5 S5\n"
    // the pyramid, apex first
    "H13\n"
    "D1 C12\n"
    "H2 S11 C13\n"
    "D3 H10 C4 S9\n"
    "H5 D8 C6 S7 D13\n"
    "C1 H12 D2 C11 S3 D10\n"
    "H4 C9 D5 S8 H6 C7 S13\n";

/// The taps that win it: (row, column), each a pair with its right neighbour or a King;
/// 12 pairs and 4 Kings.
inline const std::vector<std::pair<int, int>> kWinningTaps = {
    {7, 0}, {7, 2}, {7, 4}, {7, 6}, {6, 0}, {6, 2}, {6, 4}, {5, 0},
    {5, 2}, {5, 4}, {4, 0}, {4, 2}, {3, 0}, {3, 2}, {2, 0}, {1, 0}};
