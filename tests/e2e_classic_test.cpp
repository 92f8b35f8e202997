// End to end: classic rules through the headless protocol, by its names: the state's
// rules, selection and re-deals, and a drag between two named targets.

#include "headless_process.h"

#include <gtest/gtest.h>

namespace {

/// The deck's top is a 4 and the bottom row's fifth card a 9; every other card a two.
std::string deckFile(const TempDir& dir) {
    std::string names;
    for (int i = 0; i < 23; ++i)
        names += "C2 ";
    names += "S4\n";
    for (int i = 0; i < 21; ++i)
        names += "C2 ";
    names += "\nC2 C2 C2 C2 D9 C2 C2\n";
    return dir.file("deck", names);
}

} // namespace

TEST(EndToEnd, AClassicTableIsPlayedByTapsAndByADragBetweenNamedTargets) {
    TempDir dir;
    dir.file("settings", "rules=1\nsound=0\n");
    HeadlessProcess game({"--scene", "GameScene", "--use-ads", "0", "--config-dir",
                          dir.path.string(), "--deck", deckFile(dir)});
    game.send("wait 6");
    Json start = game.ask("state");
    EXPECT_EQ(start["rules"].asString(), "classic");
    EXPECT_TRUE(start["selected"].isNull());
    EXPECT_EQ(start["redealsLeft"].asInt(), 2);
    EXPECT_TRUE(start["controls.draw"].asBool());
    EXPECT_TRUE(game.ask("locate draw")["ok"].asBool());

    game.send("tap deck");
    EXPECT_EQ(game.ask("state")["selected"].asString(), "deck");
    for (const char* bad :
         {"drag pyramid 7", "drag pyramid 7 4 nowhere", "drag deck", "drag pyramid 9 0 deck"})
        EXPECT_FALSE(game.ask(bad)["ok"].asBool()) << bad;

    game.send("tap deck"); // the selection cleared: the drag's own press selects the 9
    EXPECT_TRUE(game.ask("state")["selected"].isNull());
    EXPECT_TRUE(game.ask("drag pyramid 7 4 deck")["ok"].asBool());
    game.send("wait 3");
    Json paired = game.ask("state");
    EXPECT_EQ(paired["score"].asInt(), 50);
    EXPECT_EQ(paired["deck"].size(), 23u);
    EXPECT_EQ(paired["pyramid"][6].size(), 6u);
    EXPECT_TRUE(paired["selected"].isNull());
    game.finish();
}
