// The pointer adapters a card object may carry: they change nothing of the game.

#include "engine_fixture.h"
#include "input/double_click_handler.h"
#include "input/draggable.h"
#include "platform/components.h"

namespace {

// Puts the pointer adapters on a card that already has a click binding and checks that binding,
// notification and drag log each do their part without disturbing the others. The tests reach the
// adapters in two ways: by calling their handlers directly, or by sending taps and pointer moves
// through the engine. The camera and card nodes are member initialisers, so they exist before the
// constructor body adds components to them.
class PointerAdapterTest : public EngineTest {
  protected:
    PointerAdapterTest() {
        camera->addComponent<engine::Camera>(9.6f);
        card->addComponent<engine::Image>("card_face", engine::Size{1, 1.4f});
        card->addComponent<engine::ClickBinding>([this](engine::Node*) { ++bindingTaps; });
    }
    engine::Node* camera = liveRoot("Main Camera");
    engine::Node* card = liveRoot("H12");
    int bindingTaps = 0;
};

TEST_F(PointerAdapterTest, EveryClickRaisesTheNotificationOnceWithTheNode) {
    auto* handler = card->addComponent<DoubleClickHandler>();
    EXPECT_EQ(DoubleClickHandler::onCardDoubleClick.size(), 1u); // the built-in empty one
    std::vector<engine::Node*> raised;
    DoubleClickHandler::onCardDoubleClick.add([&](engine::Node* n) { raised.push_back(n); });

    // Two clicks must give two entries, not one for the pair. Calling the handler directly goes
    // past the engine's tap delivery, which is why the binding's count stays at zero.
    handler->onPointerClick();
    handler->onPointerClick();
    EXPECT_EQ(raised, (std::vector<engine::Node*>{card, card}));
    EXPECT_EQ(bindingTaps, 0);
}

TEST_F(PointerAdapterTest, ATapOnACardWithTheAdaptersReachesItsBindingOnce) {
    card->addComponent<DoubleClickHandler>();
    card->addComponent<Draggable>();
    int raised = 0;
    DoubleClickHandler::onCardDoubleClick.add([&](engine::Node*) { ++raised; });
    engine.queueTap(540, 960);
    frame();
    EXPECT_EQ(bindingTaps, 1);
    EXPECT_EQ(raised, 1);
}

TEST_F(PointerAdapterTest, DraggingLogsBeginAndEndAndMovesNothing) {
    auto* drag = card->addComponent<Draggable>();
    card->setLocalPosition({1, 2, 0});
    drag->onPointerEnter();
    drag->onBeginDrag();
    drag->onDrag();
    drag->onEndDrag();
    drag->onPointerExit();
    // Five calls leave just two lines, so enter, drag and exit must log nothing.
    EXPECT_EQ(logLines, (std::vector<std::string>{"onBeginDrag : H12",
                                                  "OnEndDrag: H12, mDraggingBegun: False"}));
    EXPECT_EQ(card->localPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_FALSE(drag->mDraggingBegun);
}

TEST_F(PointerAdapterTest, ACardDraggedByThePointerLogsTheDragAndStaysWhereItIs) {
    card->addComponent<Draggable>();
    // No frame is run in this test: the pointer calls themselves must deliver the press and the
    // drag, unlike a queued tap, which waits for the next frame.
    engine.pointerDown(540, 960);
    engine.pointerMove(600, 1000);
    engine.pointerMove(700, 1200);
    engine.pointerUp();
    EXPECT_EQ(logLines, (std::vector<std::string>{"onBeginDrag : H12",
                                                  "OnEndDrag: H12, mDraggingBegun: False"}));
    EXPECT_EQ(card->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(bindingTaps, 1) << "the press was a tap, the drag nothing more";
}

} // namespace
