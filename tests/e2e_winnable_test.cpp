// End to end: the table's state says whether the game can still be won, a move that
// loses it shows the lost banner until an undo wins it back or the player plays on.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>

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

/// The winnable deal with a Queen at the apex in place of its King: no Ace lies in the
/// deck, and the rest of the pyramid covers the apex, so the deal is lost from the start.
std::string lostDeck() {
    std::string deck = kWinnableDeck;
    deck.replace(deck.find("H13"), 3, "H12");
    return deck;
}

TEST(EndToEnd, EachRuleSetJudgesTheDealAndAClassicDealLostFromTheStartCountsAsAClassicLoss) {
    struct Case {
        const char* rules;
        bool lostDeal;
        bool winnable;
    };
    const Case cases[] = {
        {"easy", false, true},
        {"classic", false, true},
        {"easy", true, false},
        {"classic", true, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string deck = dir.file("deck", c.lostDeal ? lostDeck() : kWinnableDeck);
        HeadlessProcess game({"--scene", "GameScene", "--rules", c.rules, "--deck", deck,
                              "--use-ads", "0", "--config-dir", dir.path.string()});
        game.send("wait 6");
        Json s = game.ask("state");
        EXPECT_EQ(s["winnable"].asBool(), c.winnable) << c.rules << ", lost deal " << c.lostDeal;
        EXPECT_FALSE(s["winnable"].isNull());
        EXPECT_EQ(s["lost"].asBool(), !c.winnable) << c.rules << ", lost deal " << c.lostDeal;
        EXPECT_EQ(game.finish(), 0);
    }

    // Given up from its banner, the classic deal counts in the classic record alone.
    TempDir dir;
    std::vector<std::string> args{"--rules", "classic",      "--use-ads",
                                  "0",       "--config-dir", dir.path.string()};
    auto run = [&](std::vector<std::string> more) {
        more.insert(more.end(), args.begin(), args.end());
        return HeadlessProcess(more);
    };
    {
        HeadlessProcess game =
            run({"--scene", "GameScene", "--deck", dir.file("deck", lostDeck())});
        game.send("wait 6");
        ASSERT_TRUE(game.ask("state")["lost"].asBool());
        ASSERT_TRUE(game.ask("press lost-newgame")["ok"].asBool());
        game.send("wait 2");
        std::vector<std::string> stored = game.ask("state")["settings"].keys();
        auto kept = [&](const char* key) {
            return std::find(stored.begin(), stored.end(), key) != stored.end();
        };
        EXPECT_TRUE(kept("stats.classic-1deck.played"));
        EXPECT_FALSE(kept("stats.1deck.played")) << "the easy record is untouched";
        EXPECT_EQ(game.finish(), 0);
    }
    HeadlessProcess stats = run({"--scene", "StatsScene"});
    Json shown = stats.ask("state")["stats"];
    EXPECT_EQ(shown["kind"].asString(), "classic-1deck");
    EXPECT_EQ(shown["gamesPlayed"].asInt(), 1);
    EXPECT_EQ(shown["byKind.1deck.gamesPlayed"].asInt(), 0);
    EXPECT_EQ(stats.finish(), 0);
}

} // namespace
