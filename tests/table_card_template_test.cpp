// The card template: every card carries the pointer adapters, and a tap still reaches
// the table once, through the card's click binding.

#include "input/double_click_handler.h"
#include "input/draggable.h"
#include "table_fixture.h"

TEST_F(TableTest, ATapOnACardReachesTheTableOnceBesideItsAdapters) {
    startDealt(StackedDeal().deckTop({"S3", "H5"}));
    engine::Node* three = deckTop();
    ASSERT_NE(three->getComponent<DoubleClickHandler>(), nullptr);
    ASSERT_NE(three->getComponent<Draggable>(), nullptr);
    std::vector<engine::Node*> raised;
    DoubleClickHandler::onCardDoubleClick.add([&](engine::Node* n) { raised.push_back(n); });

    engine::Engine::tap(three);
    EXPECT_EQ(raised, std::vector<engine::Node*>{three});
    EXPECT_EQ(gm->mShown.moves, 1);
    frames(2);
    EXPECT_EQ(gm->mModel.history.size(), 1u) << "one deck turn";
    EXPECT_EQ(discardNodes(), std::vector<engine::Node*>{three});

    engine::Engine::tap(deckTop()); // a second tap while the reveal holds the input lock
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(gm->mShown.moves, 1);
}
