// End-to-end: the game kept across runs of `pyramid --headless` on one settings folder,
// killed at any moment.

#include "headless_process.h"
#include "table_state_check.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// Finds a card by its "col" value, not by its place in the row's list, since taken cards leave
// gaps and an undo can change the order. Rows count from 1 as in the tap commands, so row 7 is
// element 6. An empty name means that the card is gone, or that the row itself is null.
std::string nameAt(const Json& state, int row, int column) {
    const Json& cards = state["pyramid"][static_cast<std::size_t>(row - 1)];
    for (std::size_t i = 0; !cards.isNull() && i < cards.size(); ++i)
        if (cards[i]["col"].asInt() == column) return cards[i]["name"].asString();
    return "";
}

/// The winning taps, fast and slow, with an undo and a hint now and then.
std::string hurriedWin(std::mt19937& gen) {
    std::ostringstream script;
    script << "wait 4.8\n";
    for (auto [row, column] : kWinningTaps) {
        script << "tap pyramid " << row << " " << column << "\n";
        // At 0.05 s a tap comes hard on the previous one, at 1 s the move has had time to end.
        script << "wait " << std::uniform_real_distribution<>(0.05, 1.0)(gen) << "\n";
        // About one move in five is taken back and made again. The second tap is needed because
        // the taps that follow count on this card being gone.
        if (gen() % 5 == 0)
            script << "press undo\nwait 0.5\ntap pyramid " << row << " " << column << "\nwait 1\n";
        if (gen() % 7 == 0) script << "press hint\nwait 0.3\n";
    }
    return script.str();
}

} // namespace

// Each round plays with one process, kills it, and starts a second with the same options on the
// same folder. Whether that one resumes or deals afresh, the deck is the same, so the winning taps
// still left must clear the pyramid.
TEST(EndToEnd, AGameKilledAtAnyMomentResumesWholeAndPlaysOnToTheWin) {
    // The fixed seed repeats the scripts, the values of k and the pauses. Where a kill really
    // lands still depends on the machine.
    std::mt19937 gen(2026);
    int resumed = 0;
    // PYRAMID_KILL_ROUNDS=300 for a longer run.
    const char* asked = std::getenv("PYRAMID_KILL_ROUNDS");
    // Text that is no number gives 0 rounds, and then the last check fails, as 0 is not greater
    // than 0.
    const int rounds = asked ? std::atoi(asked) : 40;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        std::vector<std::string> args = {
            "--scene",      "GameScene",       "--deck",    dir.file("deck", kWinnableDeck),
            "--config-dir", dir.path.string(), "--use-ads", "0"};
        {
            HeadlessProcess game(args);
            std::string script = hurriedWin(gen);
            // Sends the whole script without reading answers, so the game is still working through
            // it when the kill comes.
            game.sendOnly(script);
            // Killed while it plays the commands after the k-th, at any moment of them.
            long lines = std::count(script.begin(), script.end(), '\n');
            // Reads k answers, at most one fewer than there are commands: with 60 lines k runs
            // from 0 to 59, so the last answer is never waited for.
            for (long k = std::uniform_int_distribution<long>(0, lines - 1)(gen); k > 0; --k)
                game.answer();
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<>(0, 2000)(gen)));
            game.kill();
        }
        HeadlessProcess next(args);
        Json start = next.ask("state");
        // A new game is still dealing when first asked, while a resumed one has its table laid
        // already.
        bool wasResumed = !start["dealing"].asBool();
        resumed += wasResumed;
        next.ask("wait 5");
        Json s = next.ask("state");
        EXPECT_EQ(faultsOf(s, kWinnableDeck), "");
        // Play on: every winning tap whose card is still there.
        for (auto [row, column] : kWinningTaps) {
            // Asked anew before each tap, because cards may have gone before the kill or during
            // this loop, and a tap on a missing card would fail the assertion.
            Json now = next.ask("state");
            if (nameAt(now, row, column).empty()) continue;
            ASSERT_TRUE(
                next.ask("tap pyramid " + std::to_string(row) + " " + std::to_string(column))["ok"]
                    .asBool());
            next.ask("wait 1");
        }
        Json end = next.ask("state");
        EXPECT_EQ(end["rowsCleared"].asInt(), 7) << (wasResumed ? "resumed" : "dealt afresh");
        next.ask("wait 3");
        EXPECT_EQ(next.finish(), 0);
        EXPECT_FALSE(std::filesystem::exists(dir.path / "game")) << "a won game is over";
    }
    // With 40 rounds at least 11 must have resumed. Rounds that only dealt afresh would pass every
    // check above without testing a saved game.
    EXPECT_GT(resumed, rounds / 4) << "the kills came too early or too late to test resuming";
    std::printf("%d kills, %d resumed games\n", rounds, resumed);
}

