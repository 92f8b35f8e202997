// End to end: the table's state says whether the game can still be won, a move that
// loses it is told in the toast, and an undo wins it back.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

namespace {

const char* const kNoWay = "No way to win from here \u2014 undo or start a new game";

TEST(EndToEnd, AMoveLosesTheGameAndAnUndoWinsItBack) {
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                          "--use-ads", "0", "--config-dir", dir.path.string()});
    EXPECT_TRUE(game.ask("state")["winnable"].isNull()) << "during the deal";
    game.send("wait 6");
    EXPECT_TRUE(game.ask("state")["winnable"].asBool());

    game.send("tap pyramid 7 0");
    EXPECT_TRUE(game.ask("state")["winnable"].isNull()) << "while the pair leaves";
    game.send("wait 1");
    EXPECT_TRUE(game.ask("state")["winnable"].asBool());

    auto loseByTheDeck = [&] {
        game.send("tap deck"); // its five takes the 8 that the bottom row's 5 needs
        game.send("wait 1");
        Json s = game.ask("state");
        EXPECT_FALSE(s["winnable"].asBool());
        EXPECT_FALSE(s["winnable"].isNull());
        EXPECT_EQ(s["toast"]["text"].asString(), kNoWay);
        game.send("wait 3");
        EXPECT_EQ(game.ask("state")["toast"]["text"].asString(), "") << "faded out";
    };
    loseByTheDeck();
    game.send("press undo");
    game.send("wait 1");
    EXPECT_TRUE(game.ask("state")["winnable"].asBool()) << "undone";
    loseByTheDeck();
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
