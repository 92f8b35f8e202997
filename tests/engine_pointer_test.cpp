// The pressed pointer: enter and exit follow it, a drag begins once it has moved a few
// pixels and goes to the node it went down on.

#include "engine_fixture.h"
#include "platform/components.h"

namespace {

using Events = std::vector<std::string>;

/// Notes every pointer callback of its node as "NODE:callback".
class PointerLog : public engine::ComponentOf<PointerLog> {
  public:
    // The list is borrowed, not owned, so it has to outlive the calls made into this component.
    explicit PointerLog(Events* out) : out_(out) {}
    void onPointerClick() override { note("click"); }
    void onPointerEnter() override { note("enter"); }
    void onPointerExit() override { note("exit"); }
    void onBeginDrag() override { note("begin"); }
    void onDrag() override { note("drag"); }
    void onEndDrag() override { note("end"); }

  private:
    void note(const char* what) { out_->push_back(node()->name() + ":" + what); }
    Events* out_;
};

class PointerTest : public EngineTest {
  protected:
    PointerTest() {
        // Half the view is 9.6 units high, which makes 100 screen pixels a unit; the canvas scale
        // of 0.01 then makes one canvas unit one pixel.
        liveRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
        canvas = liveRoot("Canvas");
        canvas->setLocalScale({0.01f, 0.01f, 1});
    }
    /// A tappable square of 200 pixels centred at screen point (540 + dx, 960).
    engine::Node* square(const std::string& name, float dx) {
        engine::Node* n = canvas->addChild(name);
        n->setLocalPosition({dx, 0, 0});
        // The handler does nothing; the binding is there for its 200 by 200 area, x 440 to 640
        // when dx is 0.
        n->addComponent<engine::ClickBinding>([](engine::Node*) {}, engine::Size{200, 200});
        n->addComponent<PointerLog>(&events);
        return n;
    }
    engine::Node* canvas;
    Events events;
};

} // namespace

TEST_F(PointerTest, AShortPressIsATapWithoutADrag) {
    square("Card", 0);
    EXPECT_EQ(engine.pointerDown(540, 960)->name(), "Card");
    engine.pointerMove(545, 965); // less than the drag's start
    engine.pointerUp();
    // The exit comes with the release, as the pointer was still over the card.
    EXPECT_EQ(events, (Events{"Card:enter", "Card:click", "Card:exit"}));
}

TEST_F(PointerTest, ADragGoesToTheNodeItBeganOnWhereverThePointerGoes) {
    square("Card", 0);
    square("Other", 300);
    engine.pointerDown(540, 960);
    // These 20 pixels are enough, so this one move brings both the begin and the first drag.
    engine.pointerMove(560, 960);
    // Other covers x 740 to 940. The exit and enter are noted before Card's drag.
    engine.pointerMove(840, 960);  // onto Other
    engine.pointerMove(840, 1500); // onto nothing
    engine.pointerUp();
    // The click stands before the begin, so it is given at the press and a later drag does not
    // take it back.
    EXPECT_EQ(events, (Events{"Card:enter", "Card:click", "Card:begin", "Card:drag", "Card:exit",
                              "Other:enter", "Card:drag", "Other:exit", "Card:drag", "Card:end"}));
    events.clear();
    engine.pointerMove(540, 960);
    EXPECT_TRUE(events.empty()) << "a pointer that is up moves nothing";
}

TEST_F(PointerTest, AWindowsPointerEventsComeInOrderAtTheNextFrame) {
    square("Card", 0);
    engine.queueTap(540, 960);
    engine.queuePointerMove(600, 960);
    // Released at x 600, still on the card, so an exit follows the end of the drag.
    engine.queuePointerUp();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(engine.animating()) << "the window runs a frame for them";
    frame();
    EXPECT_EQ(events, (Events{"Card:enter", "Card:click", "Card:begin", "Card:drag", "Card:end",
                              "Card:exit"}));
}

TEST_F(PointerTest, ANodeDestroyedDuringItsDragHearsNoMore) {
    engine::Node* card = square("Card", 0);
    engine.pointerDown(540, 960);
    engine.pointerMove(600, 960);
    card->destroy();
    // This frame completes the destruction; what was noted up to here is cleared and does not
    // count.
    frame();
    events.clear();
    engine.pointerMove(700, 960);
    engine.pointerUp();
    EXPECT_TRUE(events.empty());
}
