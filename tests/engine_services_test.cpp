// The camera and tap hit test, the clip player, the wall clock and the random numbers.

#include "engine_fixture.h"
#include "platform/clip_player.h"

#include <chrono>
#include <limits>
#include <set>

using engine::Node;
using engine::Vec3;

// The camera looks at a screen of 1080 by 1920 pixels whose centre is (540, 960), and one canvas
// unit covers one pixel. The tests can therefore read screen positions straight from the node
// positions.
class CameraTest : public EngineTest {
  protected:
    CameraTest() {
        cameraNode = liveRoot("Main Camera");
        camera = cameraNode->addComponent<engine::Camera>(9.6f);
        canvas = liveRoot("Canvas");
        canvas->setLocalScale({0.01f, 0.01f, 1});
    }
    /// A tappable square of `side` canvas units that notes its taps.
    Node* button(Node* parent, const std::string& name, Vec3 at, float side = 200) {
        Node* n = parent->addChild(name);
        n->setLocalPosition(at);
        // The handler writes into the fixture's list, so the order of taps can be checked across
        // buttons.
        n->addComponent<engine::ClickBinding>(
            [this](Node* tapped) { taps.push_back(tapped->name()); }, engine::Size{side, side});
        return n;
    }
    Node* cameraNode;
    engine::Camera* camera;
    Node* canvas;
    std::vector<std::string> taps;
};

TEST_F(CameraTest, MapsWorldPointsToScreenPixelsAndBack) {
    expectNear(camera->worldToScreenPoint({0, 0, 0}), {540, 960, 0});
    // Screen y grows downwards: 540 + 100 and 960 - 200.
    expectNear(camera->worldToScreenPoint({1, 2, 0}), {640, 760, 0}); // 100 pixels a unit
    // The camera's size is half the height of its view, so 9.6 units up is the top edge.
    expectNear(camera->worldToScreenPoint({0, 9.6f, 0}), {540, 0, 0});
    // With the camera moved, its own position must map to the centre of the screen and both
    // directions must take the shift into account.
    cameraNode->setPosition({3, -1, 0});
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-2.5f, 7.25f, 0}, Vec3{5.4f, -9.6f, 0}}) {
        Vec3 screen = camera->worldToScreenPoint(world);
        expectNear(camera->screenToWorldPoint(screen), world);
    }
    expectNear(camera->worldToScreenPoint({3, -1, 0}), {540, 960, 0});
}

TEST_F(CameraTest, HitTestPicksTheTopmostActiveBinding) {
    Node* under = button(canvas, "Under", {0, 0, 0});
    Node* over = button(canvas, "Over", {100, 0, 0});
    // A child lies above its parent, so the badge wins inside its own small square, y 940 to 980.
    // The point (490, 1000) is just below it and belongs to "Under" again.
    Node* badge = button(under, "Badge", {-50, 0, 0}, 40);
    // One canvas unit is one pixel: "Under" covers x 440 to 640, "Over" 540 to 740 and
    // "Badge" 470 to 510.
    EXPECT_EQ(engine.hitTest(590, 960), over);
    EXPECT_EQ(engine.hitTest(450, 960), under);
    EXPECT_EQ(engine.hitTest(490, 1000), under);
    EXPECT_EQ(engine.hitTest(490, 960), badge);
    EXPECT_EQ(engine.hitTest(800, 960), nullptr);

    // The later sibling lies on top, so the overlap at x 590 changes hands.
    under->setAsLastSibling();
    EXPECT_EQ(engine.hitTest(590, 960), under);
    under->setActive(false);
    EXPECT_EQ(engine.hitTest(590, 960), over);
    // A destroyed node is no longer hit at once, without a frame in between; "Under" is still
    // inactive, so nothing is left there.
    over->destroy();
    EXPECT_EQ(engine.hitTest(590, 960), nullptr);

    under->setActive(true);
    engine.queueTap(450, 960);
    // This tap lands on nothing and must leave no note.
    engine.queueTap(800, 960);
    EXPECT_TRUE(taps.empty()) << "taps are delivered in the next frame";
    frame();
    EXPECT_EQ(taps, (std::vector<std::string>{"Under"}));
}

