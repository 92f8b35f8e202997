#pragma once
// Timed routines: C++20 coroutines that start eagerly and wait on the frame loop.
//
//   engine::Routine fadeOut() {
//       hide();                              // runs inside the call that starts it
//       co_await engine::waitSeconds(0.3);   // ends at the first frame after 0.3 s
//       show();
//   }
//
// A routine may name nodes it works on with `co_await engine::guard(node)`: once one of
// them is destroyed the routine ends at its next wait instead of touching it.

#include "platform/compat/coroutine.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class Component;

struct RoutineState {
    bool finished = false;
    bool stopped = false;
    std::string name;          ///< set when started by name
    std::weak_ptr<Node> owner; ///< the routine ends with its owner's node
    bool hasOwner = false;
    std::vector<std::weak_ptr<Node>> guards; ///< nodes the routine works on
    bool ownerOrGuardsGone() const;
};

/// Handle of a running routine. Copies refer to the same routine.
class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() { return Routine(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept {
            state->finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    /// True until the routine has finished or was stopped.
    bool running() const { return state_ && !state_->finished && !state_->stopped; }
    /// The routine never resumes after this.
    void stop() const {
        if (state_) state_->stopped = true;
    }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

  private:
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::shared_ptr<RoutineState> state_;
};

using RoutineHandle = std::coroutine_handle<Routine::promise_type>;

/// Suspends for a number of seconds of platform time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

/// Suspends until the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

/// Suspends until a condition holds; it is tested once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

/// Names nodes the routine works on; it never suspends.
struct Guard {
    std::vector<std::weak_ptr<Node>> nodes;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double s) {
    return {s};
}
inline WaitFrame waitFrame() {
    return {};
}
inline WaitUntil waitUntil(std::function<bool()> c) {
    return {std::move(c)};
}
Guard guard(std::initializer_list<const Node*> nodes);
template <class... N> Guard guard(N*... nodes) {
    return guard({static_cast<const Node*>(nodes)...});
}

/// Keeps the suspended routines and the calls scheduled by delay, and resumes them in
/// step 4 of the frame.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void suspendUntilTime(RoutineHandle h, double due);
    void suspendUntilFrame(RoutineHandle h);
    void suspendUntil(RoutineHandle h, std::function<bool()> condition);

    /// Runs `call` once `delay` seconds have passed, unless `owner` is destroyed first.
    void callLater(double delay, std::function<void()> call, std::weak_ptr<Node> owner,
                   std::string name);
    /// Drops the pending calls of `owner` with that name (all names when empty).
    void cancelCalls(const Node* owner, const std::string& name);
    bool hasPendingCall(const Node* owner, const std::string& name) const;

    /// Step 4: resumes the routines whose wait is over, then runs the due calls.
    void run(double now);
    std::size_t suspendedCount() const { return waiting_.size(); }
    /// True when something waits on time; `nextDue` then tells the earliest time.
    bool nextTimedWake(double& nextDue) const;
    bool hasPerFrameWaits() const;

  private:
    struct Waiting {
        RoutineHandle handle;
        enum class Kind { Time, Frame, Condition } kind;
        double due = 0;
        std::function<bool()> condition;
        long frame = 0; ///< the frame in which the wait began; it ends in a later one
    };
    struct Call {
        double due;
        std::function<void()> call;
        std::weak_ptr<Node> owner;
        bool hasOwner;
        std::string name;
    };
    void add(Waiting w);

    std::vector<Waiting> waiting_;
    std::vector<Call> calls_;
    double now_ = 0;
};

} // namespace engine
