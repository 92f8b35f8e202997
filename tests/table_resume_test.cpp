// The game kept across runs: what is written after a move, the same table set up again
// from it, and every kind of bad file set aside for a new game.

#include "model/game.h"
#include "table_fixture.h"
#include "winnable_deal.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using engine::Node;

namespace {

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A deal with a pair in the bottom row, a King beside it, a deck pair and the row
/// above that the pair and King clear the way to.
StackedDeal playableDeal() {
    return StackedDeal()
        .at(7, 0, "H4")
        .at(7, 1, "C9")
        .at(7, 2, "S13")
        .at(6, 0, "D12")
        .deckTop({"H1", "S5", "D8"});
}

} // namespace

class ResumeTest : public TableTest {
  public:
    std::filesystem::path savedFile() const { return tableSettingsFolder() / "game"; }

    /// Plays a pair, a King, a deck pair with the pyramid, a deck turn, all at rest.
    void playSomeMoves() {
        tapWhenReady(card(7, 0)); // H4 + C9
        tapWhenReady(card(7, 2)); // the King
        tapWhenReady(card(6, 0)); // D12 + the deck's H1
        untilSelectable();
        tap(deckTop()); // S5 goes to the discard pile
        untilRest();
    }
    void untilRest() {
        for (int i = 0; i < 600 && !gm->mBusy.atRest(); ++i)
            frame();
        frame();
    }
    /// The table by card names: the rows in the order the table looks for partners in
    /// them, or by column.
    std::string layout(bool byColumn = false) const {
        std::ostringstream out;
        for (int row = 1; row <= gm->mRowsLaid; ++row) {
            std::vector<Node*> cards = rowNodes(row);
            if (byColumn)
                std::sort(cards.begin(), cards.end(), [](Node* a, Node* b) {
                    return rec(a)->mColumnIndex < rec(b)->mColumnIndex;
                });
            for (Node* n : cards)
                out << row << "/" << rec(n)->mColumnIndex << "=" << n->name()
                    << (faceUp(n) ? "" : "(down)") << " ";
        }
        out << "| deck";
        for (Node* n : deckNodes())
            out << " " << n->name();
        out << (deckTop() && faceUp(deckTop()) ? " (top up)" : "") << " | discard";
        for (Node* n : discardNodes())
            out << " " << n->name();
        out << " | " << gm->mShown.score << " " << gm->mShown.moves << " " << gm->mShown.rowsCleared
            << " " << gm->mModel.history.size();
        return out.str();
    }
    /// The table scene opened again on the same settings folder, as the next run does.
    void reopenTable() {
        engine.scenes().loadNow("GameScene");
        gm = engine.scenes().find("Canvas/Table")->getComponent<GameManager>();
    }
};

TEST_F(ResumeTest, TheTableComesBackAsItWasLeftAndUndoesToItsOpening) {
    startDealt(playableDeal());
    std::string opening = layout(true);
    ASSERT_FALSE(std::filesystem::exists(savedFile())) << "nothing is kept before a move";
    playSomeMoves();
    // Through the deck (its 8 pairs with the 5 on the discard pile), a re-deal, and a
    // few cards of the next pass.
    for (int guard = 0; deckTop() && guard < 100; ++guard) {
        untilSelectable();
        if (gm->mMatchButton->activeSelf())
            press("match");
        else
            tap(deckTop());
    }
    ASSERT_EQ(deckTop(), nullptr);
    untilRest();
    press("reload");
    untilRest();
    for (int i = 0; i < 3; ++i) {
        untilSelectable();
        tap(deckTop());
    }
    untilRest();
    ASSERT_TRUE(std::filesystem::exists(savedFile()));
    EXPECT_LT(std::filesystem::file_size(savedFile()), 4096u);
    std::string left = layout();
    int bonus = gm->mShown.bonus;
    double clock = now() - gm->mStartTime;

    reopenTable();
    EXPECT_FALSE(gm->mDealing) << "no deal: the game is there at once";
    EXPECT_EQ(layout(), left);
    EXPECT_EQ(gm->mShown.bonus, bonus);
    EXPECT_TRUE(gm->mTimerOn);
    // The clock as it read at the last move, kept with it.
    EXPECT_LE(now() - gm->mStartTime, clock + 1e-6);
    EXPECT_GE(now() - gm->mStartTime, clock - 0.5);
    EXPECT_EQ(liveCards(), 52);
    for (int row = 1; row <= 7; ++row)
        for (Node* n : rowNodes(row))
            expectNear(n->localPosition(), gm->slotOf(row, rec(n)->mColumnIndex));

    while (!gm->mModel.history.empty()) {
        press("undo");
        untilRest();
    }
    std::string back = layout(true);
    EXPECT_EQ(back.substr(0, back.rfind('|')), opening.substr(0, opening.rfind('|')));
    EXPECT_EQ(gm->mShown.score, 0);
}

