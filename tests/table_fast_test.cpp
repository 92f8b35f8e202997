// Fast animations: the deal, a removal, a King and an undo at the table's pace, and a tap during
// a fast deal that lays it out at once.

#include "table_fixture.h"

using engine::Node;

namespace {
/// An Ace over a Queen and a lone King on the bottom row.
StackedDeal pairAndKing() {
    return StackedDeal().at(7, 0, "S1").at(7, 1, "H12").at(7, 3, "S13");
}
} // namespace

TEST_F(TableTest, FastAnimationsPaceTheDealTheRemovalsAndTheUndo) {
    // How long the table refuses taps, in frames of 1/60 s: through the deal, after the
    // tap on a pair, after the tap on a King and after the undo of a deck turn (whose
    // card is back on the deck by then).
    struct Case {
        bool fast;
        int deal, pair, king, undo;
    };
    for (Case c : {Case{false, 270, 50, 42, 22}, Case{true, 120, 22, 17, 11}}) {
        engine.settings().setInt("fast", c.fast ? 1 : 0);
        auto refusesFor = [&](int frames, const char* what) {
            double from = now();
            advanceTo(from + (frames - 1) * kFrame);
            EXPECT_FALSE(gm->takesTaps()) << what << ", fast " << c.fast;
            frame();
            EXPECT_TRUE(gm->takesTaps()) << what << ", fast " << c.fast;
        };
        startTable(pairAndKing());
        refusesFor(c.deal, "the deal");
        advance(1);
        tap(card(7, 0));
        EXPECT_EQ(gm->mShown.score, 50);
        refusesFor(c.pair, "a pair");
        tap(card(7, 3));
        EXPECT_EQ(gm->mShown.score, 100);
        refusesFor(c.king, "a King");
        Node* turned = deckTop();
        tap(turned);
        untilSelectable();
        advance(1);
        press("undo");
        refusesFor(c.undo, "an undo");
        EXPECT_EQ(deckTop(), turned);
        EXPECT_FALSE(rec(turned)->mInPlay) << "back on the deck as taps come back, fast " << c.fast;
        EXPECT_EQ(turned->localPosition(), (engine::Vec3{0, 0, 0}));
    }
}

TEST_F(TableTest, ATapDuringAFastDealLaysItOutAtOnce) {
    for (bool fast : {false, true}) {
        engine.settings().setInt("fast", fast ? 1 : 0);
        double started = now();
        startTable(pairAndKing());
        advanceTo(started + 0.4); // a few cards dealt, and then one on its way to its slot
        auto sliding = [&] {
            for (int row = 1; row <= gm->mRowsLaid; ++row)
                if (auto cards = rowNodes(row); !cards.empty() && rec(cards.back())->mInPlay)
                    return true;
            return false;
        };
        while (!sliding())
            frame();
        ASSERT_LT(pyramidCount(), 28);
        tap(card(1, 0));
        if (!fast) {
            EXPECT_TRUE(gm->mDealing) << "the deal plays on";
            EXPECT_LT(pyramidCount(), 28);
            continue;
        }
        EXPECT_FALSE(gm->mDealing);
        EXPECT_TRUE(gm->takesTaps());
        ASSERT_EQ(pyramidCount(), 28);
        auto inTheirSlots = [&] {
            for (int row = 1; row <= 7; ++row)
                for (int column = 0; column < row; ++column) {
                    Node* n = card(row, column);
                    EXPECT_EQ(n->localPosition(), gm->slotOf(row, column)) << row << column;
                    EXPECT_EQ(n->localScale(), gm->cardScale) << row << column;
                    EXPECT_FALSE(rec(n)->mInPlay) << row << column;
                }
        };
        inTheirSlots();
        frame(); // and no slide still under way moves them off
        inTheirSlots();
        EXPECT_EQ(deckNodes().size(), 24u);
        tap(card(7, 0));
        EXPECT_EQ(gm->mShown.score, 50) << "the laid-out table plays";
        advance(1);
        EXPECT_TRUE(faceUp(deckTop()));
        EXPECT_EQ(card(7, 0), nullptr);
    }
}
