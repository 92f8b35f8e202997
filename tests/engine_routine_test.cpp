// Timed routines and calls scheduled by method name.

#include "engine_fixture.h"

#include <functional>

namespace {

// The routines below are free functions without a fixture, so they ask the current engine for its
// frame.
long frameNow() {
    return engine::current().frameCount();
}

// The result is written through the pointer only after the wait, so the caller's variable must
// still exist then and its -1 means "not yet ended".
engine::Routine markAfterSeconds(double seconds, long* endedAt) {
    co_await engine::waitSeconds(seconds);
    *endedAt = frameNow();
}

engine::Routine markEachFrame(int count, std::vector<long>* frames) {
    for (int i = 0; i < count; ++i) {
        co_await engine::waitFrame();
        frames->push_back(frameNow());
    }
}

// The condition is taken by value so that it lives in the routine's own frame; a reference would
// dangle once the starting call's temporary is gone.
engine::Routine markWhen(std::function<bool()> condition, long* endedAt) {
    co_await engine::waitUntil(std::move(condition));
    *endedAt = frameNow();
}

engine::Routine beforeAndAfterWait(std::vector<std::string>* steps) {
    steps->push_back("before");
    co_await engine::waitFrame();
    steps->push_back("after");
}

engine::Routine renameLater(engine::Node* node, bool* resumed) {
    // The guard ties the routine to the node before the first wait. Without it the routine would
    // resume after the node is freed and rename a dead object.
    co_await engine::guard(node);
    co_await engine::waitSeconds(0.1);
    *resumed = true;
    node->setName("touched");
}

/// Starts a routine from its per-frame callback in one chosen frame.
class StartsInUpdate : public engine::ComponentOf<StartsInUpdate> {
  public:
    StartsInUpdate(long atFrame, std::function<void()> start)
        : atFrame_(atFrame), start_(std::move(start)) {}
    void update() override {
        // Compared for equality, so the action runs in that one frame and not in the later ones.
        if (frameNow() == atFrame_) start_();
    }

  private:
    long atFrame_;
    std::function<void()> start_;
};

/// A component with a method and a routine registered by name.
class Blinker : public engine::ComponentOf<Blinker> {
  public:
    // The list may be left out by tests that only blink; "ping" writes through it unchecked, so
    // such a component must not invoke "ping".
    explicit Blinker(std::vector<long>* calls = nullptr) : calls_(calls) {}
    int blinks = 0;

    // The tests use these names right after adding the component, so they must be registered by
    // the time addComponent returns.
    void awake() override {
        registerMethod("ping", [this] { calls_->push_back(frameNow()); });
        registerRoutine("blink", [this] { return blink(); });
    }

  private:
    std::vector<long>* calls_;
    engine::Routine blink() {
        for (;;) {
            // Counted before the wait: the count is 1 as soon as the routine starts and grows by
            // one with each frame.
            ++blinks;
            co_await engine::waitFrame();
        }
    }
};

} // namespace

struct WaitCase {
    const char* name;
    double frameSeconds;
    int startFrame;
    double wait;
    long endFrame;
};

/// Test names and failure messages show the case by its name.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitSecondsTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTest, EndsAtTheFirstFrameAfterItIsOver) {
    const WaitCase& c = GetParam();
    auto step = [&] {
        // The time is a multiple of the frame length rather than a running sum, so rounding errors
        // do not pile up and move the end by a frame.
        engine.runFrameAt(static_cast<double>(engine.frameCount() + 1) * c.frameSeconds);
    };
    for (int i = 0; i < c.startFrame; ++i)
        step();
    long endedAt = -1;
    // The returned handle is dropped on purpose of the case: the routine goes on without anyone
    // holding it.
    markAfterSeconds(c.wait, &endedAt);
    // Stops one frame short of the expected end, so that the next step alone decides between too
    // early and on time.
    while (engine.frameCount() < c.endFrame - 1)
        step();
    EXPECT_EQ(endedAt, -1) << "ended too early";
    step();
    EXPECT_EQ(endedAt, c.endFrame);
}