TEST_F(ResumeTest, ALostGameComesBackWithItsBannerInRowsTheSolverCannotRead) {
    // Twos and no Jacks: lost from the start. The deck's Jack takes a two, and is undone.
    startDealt(StackedDeal{}.deckTop({"C11"}));
    auto bannerShown = [&] { return gm->mLostBanner->activeInHierarchy(); };
    tap(deckTop());
    untilRest();
    press("lost-undo");
    untilRest();
    ASSERT_TRUE(bannerShown());
    // Undos can leave a row's list out of the columns' order: two equal cards in an order
    // the solver does not read.
    std::string kept;
    {
        std::ifstream in(savedFile());
        std::ostringstream text;
        text << in.rdbuf();
        kept = text.str();
    }
    const std::string bottomRow = " / 45 46 47 48 49 50 51\n";
    ASSERT_NE(kept.find(bottomRow), std::string::npos) << kept;
    kept.replace(kept.find(bottomRow), bottomRow.size(), " / 46 45 47 48 49 50 51\n");
    std::ofstream(savedFile()) << kept;

    reopenTable();
    untilRest();
    ASSERT_FALSE(positionOf(gm->mModel).has_value());
    EXPECT_EQ(gm->mModel.redoable.size(), 1u);
    EXPECT_TRUE(bannerShown()) << "judged where the undo came from";
    EXPECT_EQ(gm->mLostText->text, GameManager::kDealCannotBeWon);
}

TEST_F(ResumeTest, AnAbandonedOrWonGameLeavesNothing) {
    startDealt(playableDeal());
    playSomeMoves();
    ASSERT_TRUE(std::filesystem::exists(savedFile()));
    gm->createNewGame(); // as the new-game dialog's yes and the win's hand-over do
    EXPECT_FALSE(std::filesystem::exists(savedFile()));

    StackedDeal winnable;
    std::istringstream names(kWinnableDeck);
    for (auto& name : winnable.deck)
        names >> name;
    for (int row = 1; row <= 7; ++row)
        for (int column = 0; column < row; ++column)
            names >> winnable.pyramid[{row, column}];
    startDealt(winnable);
    for (auto [row, column] : kWinningTaps) {
        tapWhenReady(card(row, column));
        if (gm->mShown.rowsCleared < 7) untilRest();
        if (gm->mShown.rowsCleared < 7) {
            EXPECT_TRUE(std::filesystem::exists(savedFile()));
        }
    }
    EXPECT_EQ(gm->mShown.rowsCleared, 7);
    advance(3);
    EXPECT_FALSE(std::filesystem::exists(savedFile())) << "a won game is over";
}

TEST_F(ResumeTest, ADailyGameComesBackOnlyAsTheDealOfTheDay) {
    startDealt();
    model::Game daily = model::Game::dealt(model::Game::namesOfDeal(77, 1), 77u, "daily");
    daily.apply(daily.legalMoves().front());
    daily.countMove();
    for (bool theDays : {false, true}) {
        SCOPED_TRACE(theDays ? "the day's deal" : "a numbered deal kept as a daily one");
        if (theDays) Statistics::rememberDaily(engine.settings(), {2027, 1, 2}, 77u);
        std::filesystem::remove(tableSettingsFolder() / "game.bad");
        std::ofstream(savedFile(), std::ios::trunc) << daily.text();
        reopenTable();
        EXPECT_EQ(gm->mDealing, !theDays);
        EXPECT_EQ(std::filesystem::exists(tableSettingsFolder() / "game.bad"), !theDays);
        EXPECT_EQ(gm->mModel.kind == "daily", theDays);
    }
}

TEST_F(ResumeTest, ABadSavedGameIsSetAsideAndANewGameDealt) {
    startDealt(playableDeal());
    playSomeMoves();
    const std::string good = readText(savedFile());
    auto lineOf = [&](const std::string& key) {
        auto at = good.find("\n" + key) + 1;
        return good.substr(at, good.find('\n', at) - at);
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::string figures = lineOf("figures");
    // The first pair of the history: H4 and C9 of the bottom row.
    const std::string pair = "p" + std::to_string(24 + 21) + "p." + std::to_string(24 + 22) + "p";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"another version", replaced("saved game 2", "saved game 9")},
        {"binary", std::string("\x7f\x45\x4c\x46\x00\x01\xff", 7)},
        {"huge", good + std::string(10 << 20, ' ')},
        {"a card that does not exist", replaced("cards ", "cards X1")},
        {"a card twice", replaced(" / 48 49", " / 48 48 49")},
        {"a score that does not add up", replaced(figures, "figures 9999 100 4 0")},
        {"a pair that does not make 13", replaced(pair, "p45p.47p")},
        {"a move that is not legal", replaced("\nredo", " r\nredo")},
    };
    for (auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        {
            std::ofstream out(savedFile(), std::ios::binary | std::ios::trunc);
            out << text;
        }
        std::string why;
        EXPECT_FALSE(model::Game::parse(text, why)) << "read as a game";
        reopenTable();
        EXPECT_TRUE(gm->mDealing) << "a new deal";
        EXPECT_FALSE(std::filesystem::exists(savedFile()));
        EXPECT_EQ(readText(tableSettingsFolder() / "game.bad"), text);
        advance(kDealt);
        EXPECT_EQ(pyramidCount(), 28);
        EXPECT_EQ(deckNodes().size(), 24u);
    }
}
