#pragma once
// The exact solver: whether a position can still be won with the moves of the table,
// and a winning line of protocol commands.
//
// A depth-first search over positions with a set of the positions met: the deck's
// unlimited re-deals lead back to positions already met, and such a position has
// nothing new to give; under classic rules the set spares the search the positions
// that several orders of the same moves reach. The only cuts are positions that
// provably cannot be cleared (see hopeless) and, in classic, the moves beside a King's
// (see classicMovesOf). Past a number of positions the answer is "unknown", never a
// guess.

#include "model/rules.h"
#include "solver/moves.h"
#include "solver/visited.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace solver {

struct Solution {
    std::optional<bool> winnable; ///< none: the search met its limit first
    std::vector<Command> line;    ///< the winning commands, when winnable
    std::uint64_t states = 0;     ///< positions met
};

/// No play can clear the pyramid from `at`, judged by the cards of the values `value`
/// and 13 - `value` alone: a pyramid card with no partner left that could ever be
/// free together with it, or more pyramid cards of one value than partners of the other.
bool hopeless(const Layout& layout, const Position& at, int value);

class Solver {
  public:
    static constexpr std::size_t kDefaultStateLimit = 1'400'000;
    /// Classic positions are many more (three passes, a pair picked among all the cards
    /// in play), each quickly met: the hardest one-deck deals of 1 to 100000 meet up to
    /// 27 million (some 3 s, a quarter of a gigabyte).
    static constexpr std::size_t kClassicStateLimit = 32'000'000;
    static constexpr std::size_t defaultStateLimit(rules::Set rules) {
        return rules == rules::Set::Classic ? kClassicStateLimit : kDefaultStateLimit;
    }

    explicit Solver(std::size_t stateLimit = kDefaultStateLimit,
                    rules::Set rules = rules::Set::Easy);
    /// A deal from its start: under classic rules with both re-deals left.
    Solution solve(const Deal& deal);
    /// A deal's first position.
    Position startOfDeal() const;
    Solution solve(const Layout& layout, const Position& start);
    rules::Set rules() const { return rules_; }

    /// The same search in slices, for a caller that may not wait for the whole of it:
    /// `begin` starts it, and each `resume` meets at most about `states` more positions,
    /// giving the solution once the search is over. `solve` starts a search anew.
    void begin(const Layout& layout, const Position& start);
    std::optional<Solution> resume(std::size_t states);

  private:
    /// Open: the position just entered has moves left to try.
    enum class Outcome { Won, Lost, Limit, Open };
    /// A position on the search's path, with its moves in the order they are tried.
    struct Frame {
        Position at;
        std::array<Move, kMaxMoves> moves;
        std::array<std::uint8_t, kMaxMoves> order;
        std::size_t count = 0, tried = 0;
    };
    /// Steps onto a position: decided at once, or Open with a frame of its own.
    Outcome enter(const Position& at);
    /// The facts of a pyramid of the deal being solved, from a small cache.
    const PyramidFacts& factsOf(const Layout& layout, std::uint32_t pyramid);

    std::size_t limit_;
    rules::Set rules_;
    VisitedSet visited_;
    struct CachedFacts {
        PyramidFacts facts;
        std::uint64_t search = 0; ///< the search they belong to (0: none)
    };
    struct Release {
        void operator()(CachedFacts* facts) const { std::free(facts); }
    };
    /// Zeroed pages from the system (an entry of search 0 is empty), made resident only
    /// as a search fills their entries: a short search takes a few, not the whole cache.
    std::unique_ptr<CachedFacts[], Release> facts_;
    Layout layout_{Deal{}};
    /// The search's path, by depth: kept from search to search, and a deque, so that a
    /// deeper frame never moves a shallower one. The depth of a path stays small: cards
    /// only go, and between two that go a path meets each of the 25 partings once at most.
    std::deque<Frame> frames_;
    std::size_t depth_ = 0;
    Outcome outcome_ = Outcome::Lost; ///< of the frame left last, or Open
    std::uint64_t searches_ = 0;
    std::vector<Command> reversedLine_;
};

} // namespace solver