TEST(EndToEnd, ASecondRunResumesUnlessAskedAfreshAndABadSaveIsSetAside) {
    TempDir dir;
    std::vector<std::string> args = {
        "--scene",      "GameScene",       "--deck",    dir.file("deck", kWinnableDeck),
        "--config-dir", dir.path.string(), "--use-ads", "0"};
    std::string played;
    {
        HeadlessProcess game(args);
        // The deck's card takes the pyramid's 8 and loses the game: the state is read once
        // the toast that says so has faded.
        for (auto command :
             {"wait 4.8", "tap pyramid 7 0", "wait 1", "tap deck", "wait 1", "wait 3"})
            game.ask(command);
        played = game.send("state");
        EXPECT_EQ(game.finish(), 0);
    }
    // Relies on "score" being printed before "sounds". Without "score" in the text, substr throws.
    auto tableOf = [](const std::string& state) { // all but the clock and the sounds
        return state.substr(state.find("\"score\""),
                            state.find("\"sounds\"") - state.find("\"score\""));
    };
    {
        HeadlessProcess again(args);
        std::string resumed = again.send("state");
        std::string was = tableOf(played), is = tableOf(resumed);
        // The four-iterator form stops at the end of the shorter text. A difference at 200 prints
        // characters 120 to 279, one at 30 prints from the start.
        auto at = std::mismatch(was.begin(), was.end(), is.begin(), is.end()).first - was.begin();
        EXPECT_EQ(is, was) << "first difference at " << was.substr(at > 80 ? at - 80 : 0, 160);
        EXPECT_EQ(again.finish(), 0);
    }
    {
        std::vector<std::string> fresh = args;
        fresh.push_back("--fresh");
        HeadlessProcess anew(fresh);
        EXPECT_TRUE(anew.ask("state")["dealing"].asBool());
    }
    {
        std::vector<std::string> other = args;
        // Element 3 is the deck's path, so the order of args matters. Only the first card differs
        // from the saved game's deck.
        other[3] = dir.file("other", std::string(kWinnableDeck).replace(0, 2, "C5"));
        HeadlessProcess another(other);
        EXPECT_TRUE(another.ask("state")["dealing"].asBool()) << "another deal asked for";
    }
    std::string settings = dir.file("settings", "sound=0\nlaunches=7\n");
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // run starts.
    std::ofstream(dir.path / "game", std::ios::trunc) << "pyramid saved game 1\ngarbage\n";
    RunResult bad = runPyramid(
        {"--headless", "--scene", "GameScene", "--config-dir", dir.path.string(), "--use-ads", "0"},
        "state\n");
    EXPECT_EQ(bad.status, 0);
    EXPECT_NE(bad.err.find("set aside"), std::string::npos) << bad.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "game.bad"));
    EXPECT_TRUE(Json::parse(bad.out)["dealing"].asBool());
    std::ifstream in(settings);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "sound=0\nlaunches=7\n") << "the settings are not the saved game's";
}

TEST(EndToEnd, AGameInAReadOnlyFolderPlaysOnUnsaved) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    // The folder can be listed and entered, but no file can be created in it.
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    RunResult run = runPyramid({"--headless", "--scene", "GameScene", "--deck",
                                std::string(PYRAMID_FIXTURES) + "/fast-input/R-win.deck",
                                "--config-dir", dir.path.string(), "--use-ads", "0"},
                               "wait 5\ntap pyramid 7 0\nwait 2\nstate\n");
    // Restored before the checks, so the folder is writable again when dir goes out of scope.
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("cannot be saved"), std::string::npos) << run.err;
}
