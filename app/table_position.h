#pragma once
// The position on the table as the solver sees it.

#include "solver/position.h"

#include <optional>

class GameManager;

struct TablePosition {
    solver::Deal deal; ///< the values of the cards still on the table, by place
    solver::Position at;
};

/// The table's position, or none when the solver could not play it as the table does:
/// a pyramid row whose list is out of column order (an undo puts a card back at its
/// column's index among the cards left), where the table's pick among two free
/// partners of one row could differ from the solver's.
std::optional<TablePosition> positionOfTable(const GameManager& gm);
