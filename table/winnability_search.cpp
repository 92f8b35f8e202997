/*
 * Solves the latest position asked about, either inside ask() or on a detached worker thread. Both
 * sides meet in the shared block: ask() leaves a request there and the worker leaves its result
 * for answer() to poll. A new request replaces one not yet taken up.
 */
#include "table/winnability.h"

#include <thread>

WinnabilitySearch::WinnabilitySearch(bool offThread) : offThread_(offThread) {
    // The thread keeps the shared part alive: it may outlive the table by one search.
    if (offThread_) std::thread(work, shared_).detach();
}

WinnabilitySearch::~WinnabilitySearch() {
    if (!offThread_) return;
    // Holding the mutex keeps the flag from being set between the worker's test and its sleep,
    // when the wake-up would be lost.
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_one();
}

void WinnabilitySearch::ask(std::uint64_t id, const TablePosition& position) {
    // Without a worker, the asker alone touches the shared part, so no lock is needed.
    if (!offThread_) {
        shared_->answered = search(shared_->solver, id, position);
        return;
    }
    std::lock_guard lock(shared_->mutex);
    shared_->asked.emplace(id, position);
    shared_->answered.reset();
    shared_->wake.notify_one();
}

std::optional<WinnabilitySearch::Answer> WinnabilitySearch::answer() {
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

WinnabilitySearch::Answer WinnabilitySearch::search(solver::Solver& solver, std::uint64_t id,
                                                    const TablePosition& p) {
    return {id, solver.solve(solver::Layout(p.deal), p.at).winnable};
}

void WinnabilitySearch::work(std::shared_ptr<Shared> shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        // The condition also catches a request made while the worker was searching and not
        // waiting.
        shared->wake.wait(lock, [&] { return shared->stopping || shared->asked; });
        if (shared->stopping) return;
        auto [id, position] = *shared->asked;
        shared->asked.reset();
        // The search runs unlocked so that ask() and answer() need not wait for it.
        lock.unlock();
        Answer a = search(shared->solver, id, position);
        lock.lock();
        // A position asked about meanwhile makes this answer stale.
        if (!shared->asked) shared->answered = a;
    }
}
