// The order of the steps of one frame.

#include "engine_fixture.h"

namespace {

using Steps = std::vector<std::string>;

/// Notes its per-frame callbacks, and offers "call" to invoke by name.
class Probe : public engine::ComponentOf<Probe> {
  public:
    explicit Probe(Steps* steps) : steps_(steps) {}
    void awake() override {
        // Awake runs as the component joins the live root, so the name is registered before the
        // test passes it to invoke.
        registerMethod("call", [this] { steps_->push_back("delayed call"); });
    }
    void start() override { steps_->push_back("start"); }
    void update() override {
        // Polling the key here makes the noted step show both that a press made before the frame
        // is visible to update and that it is gone one frame later.
        steps_->push_back(engine::current().input().backKeyDown() ? "update, back key down"
                                                                  : "update");
    }
    void onGui() override { steps_->push_back("interface pass"); }

  private:
    Steps* steps_;
};

class DestroyNote : public engine::ComponentOf<DestroyNote> {
  public:
    explicit DestroyNote(Steps* steps) : steps_(steps) {}
    void onDestroy() override { steps_->push_back("destroy"); }

  private:
    Steps* steps_;
};

engine::Routine noteNextFrame(Steps* steps) {
    // Suspends the routine, so the note is written only when a frame resumes it, after the updates
    // and before the delayed call.
    co_await engine::waitFrame();
    steps->push_back("routine");
}

} // namespace

TEST_F(EngineTest, OneFrameRunsItsStepsInOrder) {
    // The fixture's list is declared before the engine, so it outlives every component and routine
    // holding a pointer to it.
    Steps& steps = callbacks;
    engine::Node* root = liveRoot("Root");
    auto* probe = root->addComponent<Probe>(&steps);
    engine::Node* button = root->addChild("Button");
    button->addComponent<engine::ClickBinding>([&](engine::Node*) { steps.push_back("tap"); },
                                               engine::Size{10, 10});
    engine::Node* doomed = root->addChild("Doomed");
    doomed->addComponent<DestroyNote>(&steps);

    engine.queueTap(0, 0); // no camera: screen points are world points
    engine.input().pressBack();
    noteNextFrame(&steps);
    probe->invoke("call", 0);
    engine::localMove(root, {1, 0, 0}, 0)->onComplete([&] { steps.push_back("tween done"); });
    doomed->destroy();
    // Nothing runs at the moment it is requested: even the invoke and the move, both with a time
    // of zero, wait for the frame.
    ASSERT_TRUE(steps.empty());

    frame();
    EXPECT_EQ(steps, (Steps{"tap", "start", "update, back key down", "routine", "delayed call",
                            "tween done", "interface pass", "destroy"}));

    // Each request above is used up by one frame, and start comes once per component, so only the
    // per-frame callbacks are left.
    steps.clear();
    frame();
    EXPECT_EQ(steps, (Steps{"update", "interface pass"}));
}

namespace {
/// Shows a running clock while `running` is set.
class ClockFace : public engine::ComponentOf<ClockFace> {
  public:
    bool running = true;
    void onGui() override {
        if (running) engine::current().showClockTicking();
    }
};
} // namespace

TEST_F(EngineTest, AFrameShowsAClockTickingOnlyWhileAComponentSaysSo) {
    frame();
    EXPECT_FALSE(engine.clockTicking()) << "nothing on screen counts seconds";
    auto* face = liveRoot("Clock")->addComponent<ClockFace>();
    frame();
    EXPECT_TRUE(engine.clockTicking());
    // The mark must be renewed in every interface pass: after one frame without the call,
    // clockTicking is false again.
    face->running = false;
    frame();
    EXPECT_FALSE(engine.clockTicking()) << "a stopped clock needs no frame a second";
}