TEST_F(EngineTest, ClipPlayerPlaysOnceRestartsAndTellsWhenAPlayEnds) {
    // The map gives each clip its length in seconds.
    auto* player = liveRoot("Effect")->addComponent<engine::ClipPlayer>(
        std::map<std::string, double>{{"rowclear", 0.5}, {"win", 1.0}});
    std::vector<long> stops;
    player->onPlayStopped.add([&](Node*) { stops.push_back(engine.frameCount()); });
    player->setSequence("win");
    player->setLoopOnce();
    player->play();
    EXPECT_TRUE(player->isPlaying());
    advance(0.5);
    EXPECT_NEAR(player->progress(), 0.5f, 1e-3);
    // Without the restart the play would end at frame 60; counted anew from frame 30 it ends at
    // 90.
    player->restart(); // at frame 30: the play now ends at frame 90
    // Up to frame 89, one before the end.
    frames(59);
    EXPECT_TRUE(stops.empty());
    EXPECT_TRUE(player->isPlaying());
    frame();
    EXPECT_EQ(stops, (std::vector<long>{90}));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->progress(), 1.0f);
    // Another full length of the clip, to show that it neither loops nor reports its end again.
    frames(60);
    EXPECT_EQ(stops.size(), 1u);
    // The play and the restart both count as started.
    EXPECT_EQ(player->playsStarted(), 2);
}

namespace {
engine::Routine waitHalfASecond() {
    co_await engine::waitSeconds(0.5);
}
} // namespace

TEST_F(EngineTest, TellsTheWindowWhenToDrawAndWhenToWakeUp) {
    frame();
    EXPECT_FALSE(engine.animating());
    // A negative number means that no timer is pending.
    EXPECT_LT(engine.secondsToNextTimer(), 0);

    waitHalfASecond();
    engine.scheduler().callLater(
        0.25, [] {}, {}, "soon");
    EXPECT_FALSE(engine.animating()) << "a timed wait needs no drawing";
    // The earlier of the two waits, 0.25 s and 0.5 s, decides.
    EXPECT_DOUBLE_EQ(engine.secondsToNextTimer(), 0.25);
    advance(0.25);
    // The call has been made; the routine has the other 0.25 s still to go.
    EXPECT_NEAR(engine.secondsToNextTimer(), 0.25, 1e-9);

    auto* node = liveRoot("Card");
    auto tween = engine::localMove(node, {1, 0, 0}, 0.1f);
    EXPECT_TRUE(engine.animating());
    // Long enough for the tween of 0.1 s and for the rest of the routine's half second.
    advance(0.25);
    EXPECT_FALSE(engine.animating());
    EXPECT_LT(engine.secondsToNextTimer(), 0);
    // Queued input needs a frame to be delivered, even where it hits nothing.
    engine.queueTap(0, 0);
    EXPECT_TRUE(engine.animating());
}

TEST_F(EngineTest, ASlowAnimationAloneLetsTheWindowSleepUntilItsNextFrame) {
    frame();
    auto* node = liveRoot("Sunburst");
    // At 20 frames a second the tween asks for a wake-up every 0.05 s instead of for continuous
    // frames.
    auto turn = engine::rotate(node, {0, 0, -90}, 3)->setLoops(-1).setFrameRate(20).shared();
    EXPECT_FALSE(engine.animating()) << "no frame at the display's rate for a slow turn";
    EXPECT_NEAR(engine.secondsToNextTimer(), 0.05, 1e-9);

    // Run at any rate, it follows the clock frame by frame all the same.
    frame();
    float first = node->localEulerAngles().z;
    frame();
    // The two frames are only 1/60 s apart, less than the tween's own 0.05 s, and the angle still
    // moves on.
    EXPECT_NE(node->localEulerAngles().z, first);
    EXPECT_NEAR(engine.secondsToNextTimer(), 0.05, 1e-9) << "counted from the last frame";

    engine.scheduler().callLater(
        0.01, [] {}, {}, "sooner");
    EXPECT_NEAR(engine.secondsToNextTimer(), 0.01, 1e-9) << "the earlier wake-up wins";
    // Lets the short timer pass, so that it no longer hides the tween's wake-up.
    advance(0.25);

    auto move = engine::localMove(node, {1, 0, 0}, 0.1f);
    EXPECT_TRUE(engine.animating()) << "an ordinary tween beside it wants every frame";
    // The move lasts 0.1 s; after it only the slow turn is left.
    advance(0.25);
    EXPECT_FALSE(engine.animating());
    EXPECT_NEAR(engine.secondsToNextTimer(), 0.05, 1e-9);

    turn->kill();
    frame();
    EXPECT_FALSE(engine.animating());
    EXPECT_LT(engine.secondsToNextTimer(), 0) << "nothing waits on time any more";
}

