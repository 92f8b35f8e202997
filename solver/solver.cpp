#include "solver/solver.h"

#include "model/rules.h"

#include <bit>
#include <span>

namespace solver {

bool hopeless(const Layout& layout, const Position& at, int value) {
    int other = rules::kPairSum - value;
    if (value == rules::kKing || other == rules::kKing) return false;
    for (auto [mine, theirs] : {std::pair{value, other}, std::pair{other, value}}) {
        std::uint32_t pyramidMine = at.pyramid & layout.pyramidOfValue[std::size_t(mine)];
        if (!pyramidMine) continue;
        std::uint32_t pyramidTheirs = at.pyramid & layout.pyramidOfValue[std::size_t(theirs)];
        std::uint32_t stockTheirs = at.stock & layout.stockOfValue[std::size_t(theirs)];
        // Every pyramid card needs a partner of its own.
        if (std::popcount(pyramidMine) > std::popcount(pyramidTheirs) + std::popcount(stockTheirs))
            return true;
        if (stockTheirs) continue;
        for (std::uint32_t bits = pyramidMine; bits; bits &= bits - 1)
            if (!(pyramidTheirs & layout.unrelated[std::size_t(std::countr_zero(bits))]))
                return true;
    }
    return false;
}

namespace {
/// The value of a card that the move takes away (0 for none or a King alone).
int valueTaken(const Layout& layout, const Position& at, const Position& next) {
    if (std::uint32_t gone = at.pyramid & ~next.pyramid)
        return layout.pyramid[std::size_t(std::countr_zero(gone))];
    if (std::uint32_t gone = at.stock & ~next.stock)
        return layout.stock[std::size_t(std::countr_zero(gone))];
    return 0;
}

constexpr std::size_t kCachedPyramids = 1 << 12;
} // namespace

Solver::Solver(std::size_t stateLimit, rules::Set rules)
    : limit_(stateLimit), rules_(rules), facts_(kCachedPyramids) {}

const PyramidFacts& Solver::factsOf(const Layout& layout, std::uint32_t pyramid) {
    CachedFacts& c = facts_[(pyramid * 0x9E3779B9u) >> 20];
    if (c.search != searches_ || c.facts.pyramid != pyramid) {
        c.facts = PyramidFacts(layout, pyramid);
        c.search = searches_;
    }
    return c.facts;
}

Position Solver::startOfDeal() const {
    Position start;
    if (rules_ == rules::Set::Classic) start.redealsLeft = rules::kClassicRedeals;
    return start;
}

Solution Solver::solve(const Deal& deal) {
    return solve(Layout(deal), startOfDeal());
}

Solution Solver::solve(const Layout& layout, const Position& start) {
    visited_.clear();
    reversedLine_.clear();
    ++searches_;
    Solution s;
    bool lost = false;
    for (int value = 1; value <= 6; ++value)
        lost = lost || hopeless(layout, start, value);
    Position settled = start;
    settled.settle();
    Outcome outcome = lost ? Outcome::Lost : search(layout, settled, 0);
    s.states = visited_.size();
    if (outcome == Outcome::Limit) return s;
    s.winnable = outcome == Outcome::Won;
    s.line.assign(reversedLine_.rbegin(), reversedLine_.rend());
    return s;
}

Solver::Outcome Solver::search(const Layout& layout, const Position& at, std::size_t depth) {
    if (at.pyramid == 0) return Outcome::Won;
    if (!visited_.insert(at)) return Outcome::Lost; // explored, or being explored
    if (visited_.size() > limit_) return Outcome::Limit;

    if (depth == moveLists_.size()) moveLists_.emplace_back();
    std::array<Move, kMaxMoves>& moves = moveLists_[depth];
    const PyramidFacts& facts = factsOf(layout, at.pyramid);
    int count = rules_ == rules::Set::Classic ? classicMovesOf(layout, facts, at, moves)
                                              : movesOf(layout, facts, at, moves);
    // Moves that take the most pyramid cards first: a line that clears it is found sooner.
    std::array<int, kMaxMoves> order;
    int n = 0;
    for (int taken = 2; taken >= 0; --taken)
        for (int i = 0; i < count; ++i)
            if (moves[std::size_t(i)].pyramidCardsTaken == taken) order[std::size_t(n++)] = i;
    for (int i : std::span(order).first(std::size_t(n))) {
        const Move& m = moves[std::size_t(i)];
        int value = valueTaken(layout, at, m.next);
        if (value && hopeless(layout, m.next, value)) continue;
        Outcome o = search(layout, m.next, depth + 1);
        if (o == Outcome::Lost) continue;
        if (o == Outcome::Won)
            for (int c = m.commandCount - 1; c >= 0; --c)
                reversedLine_.push_back(m.commands[std::size_t(c)]);
        return o;
    }
    return Outcome::Lost;
}

} // namespace solver