// A wait of zero seconds still ends at frame 1, not in the starting call. One of exactly a frame's
// length ends at that same frame, not one later.
INSTANTIATE_TEST_SUITE_P(Waits, WaitSecondsTest,
                         ::testing::Values(WaitCase{"PointThreeSeconds", 1.0 / 60, 0, 0.3, 18},
                                           WaitCase{"StartedAtFrameFive", 1.0 / 60, 5, 0.3, 23},
                                           WaitCase{"OneFrameOfSeconds", 1.0 / 60, 0, 1.0 / 60, 1},
                                           WaitCase{"ZeroSeconds", 1.0 / 60, 0, 0, 1},
                                           // frames every 0.1 s: 0.25 s is over at 0.3 s
                                           WaitCase{"BetweenTwoFrames", 0.1, 0, 0.25, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, WaitsStartedInsideAFrameCountFromThatFrame) {
    long secondsEnded = -1;
    long zeroEnded = -1;
    std::vector<long> frameWaits;
    engine::Node* root = liveRoot("Root");
    // Started in the middle of frame 5: 0.3 s is 18 frames, giving 23, while the zero wait and the
    // first frame wait both resume at 6 and not again within frame 5.
    root->addComponent<StartsInUpdate>(5, [&] {
        markAfterSeconds(0.3, &secondsEnded);
        markAfterSeconds(0, &zeroEnded);
        markEachFrame(2, &frameWaits);
    });
    frames(30);
    EXPECT_EQ(secondsEnded, 23);
    EXPECT_EQ(zeroEnded, 6);
    EXPECT_EQ(frameWaits, (std::vector<long>{6, 7}));
}

TEST_F(EngineTest, FrameWaitsResumeOncePerFrame) {
    std::vector<long> frameWaits;
    markEachFrame(3, &frameWaits);
    // Two frames more than the routine needs, to show that it adds nothing after its third wait.
    frames(5);
    EXPECT_EQ(frameWaits, (std::vector<long>{1, 2, 3}));
    // A routine that has run to its end must leave the scheduler's list of waiting ones.
    EXPECT_EQ(engine.scheduler().suspendedCount(), 0u);
}

TEST_F(EngineTest, WaitUntilTestsItsConditionOncePerFrame) {
    int tests = 0;
    bool ready = false;
    long endedAt = -1;
    markWhen(
        [&] {
            ++tests;
            return ready;
        },
        &endedAt);
    // Starting the wait does not ask the condition; the first test comes with the first frame.
    EXPECT_EQ(tests, 0);
    frames(4);
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(endedAt, -1);
    ready = true;
    frames(3);
    EXPECT_EQ(endedAt, 5);
    // Frame 5 finds it true and ends the wait, so frames 6 and 7 do not ask again.
    EXPECT_EQ(tests, 5);
}

TEST_F(EngineTest, RoutineRunsUpToItsFirstWaitInsideTheStartingCall) {
    std::vector<std::string> steps;
    // "before" is noted before the call returns; the handle then stands for the suspended rest.
    engine::Routine r = beforeAndAfterWait(&steps);
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(r.running());
    frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(r.running());
}

TEST_F(EngineTest, StoppedRoutineNeverResumes) {
    std::vector<std::string> steps;
    engine::Routine r = beforeAndAfterWait(&steps);
    r.stop();
    EXPECT_FALSE(r.running());
    frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
    // Stopping takes the routine off the waiting list as well, rather than leaving it there to be
    // skipped.
    EXPECT_EQ(engine.scheduler().suspendedCount(), 0u);
}

TEST_F(EngineTest, RoutineStartedByNameStopsByName) {
    auto* blinker = liveRoot("Root")->addComponent<Blinker>();
    engine::Routine r = blinker->startRoutine("blink");
    EXPECT_TRUE(r.running());
    EXPECT_EQ(blinker->blinks, 1);
    frames(2);
    // One blink from the starting call and one from each of the two frames.
    EXPECT_EQ(blinker->blinks, 3);
    blinker->stopRoutine("blink");
    frames(3);
    EXPECT_EQ(blinker->blinks, 3);
    // The handle sees the stop too, though it was made by name.
    EXPECT_FALSE(r.running());
}

TEST_F(EngineTest, UnknownRoutineOrMethodNameIsLogged) {
    auto* blinker = liveRoot("Root")->addComponent<Blinker>();
    // An unknown name still gives a handle, one that is not running, so callers need no special
    // case.
    EXPECT_FALSE(blinker->startRoutine("noSuchRoutine").running());
    blinker->invoke("noSuchMethod", 0.1);
    EXPECT_FALSE(blinker->isInvoking("noSuchMethod"));
    frames(10);
    EXPECT_TRUE(logged("noSuchRoutine"));
    EXPECT_TRUE(logged("noSuchMethod"));
}

TEST_F(EngineTest, RoutineEndsWhenItsOwnersNodeIsDestroyed) {
    engine::Node* root = liveRoot("Root");
    auto* blinker = root->addComponent<Blinker>();
    engine::Routine byName = blinker->startRoutine("blink");
    std::vector<long> frameWaits;
    // This routine is a free function; passing it through the component makes the component its
    // owner.
    engine::Routine owned = blinker->startRoutine(markEachFrame(10, &frameWaits));
    frame();
    root->destroy();
    frames(3);
    // Only frame 1 is noted. The node is freed at the end of frame 2, yet its routines already do
    // not resume during that frame.
    EXPECT_EQ(frameWaits, (std::vector<long>{1}));
    EXPECT_FALSE(byName.running());
    EXPECT_FALSE(owned.running());
    EXPECT_EQ(engine.scheduler().suspendedCount(), 0u);
}

TEST_F(EngineTest, GuardedRoutineEndsOnceItsNodeIsDestroyed) {
    engine::Node* doomed = liveRoot("Doomed");
    engine::Node* kept = liveRoot("Kept");
    bool doomedResumed = false;
    bool keptResumed = false;
    // No component owns these two routines, so the guard inside them is their only tie to a node.
    renameLater(doomed, &doomedResumed);
    renameLater(kept, &keptResumed);
    doomed->destroy();
    // The wait of 0.1 s is over at frame 6, well within these ten.
    frames(10); // the doomed node is freed at the end of the first frame
    EXPECT_FALSE(doomedResumed);
    EXPECT_TRUE(keptResumed);
    EXPECT_EQ(kept->name(), "touched");
}

TEST_F(EngineTest, InvokeCallsTheMethodOnceItsDelayIsOver) {
    std::vector<long> calls;
    auto* blinker = liveRoot("Root")->addComponent<Blinker>(&calls);
    blinker->invoke("ping", 0.5);
    EXPECT_TRUE(blinker->isInvoking("ping"));
    // Half a second is 30 frames, so after 29 the call is still to come.
    frames(29);
    EXPECT_TRUE(calls.empty());
    // Frames 31 to 34 show that the call is not repeated.
    frames(5);
    EXPECT_EQ(calls, (std::vector<long>{30}));
    EXPECT_FALSE(blinker->isInvoking("ping"));
}

TEST_F(EngineTest, InvokeIsDroppedWhenCancelledOrItsOwnerIsDestroyed) {
    std::vector<long> doomedCalls, cancelledCalls;
    engine::Node* doomed = liveRoot("Doomed");
    // Due at frame 12; the node is destroyed after frame 1, so the call is still pending then.
    doomed->addComponent<Blinker>(&doomedCalls)->invoke("ping", 0.2);
    auto* cancelled = liveRoot("Cancelled")->addComponent<Blinker>(&cancelledCalls);
    cancelled->invoke("ping", 0.2);
    cancelled->cancelInvoke("ping");
    EXPECT_FALSE(cancelled->isInvoking("ping"));
    frame();
    doomed->destroy();
    // Runs far past both due times, so a call that was not dropped would show up.
    frames(30);
    EXPECT_TRUE(doomedCalls.empty());
    EXPECT_TRUE(cancelledCalls.empty());
}

TEST_F(EngineTest, CallsMadeDueByOneLongFrameRunInTheOrderOfTheirDelays) {
    std::vector<std::string> order;
    // Scheduled in the opposite order of their delays, so running them in the order of scheduling
    // would fail.
    engine.scheduler().callLater(
        0.5, [&] { order.push_back("late"); }, {}, "late");
    engine.scheduler().callLater(
        0.2, [&] { order.push_back("early"); }, {}, "early");
    // One frame of a whole second makes both calls due at once.
    engine.runFrame(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}
