/*
 * Searches one position at a time and keeps only the answer to the latest. With a thread, ask
 * leaves the position in the shared part, work takes it out, searches it unlocked and puts the
 * answer back for answer() to copy. The mutex guards that exchange and the stop flag, but not the
 * solver, which the searching side alone touches.
 */
#include "table/winnability.h"

#include "platform/threads.h"
#include "solver/slice.h"

#include <thread>

namespace {
/// On the thread, how often the search looks for a newer position (some 10 ms).
constexpr std::size_t kStatesBetweenAskLooks = 1 << 16;
} // namespace

// At most one flag is set; with neither, ask searches to the end before it returns.
WinnabilitySearch::WinnabilitySearch(bool offThread)
    : offThread_(offThread && engine::kHaveThreads), inSlices_(offThread && !engine::kHaveThreads) {
    // The thread keeps the shared part alive: it may outlive the table by one search.
    if (offThread_) std::thread(work, shared_).detach();
}

// Does not join, so closing never waits for a search: an idle thread wakes and ends, a searching
// one stops at its next look.
WinnabilitySearch::~WinnabilitySearch() {
    if (!offThread_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_one();
}

void WinnabilitySearch::ask(std::uint64_t id, const TablePosition& position) {
    // No lock is needed, as this mode has no second thread. begin only sets the search up; later
    // calls of answer() advance it.
    if (inSlices_) {
        shared_->answered.reset();
        shared_->solverFor(position.rules).begin(solver::Layout(position.deal), position.at);
        sliceId_ = id;
        return;
    }
    if (!offThread_) {
        shared_->answered = search(*shared_, id, position);
        return;
    }
    std::lock_guard lock(shared_->mutex);
    // Replaces a position the thread has not taken yet, so requests never queue up.
    shared_->asked.emplace(id, position);
    shared_->answered.reset();
    shared_->wake.notify_one();
}

std::optional<WinnabilitySearch::Answer> WinnabilitySearch::answer() {
    if (inSlices_ && !shared_->answered) searchSlice();
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

solver::Solver& WinnabilitySearch::Shared::solverFor(rules::Set rules) {
    // Assigned in place, so references to the solver stay valid; under unchanged rules it is
    // reused.
    if (solver.rules() != rules)
        solver = solver::Solver(solver::Solver::defaultStateLimit(rules), rules);
    return solver;
}

WinnabilitySearch::Answer WinnabilitySearch::search(Shared& shared, std::uint64_t id,
                                                    const TablePosition& p) {
    return {id, shared.solverFor(p.rules).solve(solver::Layout(p.deal), p.at).winnable};
}

std::optional<WinnabilitySearch::Answer>
WinnabilitySearch::searchUnlessAskedAgain(Shared& shared, std::uint64_t id,
                                          const TablePosition& p) {
    solver::Solver& solver = shared.solverFor(p.rules);
    solver.begin(solver::Layout(p.deal), p.at);
    for (;;) {
        // An empty result means the batch ran out before the search ended, so it goes on from
        // there.
        if (auto solution = solver.resume(kStatesBetweenAskLooks))
            return Answer{id, solution->winnable};
        // A classic search may take seconds: a newer position need not wait for it.
        std::lock_guard lock(shared.mutex);
        if (shared.asked || shared.stopping) return std::nullopt;
    }
}

void WinnabilitySearch::searchSlice() {
    // Ids must therefore start above 0 in this mode.
    if (sliceId_ == 0) return; // nothing asked yet
    solver::searchSlice([&](std::size_t states) {
        auto solution = shared_->solver.resume(states);
        if (solution) shared_->answered = Answer{sliceId_, solution->winnable};
        return solution.has_value();
    });
}

void WinnabilitySearch::work(std::shared_ptr<Shared> shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        // The condition also catches a request or stop made before the wait began, whose
        // notification would be missed.
        shared->wake.wait(lock, [&] { return shared->stopping || shared->asked; });
        if (shared->stopping) return;
        // A copy, so clearing the request leaves it intact.
        auto [id, position] = *shared->asked;
        shared->asked.reset();
        // The search locks this same mutex between batches and would deadlock if it were still
        // held here.
        lock.unlock();
        std::optional<Answer> a = searchUnlessAskedAgain(*shared, id, position);
        lock.lock();
        // A position asked about meanwhile makes this answer stale.
        if (a && !shared->asked) shared->answered = a;
    }
}
