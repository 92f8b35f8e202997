// End-to-end: on every screen shape, from 3:4 to 9:21 and in landscape, each card and
// control that `locate` finds lies wholly on the screen, on the table, in its dialogs,
// on the title, the help, the statistics and the options screen.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Shape {
    int width, height;
    std::string arg() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Shape kShapes[] = {{540, 960},  {540, 1200}, {500, 1100}, {450, 1050},
                         {768, 1024}, {1280, 720}, {1080, 1920}};

/// Every target is found and lies wholly within the screen.
void expectOnScreen(HeadlessProcess& game, const Shape& shape,
                    const std::vector<std::string>& targets) {
    for (const std::string& target : targets) {
        Json r = game.ask("locate " + target);
        ASSERT_TRUE(r["ok"].asBool()) << shape.arg() << " " << target;
        double x = r["x"].asNumber(), y = r["y"].asNumber();
        double w = r["w"].asNumber(), h = r["h"].asNumber();
        EXPECT_GE(x - w / 2, -0.5) << shape.arg() << " " << target;
        EXPECT_GE(y - h / 2, -0.5) << shape.arg() << " " << target;
        EXPECT_LE(x + w / 2, shape.width + 0.5) << shape.arg() << " " << target;
        EXPECT_LE(y + h / 2, shape.height + 0.5) << shape.arg() << " " << target;
    }
}

std::vector<std::string> tableTargets() {
    std::vector<std::string> targets = {"deck", "hint", "undo", "newgame", "sound"};
    for (int row = 1; row <= 7; ++row)
        for (int col = 0; col < row; ++col)
            targets.push_back("pyramid " + std::to_string(row) + " " + std::to_string(col));
    return targets;
}

/// The winnable deal with a Queen and an Ace on top of the deck, which no open card of
/// the pyramid pairs: a tap on the deck turns the Queen onto the discard pile, the next
/// offers the Ace to match with it.
std::string dealWithAQueenAndAnAceOnTheDeck() {
    std::string deck = kWinnableDeck;
    std::string pyramid = deck.substr(deck.find('\n'));
    std::string pile;
    for (int i = 0; i < 22; ++i)
        pile += "S5 ";
    return pile + "D1 S12" + pyramid;
}

TEST(EndToEndLayout, TheTableAndItsDialogsFitEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        TempDir dir;
        HeadlessProcess game({"--scene", "GameScene", "--deck",
                              dir.file("deck", dealWithAQueenAndAnAceOnTheDeck()), "--screen",
                              shape.arg(), "--config-dir", dir.path.string(), "--use-ads", "0"});
        game.ask("wait 5");
        expectOnScreen(game, shape, tableTargets());
        game.ask("tap deck");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"discard"});
        game.ask("tap deck");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"match", "skip"});
        game.ask("press skip");
        game.ask("wait 1");
        game.ask("press newgame");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"newgame-yes", "newgame-no", "newgame-replay"});
        game.ask("press newgame-no");
        game.ask("wait 1");
        game.ask("back");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"quit-yes", "quit-no"});
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEndLayout, TheDialogsChoicesStandApartAndEachTakesAFingerOnAPhone) {
    // A phone of 360 x 640 CSS pixels: a finger needs 44 of them each way.
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--screen", "360x640", "--config-dir",
                          dir.path.string(), "--use-ads", "0"});
    game.ask("wait 5");
    struct Dialog {
        const char* opens;
        std::vector<std::string> choices;
        const char* closes;
    };
    for (const Dialog& d :
         {Dialog{
              "press newgame", {"newgame-yes", "newgame-no", "newgame-replay"}, "press newgame-no"},
          Dialog{"back", {"quit-yes", "quit-no"}, "press quit-no"}}) {
        SCOPED_TRACE(d.opens);
        game.ask(d.opens);
        game.ask("wait 1");
        std::vector<Json> boxes;
        for (const std::string& choice : d.choices) {
            Json r = game.ask("locate " + choice);
            ASSERT_TRUE(r["ok"].asBool()) << choice;
            EXPECT_GE(r["w"].asNumber(), 44) << choice;
            EXPECT_GE(r["h"].asNumber(), 44) << choice;
            boxes.push_back(r);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Json &a = boxes[i], &b = boxes[j];
                bool apartX = std::abs(a["x"].asNumber() - b["x"].asNumber()) >=
                              (a["w"].asNumber() + b["w"].asNumber()) / 2;
                bool apartY = std::abs(a["y"].asNumber() - b["y"].asNumber()) >=
                              (a["h"].asNumber() + b["h"].asNumber()) / 2;
                EXPECT_TRUE(apartX || apartY) << d.choices[i] << " and " << d.choices[j];
            }
        game.ask(d.closes);
        game.ask("wait 1");
    }
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEndLayout, TheWinDialogFitsEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        TempDir dir;
        HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                              "--screen", shape.arg(), "--config-dir", dir.path.string(),
                              "--use-ads", "0"});
        game.ask("wait 4.8");
        for (auto [row, col] : kWinningTaps) {
            game.ask("tap pyramid " + std::to_string(row) + " " + std::to_string(col));
            game.ask("wait 1");
        }
        game.ask("wait 2");
        expectOnScreen(game, shape, {"win-ok"});
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEndLayout, TheTitleHelpStatisticsAndOptionsScreensFitEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        TempDir dir;
        HeadlessProcess title(
            {"--screen", shape.arg(), "--config-dir", dir.path.string(), "--use-ads", "0"});
        title.ask("wait 1");
        expectOnScreen(title, shape, {"decks", "winnable", "play", "help", "options", "quit"});
        EXPECT_EQ(title.finish(), 0);
        HeadlessProcess help({"--scene", "HelpScene", "--screen", shape.arg(), "--config-dir",
                              dir.path.string(), "--use-ads", "0"});
        help.ask("wait 1");
        expectOnScreen(help, shape, {"close"});
        EXPECT_EQ(help.finish(), 0);
        HeadlessProcess stats({"--scene", "StatsScene", "--screen", shape.arg(), "--config-dir",
                               dir.path.string(), "--use-ads", "0"});
        stats.ask("wait 1");
        expectOnScreen(stats, shape, {"close", "stats-reset"});
        EXPECT_EQ(stats.finish(), 0);
        HeadlessProcess options({"--scene", "OptionsScene", "--screen", shape.arg(), "--config-dir",
                                 dir.path.string(), "--use-ads", "0"});
        options.ask("wait 1");
        expectOnScreen(options, shape, {"close", "sound", "fast"});
        EXPECT_EQ(options.finish(), 0);
    }
}

} // namespace
