// Which components get the per-frame callbacks, and in which order, as the tree changes
// between frames and during them; what the engine finds in the active tree (the main
// camera, playing clips) as it changes.

#include "engine_fixture.h"
#include "platform/clip_player.h"

#include <functional>

using engine::Node;
using Tags = std::vector<std::string>;

namespace {

/// Runs an action in its first update: a change made by a component during a frame.
class Meddler : public engine::ComponentOf<Meddler> {
  public:
    explicit Meddler(std::function<void()> action) : action_(std::move(action)) {}
    void update() override {
        if (auto action = std::exchange(action_, nullptr)) action();
    }

  private:
    std::function<void()> action_;
};

class CallbackOrderTest : public EngineTest {
  protected:
    /// A root with A, B (with its child B1), C and H, which is switched off; each notes
    /// its callbacks under its name.
    void build() {
        root = liveRoot("Root");
        for (const char* name : {"A", "B", "C", "H"})
            note(root->addChild(name), name);
        note(node("B")->addChild("B1"), "B1");
        node("H")->setActive(false);
    }
    Node* node(const std::string& path) const { return root->find(path); }
    void note(Node* n, const std::string& tag) { n->addComponent<CallbackLog>(&callbacks, tag); }
    /// The tags that got `callback`, in the order they got it.
    Tags order(const std::string& callback) const {
        Tags tags;
        for (const std::string& line : callbacks)
            if (auto colon = line.find(':'); line.substr(colon + 1) == callback)
                tags.push_back(line.substr(0, colon));
        return tags;
    }
    /// Removes every root, for the next case.
    void clearScene() {
        for (auto& r : engine.scenes().roots())
            r->destroy();
        frame();
        callbacks.clear();
    }

    Node* root = nullptr;
};

} // namespace

TEST_F(CallbackOrderTest, CallbacksFollowTheTreeAsItChangesBetweenFrames) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Tags expected;
    };
    const Case cases[] = {
        {"as built", [] {}, {"A", "B", "B1", "C"}},
        {"a node brought to the front",
         [this] { node("A")->setAsLastSibling(); },
         {"B", "B1", "C", "A"}},
        {"a node moved under another",
         [this] { node("B/B1")->setParent(node("C")); },
         {"A", "B", "C", "B1"}},
        {"a node switched off", [this] { node("B")->setActive(false); }, {"A", "C"}},
        {"a node switched on", [this] { node("H")->setActive(true); }, {"A", "B", "B1", "C", "H"}},
        {"a node switched off for a frame, then on",
         [this] {
             node("B")->setActive(false);
             frame();
             node("B")->setActive(true);
         },
         {"A", "B", "B1", "C"}},
        {"a node destroyed", [this] { node("B")->destroy(); }, {"A", "C"}},
        {"a component added", [this] { note(node("A"), "A2"); }, {"A", "A2", "B", "B1", "C"}},
        {"a child added",
         [this] { note(node("C")->addChild("D"), "D"); },
         {"A", "B", "B1", "C", "D"}},
        {"a root put behind a new one",
         [this] {
             note(liveRoot("Z"), "Z");
             root->setAsLastSibling();
         },
         {"Z", "A", "B", "B1", "C"}},
    };
    for (const Case& c : cases) {
        build();
        frame(); // the tree as built has been seen once
        c.change();
        callbacks.clear();
        frame();
        EXPECT_EQ(order("update"), c.expected) << c.what;
        EXPECT_EQ(order("onGui"), c.expected) << c.what;
        clearScene();
    }
}

TEST_F(CallbackOrderTest, ChangesDuringAFrameTakeEffectAtTheNextPass) {
    // A's update makes the change: the update pass goes on over the components it began
    // with, skipping those switched off; the interface pass sees the tree as changed.
    struct Case {
        const char* what;
        std::function<void()> change;
        Tags updated, interfaced, startedNextFrame;
    };
    const Case cases[] = {
        {"a later node switched off",
         [this] { node("C")->setActive(false); },
         {"A", "B", "B1"},
         {"A", "B", "B1"},
         {}},
        {"a node switched on",
         [this] { node("H")->setActive(true); },
         {"A", "B", "B1", "C"},
         {"A", "B", "B1", "C", "H"},
         {"H"}},
        {"a component added",
         [this] { note(node("B"), "B2"); },
         {"A", "B", "B1", "C"},
         {"A", "B", "B2", "B1", "C"},
         {"B2"}},
        {"a node destroyed", [this] { node("B")->destroy(); }, {"A", "C"}, {"A", "C"}, {}},
        {"a node brought to the front",
         [this] { node("B")->setAsLastSibling(); },
         {"A", "B", "B1", "C"},
         {"A", "C", "B", "B1"},
         {}},
        {"a node switched off and on again",
         [this] {
             node("B")->setActive(false);
             node("B")->setActive(true);
         },
         {"A", "B", "B1", "C"},
         {"A", "B", "B1", "C"},
         {}},
    };
    for (const Case& c : cases) {
        build();
        frame();
        node("A")->addComponent<Meddler>(c.change);
        callbacks.clear();
        frame();
        EXPECT_EQ(order("update"), c.updated) << c.what;
        EXPECT_EQ(order("onGui"), c.interfaced) << c.what;
        callbacks.clear();
        frame();
        EXPECT_EQ(order("start"), c.startedNextFrame) << c.what;
        clearScene();
    }
}

namespace {
/// A kind without per-frame callbacks, and a kind derived from it that has one.
class Quiet : public engine::ComponentOf<Quiet> {};
class Counting : public Quiet {
  public:
    void update() override { ++updates; }
    int updates = 0;
};
class InterfaceOnly : public engine::ComponentOf<InterfaceOnly> {
  public:
    void onGui() override { ++passes; }
    int passes = 0;
};
} // namespace

TEST_F(EngineTest, EveryKindOfComponentStartsAndGetsTheCallbacksItHas) {
    Node* n = liveRoot("Node");
    auto* quiet = n->addComponent<Quiet>();
    auto* counting = n->addComponent<Counting>();
    auto* interface = n->addComponent<InterfaceOnly>();
    auto* image = n->addComponent<engine::Image>();
    frames(2);
    EXPECT_TRUE(quiet->hasStarted());
    EXPECT_TRUE(image->hasStarted());
    EXPECT_EQ(counting->updates, 2);
    EXPECT_EQ(interface->passes, 2);
}

TEST_F(EngineTest, TheMainCameraAndPlayingClipsFollowTheActiveTree) {
    Node* first = liveRoot("First Camera");
    auto* firstCamera = first->addComponent<engine::Camera>();
    Node* second = liveRoot("Second Camera");
    auto* secondCamera = second->addComponent<engine::Camera>();
    EXPECT_EQ(engine.mainCamera(), firstCamera);
    first->setActive(false);
    EXPECT_EQ(engine.mainCamera(), secondCamera);
    first->setActive(true);
    EXPECT_EQ(engine.mainCamera(), firstCamera);
    first->setAsLastSibling();
    EXPECT_EQ(engine.mainCamera(), secondCamera);

    Node* effect = liveRoot("Effect");
    auto* player =
        effect->addComponent<engine::ClipPlayer>(std::map<std::string, double>{{"win", 1.0}});
    player->setSequence("win");
    EXPECT_FALSE(engine.animating());
    player->play();
    EXPECT_TRUE(engine.animating());
    effect->setActive(false);
    EXPECT_FALSE(engine.animating());
    effect->setActive(true);
    EXPECT_TRUE(engine.animating());
}
