#pragma once
// The position of a game as the solver sees it.

#include "model/game.h"
#include "solver/position.h"

#include <optional>

struct TablePosition {
    solver::Deal deal; ///< the values of the cards still on the table, by place
    solver::Position at;
    rules::Set rules = rules::Set::Easy; ///< the rules the game goes on by
    bool operator==(const TablePosition&) const = default;
};

/// The game's position, or none when the solver could not play it as the table does.
/// In easy rules the table picks a row's partner in the order of the row's list, which
/// an undo can leave out of column order (it puts a card back at its column's index
/// among the cards left); the solver picks in column order. The two picks differ only
/// between two cards of one value, so such a pair out of column order gives none. In
/// classic rules the player picks, so any order will do.
std::optional<TablePosition> positionOf(const model::Game& game);
