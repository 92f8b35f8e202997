// Cards that leave the table fade out on their way and are gone before they are hidden,
// taking no taps meanwhile; taken back by undo they show whole again and take taps.

#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

/// How much of a card shows: its face and its rank.
struct Showing {
    float face, rank;
};

Showing showing(engine::Node* card) {
    return {card->findComponent<engine::Image>("cardFace")->alpha,
            card->findComponent<engine::Text>("cardFace/letter_top_left")->color.a};
}

TEST_F(TableTest, CardsLeavingTheTableFadeOutBeforeTheyAreHidden) {
    // Whether a tap at the card's centre lands on the card.
    auto takesTaps = [&](engine::Node* n) {
        engine::Vec3 at = engine.mainCamera()->worldToScreenPoint(n->position());
        return engine.hitTest(at.x, at.y) == n;
    };
    struct Case {
        const char* what;
        StackedDeal deal;
        std::vector<std::pair<int, int>> leaving; ///< the tapped card first
    };
    const Case cases[] = {
        {"a pair", StackedDeal().at(7, 0, "S5").at(7, 1, "S8"), {{7, 0}, {7, 1}}},
        {"a King", StackedDeal().at(7, 2, "S13"), {{7, 2}}},
    };
    for (const Case& c : cases) {
        startDealt(c.deal);
        std::vector<engine::Node*> cards;
        for (auto [row, column] : c.leaving)
            cards.push_back(card(row, column));
        tap(cards[0]);
        // The last frame in which each card still shows.
        std::vector<Showing> last(cards.size(), Showing{1, 1});
        for (int i = 0; i < 120; ++i) {
            frame();
            for (size_t k = 0; k < cards.size(); ++k) {
                if (!cards[k]->activeSelf()) continue;
                last[k] = showing(cards[k]);
                if (last[k].face < 0.9f) {
                    EXPECT_FALSE(takesTaps(cards[k])) << c.what;
                }
            }
        }
        for (size_t k = 0; k < cards.size(); ++k) {
            EXPECT_FALSE(cards[k]->activeSelf()) << c.what;
            EXPECT_LT(last[k].face, 0.05f) << c.what << ": the face fades before it goes";
            EXPECT_LT(last[k].rank, 0.05f) << c.what << ": the rank fades with it";
        }

        untilSelectable();
        press("undo");
        for (int i = 0; i < 120; ++i)
            frame();
        for (engine::Node* n : cards) {
            ASSERT_TRUE(n->activeSelf()) << c.what << ": back after undo";
            EXPECT_FLOAT_EQ(showing(n).face, 1) << c.what;
            EXPECT_FLOAT_EQ(showing(n).rank, 1) << c.what;
            EXPECT_TRUE(takesTaps(n)) << c.what;
        }
    }
}

} // namespace
