/*
 * Times one search and writes its outcome as a JSON object. The overload for a deal builds the
 * layout and starting position and passes them to the one for a position.
 */
#include "app/solve_answer.h"

#include "platform/headless/json.h"

#include <chrono>
#include <cmath>

namespace json = engine::json;

SolveAnswer solveTimed(solver::Solver& s, const solver::Layout& layout,
                       const solver::Position& start, std::optional<std::uint32_t> deal) {
    auto begin = std::chrono::steady_clock::now();
    // The 0 holds the place of `ms` until the search has ended.
    SolveAnswer a{deal, s.solve(layout, start), 0};
    a.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return a;
}

SolveAnswer solveTimed(solver::Solver& s, const solver::Deal& deal,
                       std::optional<std::uint32_t> number) {
    return solveTimed(s, solver::Layout(deal), s.startOfDeal(), number);
}

std::string jsonOf(const SolveAnswer& a) {
    json::Array line;
    for (const solver::Command& c : a.solution.line)
        line.raw(json::quote(solver::textOf(c)));
    // Three outcomes: true, false, or null when the search left the question open. `ms` is rounded
    // to three decimals, 1.23456 to 1.235.
    const auto& w = a.solution.winnable;
    return json::Object()
        .raw("deal", a.deal ? std::to_string(*a.deal) : "null")
        .raw("winnable", w ? json::boolean(*w) : "null")
        .raw("line", line.str())
        .raw("states", std::to_string(a.solution.states))
        .add("ms", std::round(a.ms * 1000) / 1000)
        .str();
}
