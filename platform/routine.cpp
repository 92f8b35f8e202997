/*
 * Parks suspended coroutines and delayed calls, and continues them from the frame loop. Awaiting a
 * wait object passes the coroutine's handle to the current engine's Scheduler, which keeps it in
 * waiting_ until run finds the wait over. While a handle sits there the Scheduler owns the
 * coroutine and must either resume or destroy it. Stopping a routine only sets a flag in its
 * shared state; run acts on that flag later.
 */
#include "platform/routine.h"

#include "platform/engine.h"
#include "platform/node.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine {

namespace {
// Waits compare times with a little slack, so that a wait of 0.3 s started at a frame
// boundary ends at the frame that lands on 0.3 s despite rounding.
constexpr double kTimeSlack = 1e-6;
} // namespace

bool RoutineState::ownerOrGuardsGone() const {
    // A node counts as gone once it is freed or merely marked destroyed, so a routine ends even
    // while something still holds the node.
    auto gone = [](const std::weak_ptr<Node>& w) {
        auto n = w.lock();
        return !n || n->isDestroyed();
    };
    // hasOwner is needed because an owner that was never set and one already freed both lock to
    // null.
    if (hasOwner && gone(owner)) return true;
    return std::any_of(guards.begin(), guards.end(), gone);
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pyramid: a routine failed: %s\n", e.what());
    }
    std::terminate();
}

void WaitSeconds::await_suspend(RoutineHandle h) const {
    current().scheduler().suspendUntilTime(h, current().time() + seconds);
}

void WaitFrame::await_suspend(RoutineHandle h) const {
    current().scheduler().suspendUntilFrame(h);
}

void WaitUntil::await_suspend(RoutineHandle h) const {
    current().scheduler().suspendUntil(h, condition);
}

bool Guard::await_suspend(RoutineHandle h) const {
    // Guards add up over several awaits. Returning false continues the coroutine at once, so the
    // handle never reaches the Scheduler.
    auto& guards = h.promise().state->guards;
    guards.insert(guards.end(), nodes.begin(), nodes.end());
    return false;
}

Guard guard(std::initializer_list<const Node*> nodes) {
    Guard g;
    // Nulls are skipped because an empty weak pointer would count as gone and end the routine at
    // its next wait.
    for (const Node* n : nodes)
        if (n) g.nodes.push_back(const_cast<Node*>(n)->weak_from_this());
    return g;
}

Scheduler::~Scheduler() {
    for (auto& w : waiting_)
        w.handle.destroy();
}

void Scheduler::add(Waiting w) {
    // The stamp lets run tell waits begun in this frame from older ones.
    w.frame = current().frameCount();
    waiting_.push_back(std::move(w));
}

void Scheduler::suspendUntilTime(RoutineHandle h, double due) {
    add({h, Waiting::Kind::Time, due, {}});
}

void Scheduler::suspendUntilFrame(RoutineHandle h) {
    add({h, Waiting::Kind::Frame, 0, {}});
}

void Scheduler::suspendUntil(RoutineHandle h, std::function<bool()> condition) {
    add({h, Waiting::Kind::Condition, 0, std::move(condition)});
}

void Scheduler::callLater(double delay, std::function<void()> call, std::weak_ptr<Node> owner,
                          std::string name) {
    // Read before owner is moved from below. A call without an owner runs whichever nodes are
    // destroyed.
    bool hasOwner = !owner.expired();
    calls_.push_back(
        {current().time() + delay, std::move(call), std::move(owner), hasOwner, std::move(name)});
}

void Scheduler::cancelCalls(const Node* owner, const std::string& name) {
    std::erase_if(calls_, [&](const Call& c) {
        return c.owner.lock().get() == owner && (name.empty() || c.name == name);
    });
}

bool Scheduler::hasPendingCall(const Node* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owner.lock().get() == owner && c.name == name;
    });
}

void Scheduler::run(double now) {
    now_ = now;
    // Only the waits that began in an earlier frame are looked at: a routine that waits
    // again while it runs here, or began waiting earlier in this frame, resumes later.
    std::vector<Waiting> batch;
    batch.swap(waiting_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Waiting& w = batch[i];
        auto& state = *w.handle.promise().state;
        if (state.stopped || state.ownerOrGuardsGone()) {
            // Set before the coroutine is destroyed, so that Routine copies sharing this state
            // report it as no longer running.
            state.stopped = true;
            w.handle.destroy();
            continue;
        }
        // The frame test comes first, so a condition is not evaluated in the frame its wait began.
        // With a wait due at 1.3, a frame at 1.2999995 already ends it thanks to the slack.
        bool due = w.frame < current().frameCount() &&
                   (w.kind == Waiting::Kind::Frame ||
                    (w.kind == Waiting::Kind::Time && now + kTimeSlack >= w.due) ||
                    (w.kind == Waiting::Kind::Condition && w.condition()));
        if (due) {
            w.handle.resume(); // may suspend again (appending to waiting_) or finish
        } else {
            waiting_.push_back(std::move(w));
        }
    }
    // Routines stopped while they waited are dropped without resuming.
    std::erase_if(waiting_, [](Waiting& w) {
        // This also catches a routine put back above and then stopped by one resumed after it.
        if (!w.handle.promise().state->stopped) return false;
        w.handle.destroy();
        return true;
    });

    std::vector<Call> due;
    std::vector<Call> later;
    for (auto& c : calls_) {
        (now + kTimeSlack >= c.due ? due : later).push_back(std::move(c));
    }
    // Due calls leave calls_ before any runs, so a call may schedule another safely; even with no
    // delay, that one waits for the next run.
    calls_ = std::move(later);
    // A long frame can make several calls due at once: the earliest runs first.
    std::stable_sort(due.begin(), due.end(),
                     [](const Call& a, const Call& b) { return a.due < b.due; });
    for (auto& c : due) {
        if (c.hasOwner) {
            // Checked just before each call, since an earlier one may have destroyed this owner.
            // The lock keeps the node alive during the call.
            auto owner = c.owner.lock();
            if (!owner || owner->isDestroyed()) continue;
        }
        c.call();
    }
}

bool Scheduler::nextTimedWake(double& nextDue) const {
    bool any = false;
    for (auto& w : waiting_) {
        if (w.kind != Waiting::Kind::Time) continue;
        // The first time found overwrites whatever the caller passed in; with none found, nextDue
        // stays untouched. Waits due at 5 and 3.5 and a call at 4 give 3.5.
        nextDue = any ? std::min(nextDue, w.due) : w.due;
        any = true;
    }
    for (auto& c : calls_) {
        nextDue = any ? std::min(nextDue, c.due) : c.due;
        any = true;
    }
    return any;
}

bool Scheduler::hasPerFrameWaits() const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [](const Waiting& w) { return w.kind != Waiting::Kind::Time; });
}

} // namespace engine
