// Whether the game can still be won: unknown while a move is under way, the solver's
// answer once the table takes taps, and the lost banner with its answers.

#include "platform/threads.h"
#include "screens/new_game_dialog.h"
#include "table_fixture.h"

#include <algorithm>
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
    /// The lost banner's words while it shows, else "".
    std::string banner() const {
        return gm->mLostBanner->activeInHierarchy() ? gm->mLostText->text : "";
    }
    bool undoOffered() const { return gm->mLostUndo->activeInHierarchy(); }
};

TEST_F(WinnabilityTest, KnownAtRestUnknownWhileAMoveRunsAndTheBannerShowsEachFall) {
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
    EXPECT_EQ(banner(), "");

    tap(deckTop()); // the five takes the 8 that the 5 of the bottom row needed
    EXPECT_EQ(gm->winnable(), std::nullopt);
    settle();
    EXPECT_EQ(gm->winnable(), false);
    EXPECT_EQ(banner(), GameManager::kNoWayToWin);
    EXPECT_TRUE(undoOffered());
    advance(5.0);
    EXPECT_EQ(banner(), GameManager::kNoWayToWin) << "the banner stays";

    tap(deckTop()); // a five with no partner: still lost
    settle();
    EXPECT_EQ(banner(), GameManager::kNoWayToWin) << "and through the moves of a lost game";

    press("lost-undo");
    settle();
    EXPECT_EQ(gm->winnable(), false);
    EXPECT_EQ(banner(), GameManager::kNoWayToWin) << "one undo is not enough";
    press("lost-undo");
    settle();
    EXPECT_EQ(gm->winnable(), true) << "undone back into a winnable position";
    EXPECT_EQ(banner(), "");

    tap(deckTop());
    settle();
    EXPECT_EQ(banner(), GameManager::kNoWayToWin) << "a second fall shows it again";
    press("lost-close");
    EXPECT_EQ(banner(), "");
    tap(deckTop());
    settle();
    for (int i = 0; i < 60; ++i, frame())
        ASSERT_EQ(banner(), "") << "keep playing: not shown again while the game stays lost";
    press("undo");
    settle();
    press("undo");
    settle();
    EXPECT_EQ(gm->winnable(), true);
    tap(deckTop());
    settle();
    EXPECT_EQ(banner(), GameManager::kNoWayToWin) << "after a winnable position, a fall shows it";
}

TEST_F(WinnabilityTest, ADealLostFromTheStartSaysSoAndItsNewGameCountsALoss) {
    startDealt(StackedDeal{}); // twos and no Jacks: lost from the start
    settle();
    EXPECT_EQ(gm->winnable(), false);
    EXPECT_EQ(banner(), GameManager::kDealCannotBeWon);
    EXPECT_FALSE(undoOffered()) << "no move to take back";
    tap(deckTop());
    settle();
    EXPECT_EQ(banner(), GameManager::kDealCannotBeWon);
    EXPECT_TRUE(undoOffered());

    int game = gm->mGameCount;
    press("lost-newgame");
    EXPECT_EQ(banner(), "");
    EXPECT_FALSE(gm->mNewGameDialog->isShowing) << "no further question";
    advance(1.0);
    EXPECT_EQ(gm->mGameCount, game + 1);
    Figures f = Statistics(engine.settings(), Statistics::kindOf(1, false)).figures();
    EXPECT_EQ(f.gamesPlayed, 1);
    EXPECT_EQ(f.gamesWon, 0);
    EXPECT_EQ(f.currentStreak, 0);
}

TEST_F(WinnabilityTest, RedoWaitsForTheBannerWhereTheBannerLiesOverIt) {
    // A phone's redo stands above undo, where the banner lies; in landscape it does not.
    for (engine::Screen screen : {engine::Screen{1080, 1920}, engine::Screen{1280, 720}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        startDealt(StackedDeal{}, screen); // lost from the start
        tap(deckTop());
        settle();
        press("undo");
        settle();
        ASSERT_EQ(banner(), GameManager::kDealCannotBeWon);
        ASSERT_FALSE(gm->mModel.redoable.empty());
        engine::Rect plate = engine.screenRect(gm->mLostBanner);
        engine::Rect redo = engine.screenRect(gm->mRedoBtn);
        bool under = plate.x < redo.x + redo.w && redo.x < plate.x + plate.w &&
                     plate.y < redo.y + redo.h && redo.y < plate.y + plate.h;
        EXPECT_EQ(under, screen.height > screen.width);
        EXPECT_EQ(gm->mRedoBtn->activeInHierarchy(), !under);
        press("lost-close");
        frame();
        EXPECT_TRUE(gm->mRedoBtn->activeInHierarchy()) << "back once the banner goes";
    }
}

TEST_F(WinnabilityTest, ATapBesideTheLostBannerReachesTheCardThere) {
    // A phone, a tall phone, a tablet and landscape each put the banner elsewhere.
    for (engine::Screen screen :
         {engine::Screen::ofSize(1080, 1920), engine::Screen::ofSize(540, 1200),
          engine::Screen::ofSize(768, 1024), engine::Screen::ofSize(1280, 720)}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        startDealt(StackedDeal{}, screen); // lost from the start
        settle();
        ASSERT_EQ(banner(), GameManager::kDealCannotBeWon);
        engine::Rect plate = engine.screenRect(gm->mLostBanner);
        auto onTheBanner = [&](engine::Node* hit) {
            for (engine::Node* n = hit; n; n = n->parent())
                if (n == gm->mLostBanner) return true;
            return false;
        };
        // Each free card's point nearest the banner, and the deck's, take their own tap
        // when they lie outside the plate (on a phone the bottom row ends 12 pixels
        // above it).
        int reached = 0;
        std::vector<engine::Node*> cards{deckTop()};
        for (int column = 0; column < 7; ++column)
            cards.push_back(card(7, column));
        for (engine::Node* n : cards) {
            engine::Rect r = engine.screenRect(n);
            // (Within the card's middle half across: its neighbours overlap its edges.)
            float x = std::clamp(plate.x + plate.w / 2, r.x + r.w / 4, r.x + 3 * r.w / 4);
            float y = std::clamp(plate.y + plate.h / 2, r.y + 1, r.y + r.h - 1);
            if (plate.contains(x, y)) continue;
            EXPECT_EQ(engine.hitTest(x, y), n) << x << "," << y;
            ++reached;
        }
        EXPECT_GT(reached, 0);
        // Just outside each of the plate's edges the banner takes nothing.
        float midX = plate.x + plate.w / 2, midY = plate.y + plate.h / 2;
        for (auto [x, y] : {std::pair{plate.x - 2, midY},
                            {plate.x + plate.w + 2, midY},
                            {midX, plate.y - 2},
                            {midX, plate.y + plate.h + 2}})
            EXPECT_FALSE(onTheBanner(engine.hitTest(x, y))) << x << "," << y;
        EXPECT_TRUE(onTheBanner(engine.hitTest(midX, midY)));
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
