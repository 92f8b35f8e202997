#pragma once
// Whether the position on the table can still be won: the solver's answer for each
// position the table comes to take taps in, searched by the rules the game is played
// by (a classic search may meet tens of millions of positions before it stops at its
// limit and says nothing). In the window the search runs on a thread
// of its own, so a frame never waits for it; a build without threads (the page) runs it
// instead in short slices, one each time the answer is looked for; on a simulated clock
// it runs at once, so that every run of a script sees the same answers at the same frames.

#include "solver/game_position.h"
#include "solver/solver.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class WinnabilitySearch {
  public:
    struct Answer {
        std::uint64_t id;             ///< the id the position was asked with
        std::optional<bool> winnable; ///< none: the search met its limit first
    };

    explicit WinnabilitySearch(bool offThread);
    /// A search still running finishes on its own; its answer is dropped.
    ~WinnabilitySearch();
    WinnabilitySearch(const WinnabilitySearch&) = delete;
    WinnabilitySearch& operator=(const WinnabilitySearch&) = delete;

    /// Asks about a position: answers to the positions asked before are no longer wanted.
    void ask(std::uint64_t id, const TablePosition& position);
    /// The answer to the latest position asked, once it is known. Searched in slices,
    /// each look searches a few milliseconds further first.
    std::optional<Answer> answer();

  private:
    /// What the asking side and the searching thread share.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::optional<std::pair<std::uint64_t, TablePosition>> asked; ///< not yet searched
        std::optional<Answer> answered;
        bool stopping = false;
        solver::Solver solver; ///< used by one side only: the thread, or the asker
        /// The solver, made anew when a position of other rules comes.
        solver::Solver& solverFor(rules::Set rules);
    };
    static Answer search(Shared& shared, std::uint64_t id, const TablePosition& p);
    /// The thread's search, given up for a position asked about meanwhile.
    static std::optional<Answer> searchUnlessAskedAgain(Shared& shared, std::uint64_t id,
                                                        const TablePosition& p);
    static void work(std::shared_ptr<Shared> shared);
    void searchSlice();

    bool offThread_;
    bool inSlices_ = false;
    std::uint64_t sliceId_ = 0; ///< the position the sliced search is about
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};
