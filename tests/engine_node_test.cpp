// The scene tree: transforms, lookup, activity, destruction, templates and scene loads.

#include "engine_fixture.h"

using engine::Node;
using engine::Vec3;

// One new parent for the reparenting test, given by its local transform; as a root node, its local
// and world values are the same.
struct ParentCase {
    const char* name;
    Vec3 position, euler, scale;
};

/// Test names and failure messages show the case by its name.
void PrintTo(const ParentCase& c, std::ostream* os) {
    *os << c.name;
}

class ReparentTest : public EngineTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ReparentTest, KeepsTheWorldTransform) {
    const ParentCase& c = GetParam();
    // The old parent is turned and moved as well, so the child's world values differ from its
    // local ones: its angle is 30 + 15 = 45 degrees. Keeping the local values by mistake would
    // therefore show.
    Node* from = liveRoot("From");
    from->setLocalPosition({-7, 3, 0});
    from->setLocalEulerAngles({0, 0, 30});
    Node* to = liveRoot("To");
    to->setLocalPosition(c.position);
    to->setLocalEulerAngles(c.euler);
    to->setLocalScale(c.scale);
    Node* child = from->addChild("Child");
    child->setLocalPosition({1, 2, 0});
    child->setLocalEulerAngles({0, 0, 15});
    Vec3 worldPos = child->position();
    Vec3 worldEuler = child->eulerAngles();
    Vec3 worldScale = child->lossyScale();

    // Without a second argument the world transform is kept, so the local values have to be
    // recomputed for the new parent. Under the "scaled" case, a world offset of 1 becomes a local
    // 100 in x and 50 in y.
    child->setParent(to);
    EXPECT_EQ(child->parent(), to);
    EXPECT_EQ(to->children().back().get(), child);
    expectNear(child->position(), worldPos);
    expectNear(child->eulerAngles(), worldEuler, 1e-2f);
    expectNear(child->lossyScale(), worldScale);

