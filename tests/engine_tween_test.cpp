// Tweens and tween sequences.

#include "engine_fixture.h"

#include <algorithm>
#include <functional>

using engine::Ease;
using engine::LoopType;
using engine::Vec3;

namespace {

float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

} // namespace

class TweenTest : public EngineTest {
  protected:
    // The parent is shifted and scaled so that local and world values differ: local (5, 0, 0) is
    // world (110, 0, 0). A tween that mixed up the two would miss its end.
    TweenTest() {
        parent = liveRoot("Parent");
        parent->setLocalPosition({100, 0, 0});
        parent->setLocalScale({2, 2, 1});
        node = parent->addChild("Node");
    }
    engine::Node* parent;
    engine::Node* node;
};

// The reader must return the value in the same space as the tween writes it, and each tween must
// last 0.4 s, as the test counts on 24 frames.
struct EndCase {
    const char* name;
    std::function<engine::TweenPtr(engine::Node*)> start;
    std::function<Vec3(engine::Node*)> read;
    Vec3 end;
};

/// Test names and failure messages show the case by its name.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenEndTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, ReachesItsEndValueAndCompletesInTheFrameItsDurationIsReached) {
    const EndCase& c = GetParam();
    long completedAt = -1;
    int completions = 0;
    engine::TweenPtr t = c.start(node);
    // Counts as well as notes the frame, so a completion reported twice is caught.
    t->onComplete([&] {
        completedAt = engine.frameCount();
        ++completions;
    });
    // 23 frames are about 0.383 s, one frame short of the end.
    frames(23);
    EXPECT_GT(distance(c.read(node), c.end), 1e-3f) << "at its end too early";
    EXPECT_TRUE(t->isPlaying());
    frame(); // 24 frames: 0.4 s
    expectNear(c.read(node), c.end);
    EXPECT_EQ(completedAt, 24);
    // The value must stay and the completion must not come again after the tween is over.
    frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->isPlaying());
    expectNear(c.read(node), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenEndTest,
    ::testing::Values(EndCase{"localMove",
                              [](engine::Node* n) {
                                  // The target is relative to the parent and is read back as such.
                                  return engine::localMove(n, {5, 6, 0}, 0.4f);
                              },
                              [](engine::Node* n) { return n->localPosition(); },
                              {5, 6, 0}},
                      EndCase{"move",
                              [](engine::Node* n) {
                                  // A world target: with the parent at x 100 and scale 2 the
                                  // node's local position becomes (-25, 30, 0).
                                  return engine::move(n, {50, 60, 0}, 0.4f);
                              },
                              [](engine::Node* n) { return n->position(); },
                              {50, 60, 0}},
                      EndCase{"localScale",
                              [](engine::Node* n) {
                                  return engine::localScale(n, {0.5f, 3, 1}, 0.4f);
                              },
                              [](engine::Node* n) { return n->localScale(); },
                              {0.5f, 3, 1}},
                      EndCase{"rotate",
                              [](engine::Node* n) {
                                  // The parent is not turned, so world angles show the target
                                  // itself.
                                  return engine::rotate(n, {0, 90, 30}, 0.4f);
                              },
                              [](engine::Node* n) { return n->eulerAngles(); },
                              {0, 90, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DefaultEaseIsOutQuadAndLinearIsEven) {
    engine::Node* linear = parent->addChild("Linear");
    // No ease is set here; the default one is under test.
    engine::localMove(node, {100, 0, 0}, 1);
    engine::localMove(linear, {100, 0, 0}, 1)->setEase(Ease::Linear);
    advance(0.5);
    EXPECT_NEAR(node->localPosition().x, 75, 1e-3); // 1 - (1 - t)^2 at t = 0.5
    EXPECT_NEAR(linear->localPosition().x, 50, 1e-3);
}

TEST_F(TweenTest, IncrementalLoopsAddUpTheirSteps) {
    auto spin = engine::rotate(node, {0, 0, -45}, 0.08f);
    // Each loop starts from where the last one ended: 12 loops of 0.08 s take 0.96 s and turn 12 *
    // -45 = -540 degrees.
    spin->setEase(Ease::Linear).setLoops(12, LoopType::Incremental);
    bool done = false;
    spin->onComplete([&] { done = true; });
    frames(24); // five loops
    // Five loops of -45 degrees; the angle is kept as a running sum and not wrapped into one turn.
    EXPECT_NEAR(node->localEulerAngles().z, -225, 1e-3);
    // 57 frames in all, just short of the 0.96 s.
    frames(33); // 0.95 s
    EXPECT_FALSE(done);
    // Frame 58 is at about 0.967 s, the first one past the end.
    frame();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(node->localEulerAngles().z, -540);
}

TEST_F(TweenTest, RestartLoopsStartOverAndEndlessLoopsNeverComplete) {
    engine::Node* endless = parent->addChild("Endless");
    bool done = false;
    engine::localMove(node, {10, 0, 0}, 0.5f)
        ->setEase(Ease::Linear)
        .setLoops(2, LoopType::Restart)
        .onComplete([&] { done = true; });
    auto forever = engine::localMove(endless, {10, 0, 0}, 0.5f);
    // A loop count of -1 repeats without end, so a completion here is a failure.
    forever->setEase(Ease::Linear).setLoops(-1).onComplete([&] { ADD_FAILURE(); });
    advance(0.75);
    // 0.75 s is one whole loop and half of the second, which began again at 0.
    EXPECT_NEAR(node->localPosition().x, 5, 1e-3);
    EXPECT_NEAR(endless->localPosition().x, 5, 1e-3);
    advance(0.25);
    EXPECT_TRUE(done);
    // The last loop leaves the node at the target, not back at its start.
    EXPECT_FLOAT_EQ(node->localPosition().x, 10);
    advance(10.25);
    EXPECT_TRUE(forever->isPlaying());
    // 11.25 s are 22 loops and a half, so the node is half way again.
    EXPECT_NEAR(endless->localPosition().x, 5, 1e-3);
    forever->kill();
    // One frame lets the animator drop the killed tween before it is asked whether it is busy.
    frame();
    EXPECT_FALSE(forever->isPlaying());
    EXPECT_FALSE(engine.animator().busy());
}

// The midway angle is compared after wrapping into one turn, the end angle as it is: two whole
// turns must read 720 and not 0.
struct TurnCase {
    const char* name;
    float from, to, midway, end; // angles about z, in degrees
    engine::RotateMode mode;
};

/// Test names and failure messages show the case by its name.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class RotateModeTest : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateModeTest, TurnsTheWayItsModeSays) {
    const TurnCase& c = GetParam();
    node->setLocalEulerAngles({0, 0, c.from});
    engine::rotate(node, {0, 0, c.to}, 1, c.mode)->setEase(Ease::Linear);
    advance(0.5);
    // The 0.01 on both sides keeps an angle that rounding put slightly below 0 from being wrapped
    // to nearly 360 and failing against 0.
    EXPECT_NEAR(engine::normalizeDegrees(node->localEulerAngles().z + 0.01f), c.midway + 0.01f,
                0.1);
    advance(0.5);
    EXPECT_NEAR(node->localEulerAngles().z, c.end, 1e-3);
}

// Fast takes the shorter way: from 0 to 270 it goes down by 90, so half way is -45, or 315.
// Beyond360 takes the numbers literally and passes 135.
INSTANTIATE_TEST_SUITE_P(
    Rotations, RotateModeTest,
    ::testing::Values(TurnCase{"FastAcrossZeroUp", 350, 10, 0, 10, engine::RotateMode::Fast},
                      TurnCase{"FastAcrossZeroDown", 10, 350, 0, 350, engine::RotateMode::Fast},
                      TurnCase{"FastTheShortWay", 0, 270, 315, 270, engine::RotateMode::Fast},
                      TurnCase{"TwoWholeTurns", 0, 720, 0, 720, engine::RotateMode::Beyond360},
                      TurnCase{"TheLongWay", 0, 270, 135, 270, engine::RotateMode::Beyond360}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, PunchSwingsAndEndsExactlyWhereItStarted) {
    node->setLocalPosition({3, 4, 0});
    float farthest = 0;
    bool done = false;
    engine::punchPosition(node, {0, 20, 0}, 0.5f)->onComplete([&] { done = true; });
    // Runs until the completion arrives; half a second then has to be 30 frames.
    while (!done) {
        frame();
        farthest = std::max(farthest, distance(node->localPosition(), {3, 4, 0}));
    }
    EXPECT_EQ(engine.frameCount(), 30);
    EXPECT_GT(farthest, 5);
    // Compared exactly: repeated punches must not let a node drift from its place by rounding.
    EXPECT_EQ(node->localPosition(), Vec3(3, 4, 0));
}

TEST_F(TweenTest, PathPassesThroughItsWaypointsAndEndsAtTheLast) {
    // Set in world space, as are the waypoints; the node's local start would be elsewhere because
    // of its parent.
    node->setPosition({0, 0, 0});
    std::vector<Vec3> points{{10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // Starts far larger than any real distance, so the first frame replaces it.
    std::vector<float> nearest(points.size(), 1e9f);
    bool done = false;
    engine::path(node, points, 1)->setEase(Ease::Linear).onComplete([&] { done = true; });
    while (!done) {
        frame();
        for (std::size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], distance(node->position(), points[i]));
        // Half of a path of three legs of 10 is 15, the middle of the second leg.
        if (engine.frameCount() == 30) expectNear(node->position(), {10, 5, 0});
    }
    for (float d : nearest)
        EXPECT_LT(d, 0.6f); // one frame moves it 0.5
    // Exact, unlike the waypoints on the way, which may fall between two frames.
    EXPECT_EQ(node->position(), points.back());
}

TEST_F(TweenTest, FadesImageAlphaAndTextColour) {
    auto* image = node->addComponent<engine::Image>("card", engine::Size{10, 10});
    auto* text = node->addComponent<engine::Text>("Score", 40.0f, engine::Color{0, 0, 0, 1});
    engine::fade(image, 0, 1)->setEase(Ease::Linear);
    // Each channel runs by itself: half way, red is 0.5, green 0.25 and alpha, which starts at 1,
    // 0.5.
    engine::textColor(text, engine::Color{1, 0.5f, 0, 0}, 1)->setEase(Ease::Linear);
    advance(0.5);
    EXPECT_NEAR(image->alpha, 0.5f, 1e-3);
    EXPECT_NEAR(text->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(text->color.g, 0.25f, 1e-3);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-3);
    advance(0.5);
    // The end values are met exactly, so a faded image is fully out.
    EXPECT_EQ(image->alpha, 0);
    EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, SequencePlaysItsStepsInTurnAndReportsItsState) {
    std::vector<std::pair<std::string, long>> events;
    auto note = [&](const char* what) {
        // The text pointer is captured by value, as the parameter is gone when the callback runs;
        // the list is captured by reference and outlives the sequence's frames.
        return [&events, what, this] { events.emplace_back(what, engine.frameCount()); };
    };
    auto seq = engine::sequence();
    seq->appendCallback(note("first"));
    seq->appendInterval(0.5);
    // The setters return a reference to the tween, and shared() turns it back into the handle that
    // append takes.
    seq->append(engine::localMove(node, {10, 0, 0}, 0.5f)->onComplete(note("x moved")).shared());
    // Its start must be read when the step begins: read now, it would be (0, 0, 0) and the node
    // would jump back from x 10.
    seq->append(engine::localMove(node, {10, 10, 0}, 0.5f)->setEase(Ease::Linear).shared());
    seq->appendCallback(note("last"));
    seq->onComplete(note("sequence done"));
    EXPECT_TRUE(seq->isPlaying());
    EXPECT_TRUE(seq->isActive());
    // Three steps of 0.5 s; the callbacks take no time.
    EXPECT_DOUBLE_EQ(seq->totalDuration(), 1.5);

    advance(0.5); // the interval: nothing moves
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
    advance(0.5);
    expectNear(node->localPosition(), {10, 0, 0});
    EXPECT_TRUE(seq->isPlaying());
    advance(0.25); // the second move starts where the first one ended
    expectNear(node->localPosition(), {10, 5, 0});
    EXPECT_TRUE(seq->isActive());
    advance(0.25);
    expectNear(node->localPosition(), {10, 10, 0});
    EXPECT_FALSE(seq->isPlaying());
    EXPECT_FALSE(seq->isActive());
    // Even the callback at the very start waits for frame 1, and the last step runs before the
    // sequence's own completion in the same frame.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, long>>{
                          {"first", 1}, {"x moved", 60}, {"last", 90}, {"sequence done", 90}}));
}

TEST_F(TweenTest, KilledSequenceStopsWithoutItsCompletion) {
    auto seq = engine::sequence();
    seq->append(engine::localMove(node, {10, 0, 0}, 1));
    seq->onComplete([] { ADD_FAILURE(); });
    advance(0.5);
    seq->kill();
    // Both states change at the kill itself, without a frame in between.
    EXPECT_FALSE(seq->isPlaying());
    EXPECT_FALSE(seq->isActive());
    float x = node->localPosition().x;
    // Long enough for the move to have ended, had it gone on; the node stays where the kill found
    // it.
    advance(1);
    EXPECT_EQ(node->localPosition().x, x);
}

TEST_F(TweenTest, SequenceKilledByItsOwnActionStopsThere) {
    engine::SequencePtr seq = engine::sequence();
    int later = 0;
    // The sequence is killed while it is running this very step, so it must survive the call and
    // then look whether it may go on.
    seq->appendCallback([&seq] { seq->kill(); });
    // A move of no duration would complete in the same frame as the kill, so stopping only at the
    // next frame would show up here.
    seq->append(engine::localMove(node, {10, 0, 0}, 0)->onComplete([&] { ++later; }).shared());
    seq->appendCallback([&] { ++later; });
    seq->onComplete([&] { ++later; });
    advance(1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(engine.animator().busy());
}

TEST_F(TweenTest, TweenOfAMissingImageOrTextEndsQuietly) {
    // A null target is allowed: the tween is still created, so callers can hold and chain it as
    // usual.
    auto noImage = engine::fade(nullptr, 0, 0.5f);
    auto noText = engine::textColor(nullptr, engine::Color{}, 0.5f);
    advance(1);
    EXPECT_FALSE(noImage->isPlaying());
    EXPECT_FALSE(noText->isPlaying());
}

TEST_F(TweenTest, NodeDestroyedMidTweenEndsItWithoutItsCompletion) {
    engine::Node* other = parent->addChild("Other");
    auto tween = engine::localMove(node, {10, 0, 0}, 1)->onComplete([] { ADD_FAILURE(); }).shared();
    auto fadeOut = engine::fade(node->addComponent<engine::Image>(), 0, 1);
    fadeOut->onComplete([] { ADD_FAILURE(); });
    // A sequence whose later step works on a node destroyed before that step begins.
    auto seq = engine::sequence();
    // The node is destroyed at 0.2 s, while this first step on another node is still running until
    // 0.25 s.
    seq->append(engine::localMove(other, {1, 0, 0}, 0.25f));
    seq->append(engine::localMove(node, {1, 0, 0}, 0.25f));
    // The step before it has lost its node; the sequence must end there and not skip on to this
    // callback.
    seq->appendCallback([] { ADD_FAILURE(); });
    seq->onComplete([] { ADD_FAILURE(); });
    advance(0.2);
    node->destroy();
    // Two seconds cover the full length of each tween, so a completion that was merely delayed
    // would also be caught.
    advance(2); // the node is freed at the end of the first of these frames
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FALSE(fadeOut->isPlaying());
    EXPECT_FALSE(seq->isPlaying());
    // Nothing may be left behind in the animator, neither the tweens on the dead node nor the
    // sequence around one.
    EXPECT_FALSE(engine.animator().busy());
}