TEST(WallClockTest, StartsAtTheRealTimeAndAdvancesWithThePlatformClock) {
    using namespace std::chrono_literals;
    // The engine reads the system time while it is constructed, so its wall clock must lie between
    // these two readings.
    auto before = std::chrono::system_clock::now();
    engine::Engine e;
    auto after = std::chrono::system_clock::now();
    EXPECT_GE(e.wallClock(), before);
    EXPECT_LE(e.wallClock(), after);
    // The platform time goes from 0 to 90.5 s, and the wall clock moves by the same 90500 ms.
    e.runFrameAt(90.5); // a simulated clock jumps without real time passing
    EXPECT_GE(e.wallClock(), before + 90500ms);
    EXPECT_LE(e.wallClock(), after + 90500ms);
}

TEST_F(EngineTest, APausedClockStandsStillAndGoesOnFromWhereItStood) {
    double real = 100; // the backend's clock, read at each real frame
    // Captured by reference, so the test sets the time by assigning to the variable.
    engine.setRealClock([&real] { return real; });
    engine.runRealFrame();
    ASSERT_EQ(now(), 100);
    auto* node = liveRoot("Card");
    auto tween = engine::localMove(node, {10, 0, 0}, 2.0f);
    int calls = 0;
    // Due at engine time 101, half a second after the pause begins.
    engine.scheduler().callLater(
        1.0, [&calls] { ++calls; }, {}, "in a second");
    auto wall = engine.wallClock();

    real = 100.5;
    engine.runRealFrame();
    engine.pauseClock();
    // Pauses do not nest, so a single resume ends them.
    engine.pauseClock(); // hidden twice: still the one pause
    EXPECT_TRUE(engine.clockPaused());
    float halfWay = node->localPosition().x;
    // Real time runs on to 191, past the tween's end and the call's due time, had the clock not
    // been paused.
    for (real = 101; real < 200; real += 10)
        engine.runRealFrame(); // a backend that runs frames while hidden
    EXPECT_EQ(now(), 100.5);
    EXPECT_EQ(engine.clockNow(), 100.5);
    EXPECT_EQ(node->localPosition().x, halfWay) << "the animation stands still";
    EXPECT_EQ(calls, 0) << "no wait ends";

    real = 500;
    // From here on the engine is 500 - 100.5 = 399.5 s behind the real clock.
    engine.resumeClock();
    engine.resumeClock();
    EXPECT_FALSE(engine.clockPaused());
    EXPECT_EQ(engine.clockNow(), 100.5) << "goes on from where it stood";
    // Engine time 500.6 - 399.5 = 101.1, just past the call's due time of 101.
    real = 500.6;
    engine.runRealFrame();
    EXPECT_NEAR(now(), 101.1, 1e-9);
    EXPECT_EQ(calls, 1);
    // Counted from real time 100 to 500.6, the pause included.
    EXPECT_NEAR(std::chrono::duration<double>(engine.wallClock() - wall).count(), 400.6, 1e-3)
        << "the wall clock went on meanwhile";
}

TEST(RandomTest, SameSeedGivesTheSameNumbers) {
    engine::Random a, b;
    a.seed(42);
    b.seed(42);
    std::vector<int> first, second;
    for (int i = 0; i < 100; ++i) {
        // The draws alternate between the two generators, so any state they shared would make the
        // sequences differ.
        first.push_back(a.range(0, 52));
        second.push_back(b.range(0, 52));
    }
    EXPECT_EQ(first, second);
    // A new seed also discards the 100 numbers drawn before it.
    b.seed(43);
    std::vector<int> other;
    for (int i = 0; i < 100; ++i)
        other.push_back(b.range(0, 52));
    EXPECT_NE(first, other);
}

TEST(RandomTest, RangeStaysWithinItsBounds) {
    engine::Random r;
    r.seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The upper bound is excluded: -3 to 3 are seven values, and with 2000 draws each must have
    // turned up.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 1), 5);
    for (int i = 0; i < 100; ++i) {
        // The distance between these bounds is 4294967295, which does not fit in an int, so it
        // must not be computed as one.
        int wide = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(wide, std::numeric_limits<int>::max());
    }
}
