#pragma once
// The moves of a position, exactly as a player makes them on the table. Easy: taps on a
// free pyramid card, the deck's top or the discard pile's top (the table picking the
// partner), match or skip when they are offered, and the re-deal of an empty deck.
// Classic: a King's tap, a pair's two taps, draw, and the re-deal while one is left.

#include "solver/position.h"

#include <array>
#include <string>

namespace solver {

/// One command of the headless protocol.
struct Command {
    enum Kind : std::uint8_t { TapPyramid, TapDeck, TapDiscard, Match, Skip, Reload, Draw };
    Kind kind = TapDeck;
    std::uint8_t row = 0, column = 0; ///< of TapPyramid
};

/// "tap pyramid 7 0", "tap deck", "press match", …
std::string textOf(Command c);

struct Move {
    std::array<Command, 2> commands{};
    int commandCount = 1;
    int pyramidCardsTaken = 0; ///< for the search's order: clearing the pyramid first
    Position next;
};

/// Easy: at most one tap per free pyramid card (7), two after each pile tap, and the
/// re-deal. Classic: a King alone (when there is one, see classicMovesOf), else the
/// pairs of nine cards in play (at most 4 × 5 of two values), draw and the re-deal.
constexpr int kMaxMoves = 22;

/// What the rules say of one pyramid, whatever the piles hold: its free cards, bottom
/// row first, and the partner that the table picks there for each value. A search meets
/// the same pyramid with many piles, so it keeps these.
struct PyramidFacts {
    std::uint32_t pyramid = 0;
    int freeCount = 0;
    std::array<PyramidView::Card, 7> free{}; ///< free cards are never more than the rows
    std::array<std::optional<PyramidView::Card>, 14> partner{}; ///< by the tapped value

    PyramidFacts() = default;
    PyramidFacts(const Layout& layout, std::uint32_t pyramid);
};

/// The moves of `at`, each once, in the order the table's rules meet them. Returns
/// their count.
int movesOf(const Layout& layout, const Position& at, std::array<Move, kMaxMoves>& out);
/// The same, with the facts of the position's pyramid at hand.
int movesOf(const Layout& layout, const PyramidFacts& facts, const Position& at,
            std::array<Move, kMaxMoves>& out);

/// The classic moves of `at`. A King in play is its only move: taking it loses nothing
/// (it pairs with no card, and where it lies it only hides others), so a search need
/// not try the rest first.
int classicMovesOf(const Layout& layout, const PyramidFacts& facts, const Position& at,
                   std::array<Move, kMaxMoves>& out);

} // namespace solver
