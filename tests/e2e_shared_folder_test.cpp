// End-to-end: runs of `pyramid --headless` sharing one settings folder at once, writes
// that fail under a file size limit, and what a killed run leaves behind.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The temporary files of writes in a folder (".settings-XXXXXX", ".game-XXXXXX").
std::vector<std::string> writesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        if (std::string name = e.path().filename().string(); name[0] == '.') names.push_back(name);
    return names;
}

std::vector<std::string> tableArgs(const TempDir& dir, const std::string& seed) {
    return {"--scene",      "GameScene",
            "--deck",       dir.file("deck", kWinnableDeck),
            "--config-dir", dir.path.string(),
            "--use-ads",    "0",
            "--seed",       seed};
}

std::string tap(std::pair<int, int> at) {
    return "tap pyramid " + std::to_string(at.first) + " " + std::to_string(at.second);
}

} // namespace

TEST(EndToEnd, TwoGamesInOneFolderCountBothAndLoseNoKeptGameSilently) {
    TempDir dir;
    std::string firstErrors = (dir.path / "first.err").string();
    std::string secondErrors = (dir.path / "second.err").string();
    HeadlessProcess first(tableArgs(dir, "1"), firstErrors);
    first.ask("wait 5"); // its table is open: it holds the kept game
    HeadlessProcess second(tableArgs(dir, "2"), secondErrors);
    second.ask("wait 5");
    // Both win the deal, move for move at the same time, then make a move in a new game.
    for (auto at : kWinningTaps)
        for (HeadlessProcess* game : {&first, &second}) {
            ASSERT_TRUE(game->ask(tap(at))["ok"].asBool()) << tap(at);
            game->ask("wait 1");
        }
    Json firstNewGame;
    for (HeadlessProcess* game : {&first, &second}) {
        game->ask("wait 3");
        EXPECT_EQ(game->ask("state")["rowsCleared"].asInt(), 7);
        ASSERT_TRUE(game->ask("press win-ok")["ok"].asBool());
        game->ask("wait 6");
        ASSERT_TRUE(game->ask("tap deck")["ok"].asBool());
        game->ask("wait 1");
        if (game == &first) firstNewGame = game->ask("state");
    }
    ASSERT_EQ(firstNewGame["moves"].asInt(), 1);
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(second.finish(), 0);

    Json stats = HeadlessProcess({"--scene", "StatsScene", "--config-dir", dir.path.string()})
                     .ask("state")["stats"];
    EXPECT_EQ(stats["gamesPlayed"].asInt(), 4) << "two games each";
    EXPECT_EQ(stats["gamesWon"].asInt(), 2);
    EXPECT_EQ(readAll(firstErrors), "");
    std::string told = readAll(secondErrors);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find("another pyramid is playing the saved game"), std::string::npos) << told;
    // The game kept is the first one's, whole.
    HeadlessProcess next({"--scene", "GameScene", "--config-dir", dir.path.string()});
    Json resumed = next.ask("state");
    EXPECT_FALSE(resumed["dealing"].asBool()) << "resumed, not dealt";
    EXPECT_EQ(resumed["deal"].asInt(), firstNewGame["deal"].asInt());
    EXPECT_EQ(resumed["moves"].asInt(), 1);
    EXPECT_EQ(resumed["deck"].size(), firstNewGame["deck"].size());
}

TEST(EndToEnd, ASaveOverTheFileSizeLimitFailsWithOneWarningAndKeepsTheOldGame) {
    TempDir dir;
    std::vector<std::string> args = tableArgs(dir, "1");
    args.insert(args.begin(), "--headless");
    RunResult kept = runPyramid(args, "wait 5\n" + tap(kWinningTaps[0]) + "\nwait 1\nquit\n");
    ASSERT_EQ(kept.status, 0) << kept.err;
    std::string before = readAll(dir.path / "game");
    ASSERT_GT(before.size(), 200u);

    // Two moves and the quit each try to save the resumed game, which no longer fits.
    RunResult limited = runPyramid(args,
                                   "wait 1\n" + tap(kWinningTaps[1]) + "\nwait 1\n" +
                                       tap(kWinningTaps[2]) + "\nwait 1\nstate\nquit\n",
                                   200);
    EXPECT_EQ(limited.status, 0) << "ended by itself, not by a signal";
    EXPECT_EQ(std::count(limited.err.begin(), limited.err.end(), '\n'), 1) << limited.err;
    EXPECT_NE(limited.err.find("the game cannot be saved"), std::string::npos) << limited.err;
    EXPECT_NE(limited.err.find("File too large"), std::string::npos) << limited.err;
    EXPECT_NE(limited.out.find("\"moves\":3"), std::string::npos) << "played on unsaved";
    EXPECT_EQ(readAll(dir.path / "game"), before) << "the old game whole";
    EXPECT_EQ(writesIn(dir.path), std::vector<std::string>{}) << "no temporary file left";
}

TEST(EndToEnd, WritesLeftByAKilledRunAreRemovedAtTheNextStart) {
    TempDir dir;
    std::vector<std::string> args = tableArgs(dir, "1");
    HeadlessProcess killed(args);
    killed.ask("wait 5");
    killed.ask(tap(kWinningTaps[0]));
    killed.ask("wait 1");
    killed.kill();
    // What a run killed halfway through its writes leaves beside the files.
    dir.file(".game-k1LLed", "pyramid saved game 1\ndeal none\n");
    dir.file(".settings-Xy9z0Q", "# pyramid settings\nlaunc");

    HeadlessProcess next(args);
    Json state = next.ask("state");
    EXPECT_EQ(state["moves"].asInt(), 1) << "the kept game itself stays";
    EXPECT_EQ(writesIn(dir.path), std::vector<std::string>{});
    EXPECT_EQ(next.finish(), 0);
}
