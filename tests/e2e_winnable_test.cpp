// End to end: the table's state says whether the game can still be won, a move that
// loses it shows the lost banner until an undo wins it back or the player plays on.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

namespace {

TEST(EndToEnd, AMoveLosesTheGameAndAnUndoWinsItBack) {
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                          "--use-ads", "0", "--config-dir", dir.path.string()});
    EXPECT_TRUE(game.ask("state")["winnable"].isNull()) << "during the deal";
    game.send("wait 6");
    EXPECT_TRUE(game.ask("state")["winnable"].asBool());
    EXPECT_FALSE(game.ask("state")["lost"].asBool());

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
        EXPECT_TRUE(s["lost"].asBool());
        game.send("wait 3");
        EXPECT_TRUE(game.ask("state")["lost"].asBool()) << "the banner stays";
    };
    loseByTheDeck();
    game.send("press lost-undo");
    game.send("wait 1");
    Json undone = game.ask("state");
    EXPECT_TRUE(undone["winnable"].asBool()) << "undone";
    EXPECT_FALSE(undone["lost"].asBool());
    loseByTheDeck();
    game.send("press lost-close");
    EXPECT_FALSE(game.ask("state")["lost"].asBool());
    game.send("tap deck"); // still lost: played on without the banner
    game.send("wait 1");
    EXPECT_FALSE(game.ask("state")["lost"].asBool());
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
