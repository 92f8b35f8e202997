#pragma once
// The answer of the solver as the command line and the headless `solve` command give
// it: one JSON object a position.

#include "solver/solver.h"

#include <optional>
#include <string>

struct SolveAnswer {
    std::optional<std::uint32_t> deal; ///< none for a stacked deal
    solver::Solution solution;
    double ms = 0; ///< the search's time
};

/// Solves a position and times it.
SolveAnswer solveTimed(solver::Solver& s, const solver::Layout& layout,
                       const solver::Position& start, std::optional<std::uint32_t> deal);
SolveAnswer solveTimed(solver::Solver& s, const solver::Deal& deal,
                       std::optional<std::uint32_t> number);

/// {"deal":N,"winnable":true|false|null,"line":[...],"states":K,"ms":T}
std::string jsonOf(const SolveAnswer& a);
