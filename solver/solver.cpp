#include "solver/solver.h"

#include "model/rules.h"

#include <bit>
#include <span>

namespace solver {

namespace {
/// The cards of a set, without the library call that std::popcount makes on a machine
/// baseline without its instruction: this runs for every move the search tries.
constexpr int countOf(std::uint32_t bits) {
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    return int((((bits + (bits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
} // namespace

bool hopeless(const Layout& layout, const Position& at, int value) {
    int other = rules::kPairSum - value;
    if (value == rules::kKing || other == rules::kKing) return false;
    for (auto [mine, theirs] : {std::pair{value, other}, std::pair{other, value}}) {
        std::uint32_t pyramidMine = at.pyramid & layout.pyramidOfValue[std::size_t(mine)];
        if (!pyramidMine) continue;
        std::uint32_t pyramidTheirs = at.pyramid & layout.pyramidOfValue[std::size_t(theirs)];
        std::uint32_t stockTheirs = at.stock & layout.stockOfValue[std::size_t(theirs)];
        // Every pyramid card needs a partner of its own.
        if (countOf(pyramidMine) > countOf(pyramidTheirs) + countOf(stockTheirs)) return true;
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
    // The 32-bit product shifted by 20 leaves 12 bits, an index from 0 to 4095, so the shift has
    // to change with kCachedPyramids.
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
    begin(layout, start);
    return *resume(limit_ + 1); // the search's own limit comes first
}

void Solver::begin(const Layout& layout, const Position& start) {
    visited_.clear();
    reversedLine_.clear();
    ++searches_;
    layout_ = layout;
    depth_ = 0;
    bool lost = false;
    for (int value = 1; value <= 6; ++value)
        lost = lost || hopeless(layout, start, value);
    Position settled = start;
    settled.settle();
    outcome_ = lost ? Outcome::Lost : enter(settled);
}

std::optional<Solution> Solver::resume(std::size_t states) {
    std::size_t until = visited_.size() + states;
    Outcome o = outcome_; // kept in a register while the search runs
    while (depth_ > 0) {
        if (o == Outcome::Open && visited_.size() >= until) {
            outcome_ = o;
            return std::nullopt;
        }
        Frame& f = frames_[depth_ - 1];
        if (o == Outcome::Won || o == Outcome::Limit) {
            // The move tried last won: its commands end the line found so far.
            if (o == Outcome::Won) {
                const Move& m = f.moves[f.order[f.tried - 1]];
                for (int c = m.commandCount - 1; c >= 0; --c)
                    reversedLine_.push_back(m.commands[std::size_t(c)]);
            }
            --depth_;
            continue;
        }
        o = Outcome::Lost; // unless a move is left to try
        while (f.tried < f.count) {
            const Move& m = f.moves[f.order[f.tried++]];
            int value = valueTaken(layout_, f.at, m.next);
            if (value && hopeless(layout_, m.next, value)) continue;
            o = enter(m.next);
            break;
        }
        if (o == Outcome::Lost && f.tried == f.count) --depth_;
    }
    outcome_ = o;
    Solution s;
    s.states = visited_.size();
    if (o == Outcome::Limit) return s;
    s.winnable = o == Outcome::Won;
    s.line.assign(reversedLine_.rbegin(), reversedLine_.rend());
    return s;
}

Solver::Outcome Solver::enter(const Position& at) {
    if (at.pyramid == 0) return Outcome::Won;
    if (!visited_.insert(at)) return Outcome::Lost; // explored, or being explored
    if (visited_.size() > limit_) return Outcome::Limit;

    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.at = at;
    std::array<Move, kMaxMoves>& moves = f.moves;
    const PyramidFacts& facts = factsOf(layout_, at.pyramid);
    int count = rules_ == rules::Set::Classic ? classicMovesOf(layout_, facts, at, moves)
                                              : movesOf(layout_, facts, at, moves);
    // Moves that take the most pyramid cards first: a line that clears it is found sooner.
    f.count = 0;
    f.tried = 0;
    for (int taken = 2; taken >= 0; --taken)
        for (int i = 0; i < count; ++i)
            if (moves[std::size_t(i)].pyramidCardsTaken == taken)
                f.order[f.count++] = std::uint8_t(i);
    return Outcome::Open;
}

} // namespace solver