    // With false as the second argument it is the local position that stays, and the child moves
    // in the world along with its new parent. No conversion is needed, so the values are compared
    // without a tolerance.
    Vec3 local = child->localPosition();
    child->setParent(from, false);
    EXPECT_EQ(child->localPosition(), local);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, ReparentTest,
    ::testing::Values(ParentCase{"moved", {5, -4, 0}, {0, 0, 0}, {1, 1, 1}},
                      ParentCase{"scaled", {5, -4, 0}, {0, 0, 0}, {0.01f, 0.02f, 1}},
                      ParentCase{"rotated", {5, -4, 0}, {0, 0, 90}, {1, 1, 1}},
                      ParentCase{"rotatedAndScaled", {2, 1, 0}, {0, 0, 45}, {3, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, FindsNodesByNameAndByPath) {
    Node* table = liveRoot("Table");
    Node* face = table->addChild("Card")->addChild("cardFace");
    Node* tint = face->addChild("colorTint");
    EXPECT_EQ(table->find("Card/cardFace"), face);
    EXPECT_EQ(table->find("Card/cardFace/colorTint"), tint);
    EXPECT_EQ(face->find("colorTint"), tint);
    EXPECT_EQ(table->find("colorTint"), nullptr); // only direct children by name
    EXPECT_EQ(table->find("Card/nothing"), nullptr);
    // An empty path finds nothing; it does not stand for the node itself.
    EXPECT_EQ(table->find(""), nullptr);
    // A search from the scene manager starts with the name of a root, while a search from a node
    // starts with the name of one of its children.
    EXPECT_EQ(engine.scenes().find("Table/Card/cardFace/colorTint"), tint);
    EXPECT_EQ(engine.scenes().find("Nothing"), nullptr);
}

TEST_F(EngineTest, ActiveInHierarchyFollowsTheAncestorsAndCallsEnableAndDisable) {
    Node* parent = liveRoot("Parent");
    Node* child = parent->addChild("Child");
    Node* off = parent->addChild("Off");
    // Switched off before its component is added, so that component gets neither awake nor
    // onEnable, not even when the parent is switched off and on below.
    off->setActive(false);
    auto* log = child->addComponent<CallbackLog>(&callbacks, "child");
    off->addComponent<CallbackLog>(&callbacks, "off");
    EXPECT_EQ(callbacks, (std::vector<std::string>{"child:awake", "child:onEnable"}));

    parent->setActive(false);
    // A node's own flag is not touched by its ancestors; only activeInHierarchy combines the two.
    // That is how "Off" stays off when the parent comes back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log->count("onDisable"), 1);
    parent->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy());
    // One onEnable came when the component was added and one when the parent was switched on
    // again.
    EXPECT_EQ(log->count("onEnable"), 2);
    child->setActive(false);
    // Switching off a node that is already off gives no second callback: the two onDisable calls
    // are one through the parent and one from the line above.
    child->setActive(false);
    EXPECT_EQ(log->count("onDisable"), 2);
    EXPECT_EQ(std::count(callbacks.begin(), callbacks.end(), "off:awake"), 0); // never active yet
}

TEST_F(EngineTest, SetAsLastSiblingBringsANodeToTheFront) {
    Node* pile = liveRoot("Pile");
    Node* a = pile->addChild("A");
    Node* b = pile->addChild("B");
    Node* c = pile->addChild("C");
    // A moves from the start of A, B, C to the end, and the others close the gap: B, C, A. Roots
    // are ordered among themselves in the same way.
    a->setAsLastSibling();
    EXPECT_EQ(a->siblingIndex(), 2);
    EXPECT_EQ(b->siblingIndex(), 0);
    EXPECT_EQ(c->siblingIndex(), 1);
    Node* otherRoot = liveRoot("Other");
    pile->setAsLastSibling();
    EXPECT_GT(pile->siblingIndex(), otherRoot->siblingIndex());
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Node* parent = liveRoot("Parent");
    Node* doomed = parent->addChild("Doomed");
    auto* log = doomed->addComponent<CallbackLog>(&callbacks, "doomed");
    doomed->addChild("Child")->addComponent<CallbackLog>(&callbacks, "child");
    std::weak_ptr<Node> weak = doomed->weak_from_this();
    engine::NodeRef ref(doomed);

    doomed->destroy();
    // A repeated destroy must change nothing; the counts of one after the frame would catch a
    // second round of callbacks.
    doomed->destroy();
    EXPECT_FALSE(doomed->activeInHierarchy());
    // The two kinds of reference differ: a NodeRef turns false as soon as the node is marked,
    // while the weak pointer expires only when the node is freed.
    EXPECT_FALSE(ref);
    EXPECT_EQ(log->count("onDisable"), 1);
    EXPECT_EQ(log->count("onDestroy"), 0);
    EXPECT_EQ(parent->children().size(), 1u); // still there until the end of the frame

    frame();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(parent->children().empty());
    // The log component is freed along with its node, so its pointer must not be used after the
    // frame; the lines are counted in the fixture's list instead.
    auto once = [&](const std::string& line) {
        return std::count(callbacks.begin(), callbacks.end(), line);
    };
    EXPECT_EQ(once("doomed:onDisable"), 1);
    EXPECT_EQ(once("doomed:onDestroy"), 1);
    EXPECT_EQ(once("child:onDisable"), 1);
    EXPECT_EQ(once("child:onDestroy"), 1);
    // The node was disabled before the frame began, so it got no update between being marked and
    // being freed.
    EXPECT_EQ(once("doomed:update"), 0);
}

TEST_F(EngineTest, InstantiateMakesADeepCopyWithItsComponents) {
    std::shared_ptr<Node> prefab = Node::create("Prefab"); // a template outside the scene
    prefab->setLocalScale({2, 2, 1});
    // The copied component writes to the same list under the same tag, so a callback reaching the
    // template as well would show up as an extra line at the end of the test.
    prefab->addComponent<CallbackLog>(&callbacks, "copy");
    Node* face = prefab->addChild("cardFace");
    face->addComponent<engine::Image>("heart", engine::Size{10, 20});
    prefab->addChild("hidden")->setActive(false);
    EXPECT_TRUE(callbacks.empty()) << "a template gets no callbacks";

    Node* copy = prefab->instantiate();
    ASSERT_NE(copy, prefab.get());
    EXPECT_EQ(copy->name(), "Prefab");
    EXPECT_EQ(copy->localScale(), Vec3(2, 2, 1));
    auto* image = copy->findComponent<engine::Image>("cardFace");
    ASSERT_NE(image, nullptr);
    // The copy has its own image, attached to the copied child, so changing its sprite below
    // leaves the template's "heart" alone.
    EXPECT_NE(image, face->getComponent<engine::Image>());
    EXPECT_EQ(image->node(), copy->find("cardFace"));
    EXPECT_EQ(image->sprite, "heart");
    EXPECT_FALSE(copy->find("hidden")->activeSelf());
    image->sprite = "spade";
    EXPECT_EQ(face->getComponent<engine::Image>()->sprite, "heart");

    copy->setParent(liveRoot("Table")); // the deal places a new card like this
    frames(3);
    // Nine lines: awake, onEnable and start once each, then update and onGui in each of the three
    // frames.
    EXPECT_EQ(callbacks, (std::vector<std::string>{"copy:awake", "copy:onEnable", "copy:start",
                                                   "copy:update", "copy:onGui", "copy:update",
                                                   "copy:onGui", "copy:update", "copy:onGui"}));
}

TEST_F(EngineTest, SceneLoadReplacesTheOldScenesNodesAndKeepsTheKeptOnes) {
    engine.scenes().registerScene("First", [&](engine::SceneManager& s) {
        s.addRoot("Title")->addComponent<CallbackLog>(&callbacks, "title");
    });
    engine.scenes().registerScene("Second", [&](engine::SceneManager& s) {
        s.addRoot("Table")->addComponent<CallbackLog>(&callbacks, "table");
    });
    engine.scenes().loadNow("First");
    EXPECT_EQ(engine.scenes().activeScene(), "First");
    Node* keeper = liveRoot("AdsManager");
    // Has to be set before the load, which otherwise destroys the roots of the old scene, as it
    // does with "Title".
    keeper->keepAcrossScenes();
    std::weak_ptr<Node> title = engine.scenes().find("Title")->weak_from_this();

    engine.scenes().load("Second");
    EXPECT_NE(engine.scenes().find("Title"), nullptr) << "a load waits for the end of the frame";
    frame();
    EXPECT_EQ(engine.scenes().activeScene(), "Second");
    EXPECT_TRUE(title.expired());
    EXPECT_EQ(engine.scenes().find("AdsManager"), keeper);
    EXPECT_NE(engine.scenes().find("Table"), nullptr);
    auto count = [&](const std::string& line) {
        return std::count(callbacks.begin(), callbacks.end(), line);
    };
    EXPECT_EQ(count("title:onDisable"), 1);
    EXPECT_EQ(count("title:onDestroy"), 1);
    EXPECT_EQ(count("table:awake"), 1);
    // The new scene is built at the end of the loading frame, and its components are started in
    // that same frame. Their first update comes a frame later, so the next frame adds an update
    // but no second start.
    EXPECT_EQ(count("table:start"), 1);
    frame();
    EXPECT_EQ(count("table:start"), 1);
    EXPECT_EQ(count("table:update"), 1);
}

TEST_F(EngineTest, LoadingASceneAtOnceDestroysWhatWasMarkedAndAnUnknownNameIsLogged) {
    engine.scenes().registerScene("Empty", [](engine::SceneManager&) {});
    Node* keeper = liveRoot("AdsManager");
    keeper->keepAcrossScenes();
    // Only marked here. No frame is run in this test, so it is loadNow itself that must free the
    // child, even though its parent is kept.
    keeper->addChild("Banner")->destroy();
    engine.scenes().loadNow("Empty");
    EXPECT_TRUE(keeper->children().empty());
    // An unknown name leaves the current scene active and puts the name in the log.
    engine.scenes().loadNow("Nowhere");
    EXPECT_EQ(engine.scenes().activeScene(), "Empty");
    EXPECT_TRUE(logged("Nowhere"));
}

namespace {
/// Destroys another node when its own node is destroyed.
class DestroysAnother : public engine::ComponentOf<DestroysAnother> {
  public:
    explicit DestroysAnother(Node* other) : other_(other) {}
    void onDestroy() override {
        if (engine::NodeRef(other_)) other_->destroy();
    }

  private:
    Node* other_;
};
} // namespace

TEST_F(EngineTest, NodesDestroyedWhileTheirParentIsTornDownAreFreedSafely) {
    Node* parent = liveRoot("Parent");
    Node* first = parent->addChild("First"); // torn down before its sibling
    Node* sibling = parent->addChild("Sibling");
    sibling->addComponent<CallbackLog>(&callbacks, "sibling");
    first->addComponent<DestroysAnother>(sibling);
    std::weak_ptr<Node> weak = sibling->weak_from_this();
    // Tearing down the first child asks for the sibling's destruction while the parent's own
    // teardown is already under way. The sibling must still be freed and get onDestroy exactly
    // once.
    parent->destroy();
    frame();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(std::count(callbacks.begin(), callbacks.end(), "sibling:onDestroy"), 1);

    engine.scenes().registerScene("Old", [](engine::SceneManager& s) {
        Node* root = s.addRoot("Root");
        Node* first = root->addChild("First");
        first->addComponent<DestroysAnother>(root->addChild("Target"));
    });
    engine.scenes().registerScene("New", [](engine::SceneManager&) {});
    engine.scenes().loadNow("Old");
    // The same nested request, this time made while a scene load clears the old roots. The frames
    // that follow would reach any node left queued for destruction.
    engine.scenes().loadNow("New");
    frames(2);
    EXPECT_EQ(engine.scenes().find("Root"), nullptr);
}
