// Whether the game can still be won: unknown while a move is under way, the solver's
// answer once the table takes taps, and the toast once for each fall from winnable.

#include "platform/threads.h"
#include "table_fixture.h"

#include <chrono>
#include <thread>

namespace {

/// Pairs of neighbours in every row win it; the deck is 24 fives, and a tap on the deck
/// gives its five to the bottom row's 8, which loses the game.
StackedDeal winnableDeal() {
    StackedDeal d;
    d.deck.assign(24, "S5");
    const std::vector<std::vector<std::string>> rows = {
        {"H13"},
        {"D1", "C12"},
        {"H2", "S11", "C13"},
        {"D3", "H10", "C4", "S9"},
        {"H5", "D8", "C6", "S7", "D13"},
        {"C1", "H12", "D2", "C11", "S3", "D10"},
        {"H4", "C9", "D5", "S8", "H6", "C7", "S13"}};
    for (int row = 1; row <= 7; ++row)
        for (int column = 0; column < row; ++column)
            d.at(row, column, rows[std::size_t(row - 1)][std::size_t(column)]);
    return d;
}

class WinnabilityTest : public TableTest {
  public:
    using EngineTest::frame;

    /// Runs frames until the table takes taps, and one more for it to judge the position.
    void settle() {
        untilSelectable();
        frame();
    }
    std::string toast() const { return gm->mHintText->text; }
    bool sayingNoWay() const { return toast() == GameManager::kNoWayToWin; }
};

TEST_F(WinnabilityTest, KnownAtRestUnknownWhileAMoveRunsAndToldOncePerFall) {
    startTable(winnableDeal());
    frame();
    EXPECT_EQ(gm->winnable(), std::nullopt) << "during the deal";
    advanceTo(kDealt);
    settle();
    EXPECT_EQ(gm->winnable(), true);

    tap(card(7, 0));
    EXPECT_EQ(gm->winnable(), std::nullopt) << "while the pair is taken away";
    settle();
    EXPECT_EQ(gm->winnable(), true);
    EXPECT_FALSE(sayingNoWay());

    tap(deckTop()); // the five takes the 8 that the 5 of the bottom row needed
    EXPECT_EQ(gm->winnable(), std::nullopt);
    settle();
    EXPECT_EQ(gm->winnable(), false);
    EXPECT_TRUE(sayingNoWay());
    advance(2.0);
    EXPECT_TRUE(sayingNoWay()) << "the toast stays a while";
    advance(1.0);
    EXPECT_EQ(toast(), "") << "and fades out";

    tap(deckTop()); // a five with no partner: still lost, and not said again
    settle();
    EXPECT_EQ(gm->winnable(), false);
    for (int i = 0; i < 60; ++i, frame())
        ASSERT_FALSE(sayingNoWay()) << "said twice for one fall";

    press("undo");
    settle();
    press("undo");
    settle();
    EXPECT_EQ(gm->winnable(), true) << "undone back into a winnable position";
    EXPECT_FALSE(sayingNoWay());

    tap(deckTop());
    settle();
    EXPECT_EQ(gm->winnable(), false);
    EXPECT_TRUE(sayingNoWay()) << "a second fall is told again";
}

TEST_F(WinnabilityTest, ADealThatCannotBeWonIsNotToldAsAFall) {
    startDealt(StackedDeal{}); // twos and no Jacks: lost from the start
    settle();
    EXPECT_EQ(gm->winnable(), false);
    tap(deckTop());
    settle();
    for (int i = 0; i < 60; ++i, frame())
        ASSERT_FALSE(sayingNoWay());
}

TEST_F(WinnabilityTest, AHintShownOverTheToastIsNotHiddenByItsFade) {
    startDealt(winnableDeal());
    tapWhenReady(card(7, 0));
    settle();
    tap(deckTop());
    settle();
    ASSERT_TRUE(sayingNoWay());
    advance(2.0); // the hint display outlasts the toast's 2.5 s
    press("hint");
    ASSERT_TRUE(gm->mBusy.holds(TableBusy::Why::Hint));
    for (int i = 0; i < 600 && gm->mBusy.holds(TableBusy::Why::Hint); ++i) {
        ASSERT_FALSE(sayingNoWay());
        ASSERT_NE(toast(), "") << "the hint's toast was hidden under it";
        frame();
    }
}

TEST(WinnabilitySearch, OffTheMainThreadAnswersTheLatestPositionAsTheFrameWouldHave) {
    TablePosition won{}, lost{};
    won.at = {0, 0, solver::kStockCards}; // nothing left: won
    lost.deal.fill(2);                    // twos only: lost
    lost.at.settle();
    WinnabilitySearch inFrame(false);
    inFrame.ask(1, lost);
    ASSERT_TRUE(inFrame.answer());
    EXPECT_EQ(inFrame.answer()->winnable, false);

    // Off the frame: on a thread, or in slices where the build has none.
    WinnabilitySearch offThread(true);
    offThread.ask(1, lost);
    offThread.ask(2, won); // the first answer is stale now and must never show
    std::optional<WinnabilitySearch::Answer> answer;
    for (int i = 0; i < 10000 && !answer; ++i) {
        answer = offThread.answer();
        if (answer) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer) << "no answer from the thread";
    EXPECT_EQ(answer->id, 2u);
    EXPECT_EQ(answer->winnable, true);
}

} // namespace
