// End-to-end: the statistics screen after a scripted series of games over several runs
// on one settings folder: won, given up, not begun, resumed and won.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// "Time: 01:05" → 65.
int secondsOf(const std::string& time) {
    auto colon = time.rfind(':');
    return std::stoi(time.substr(6, colon - 6)) * 60 + std::stoi(time.substr(colon + 1));
}

/// Plays every winning tap whose card is still there, then waits for the win dialog.
Json winFromHere(HeadlessProcess& game) {
    for (auto [row, column] : kWinningTaps) {
        std::string tap = "tap pyramid " + std::to_string(row) + " " + std::to_string(column);
        if (game.ask(tap)["ok"].asBool()) game.ask("wait 1");
    }
    game.ask("wait 3");
    return game.ask("state");
}

} // namespace

TEST(EndToEnd, StatisticsOfASeriesOfGamesAreThoseCountedByHand) {
    TempDir dir;
    dir.file("settings", "launches=41\nsound=0\n");
    std::vector<std::string> table = {
        "--scene",   "GameScene", "--deck",       dir.file("deck", kWinnableDeck),
        "--decks",   "1",         "--config-dir", dir.path.string(),
        "--use-ads", "0"};
    int firstWinScore = 0, firstWinTime = 0, firstWinMoves = 0;
    {
        HeadlessProcess run(table);
        run.ask("wait 4.8");
        Json won = winFromHere(run);
        ASSERT_EQ(won["rowsCleared"].asInt(), 7);
        EXPECT_EQ(won["winDialog"]["best"].asString(), "") << "a first win beats nothing";
        firstWinScore = won["score"].asInt();
        firstWinTime = secondsOf(won["winDialog"]["time"].asString());
        firstWinMoves = won["moves"].asInt();
        // The next game: one move, then given up for a new game, which is not begun.
        for (auto command : {"press win-ok", "wait 6", "tap deck", "wait 1", "press newgame",
                             "wait 0.4", "press newgame-yes", "wait 6"})
            run.ask(command);
        EXPECT_EQ(run.finish(), 0);
    }
    {
        HeadlessProcess run(table); // the stacked deal again: one move, then the app ends
        for (auto command : {"wait 4.8", "tap pyramid 7 0", "wait 2"})
            run.ask(command);
        EXPECT_EQ(run.finish(), 0);
    }
    Json secondWin;
    {
        HeadlessProcess run(table); // resumes that game and wins it
        secondWin = winFromHere(run);
        ASSERT_EQ(secondWin["rowsCleared"].asInt(), 7);
        EXPECT_EQ(run.finish(), 0);
    }
    int secondWinTime = secondsOf(secondWin["winDialog"]["time"].asString());
    HeadlessProcess stats(
        {"--scene", "StatsScene", "--config-dir", dir.path.string(), "--use-ads", "0"});
    Json s = stats.ask("state")["stats"];
    EXPECT_EQ(s["kind"].asString(), "1deck");
    EXPECT_EQ(s["gamesPlayed"].asInt(), 3);
    EXPECT_EQ(s["gamesWon"].asInt(), 2);
    EXPECT_NEAR(s["winRate"].asNumber(), 2.0 / 3, 1e-6);
    EXPECT_EQ(s["currentStreak"].asInt(), 1);
    EXPECT_EQ(s["longestStreak"].asInt(), 1);
    EXPECT_EQ(s["bestScore"].asInt(), std::max(firstWinScore, secondWin["score"].asInt()));
    EXPECT_EQ(s["fastestWin"].asInt(), std::min(firstWinTime, secondWinTime));
    EXPECT_EQ(s["fewestMoves"].asInt(), std::min(firstWinMoves, secondWin["moves"].asInt()));
    // The given-up game ran its clock from its move to the new game, about a second.
    EXPECT_NEAR(s["totalTime"].asInt(), firstWinTime + secondWinTime + 1, 1);
    EXPECT_EQ(s["byKind"]["3decks"]["gamesPlayed"].asInt(), 0);

    Json settings = stats.ask("state")["settings"];
    for (auto command : {"press stats-reset", "wait 0.4", "press stats-reset-yes", "wait 0.4"})
        EXPECT_TRUE(stats.ask(command)["ok"].asBool()) << command;
    Json cleared = stats.ask("state");
    EXPECT_EQ(cleared["stats"]["gamesPlayed"].asInt(), 0);
    EXPECT_EQ(cleared["stats"]["totalTime"].asInt(), 0);
    EXPECT_EQ(cleared["settings"]["launches"].asInt(), 41) << "a reset clears nothing else";
    EXPECT_EQ(cleared["settings"]["sound"].asInt(), 0);
    for (auto& key : cleared["settings"].keys())
        EXPECT_NE(key.rfind("stats.", 0), 0u) << key;
    EXPECT_GT(settings.keys().size(), cleared["settings"].keys().size());
    stats.ask("back");
    stats.ask("wait 0.2");
    EXPECT_EQ(stats.ask("state")["scene"].asString(), "TitleScene");
}
