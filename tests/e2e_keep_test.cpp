// End-to-end: every move is kept from the moment it is made. Leaving for the title right
// after a move, a hand-over pressed with a hint or an undo behind it, a kill just after
// a move, and a long game: each comes back with every move, on a table that takes taps.

#include "headless_process.h"
#include "long_game.h"
#include "model/game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PYRAMID_FIXTURES) + "/model/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> args(const TempDir& dir, const std::string& deck) {
    return {"--scene",      "GameScene",       "--deck",    dir.file("deck", fixture(deck)),
            "--config-dir", dir.path.string(), "--use-ads", "0"};
}

} // namespace

TEST(EndToEnd, AHandOverTakesNoMoveAfterItAndTheGameComesBackWhole) {
    struct Case {
        const char* commands;
        const char* deck;
        const char* seed;
    };
    const Case cases[] = {
        {"Q1-hint-after-quit.cmds", nullptr, "1"},
        {"Q2-undo-after-quit.cmds", nullptr, "1"},
        {"Q3-quit-during-a-pair.cmds", "R-win.deck", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        TempDir dir;
        std::vector<std::string> a = {"--scene", "GameScene",    "--use-ads",
                                      "0",       "--config-dir", dir.path.string()};
        if (c.deck) a.insert(a.end(), {"--deck", dir.file("deck", fixture(c.deck))});
        if (c.seed) a.insert(a.end(), {"--seed", c.seed});
        HeadlessProcess game(a);
        std::istringstream commands(fixture(c.commands));
        Json end;
        for (std::string line; std::getline(commands, line);)
            if (!line.empty()) end = game.ask(line);
        EXPECT_EQ(end["scene"].asString(), "GameScene");
        EXPECT_TRUE(end["selectable"].asBool()) << "the table takes taps";
        EXPECT_EQ(end["score"].asInt(), 50) << "the pair is there";
        EXPECT_EQ(end["moves"].asInt(), 1) << "and nothing after the hand-over";
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEnd, AMoveIsKeptWhenThePlayerLeavesOrTheGameIsKilledRightAfterIt) {
    // Leaving for the title from 0 to 0.5 s after a pair, or a kill 0.2 s after it.
    for (double after : {0.0, 0.1, 0.2, 0.3, 0.4, 0.5}) {
        SCOPED_TRACE("left " + std::to_string(after) + " s after the pair");
        TempDir dir;
        {
            HeadlessProcess game(args(dir, "R-win.deck"));
            game.ask("wait 6");
            game.ask("tap pyramid 7 0");
            game.ask("back");
            game.ask("wait " + std::to_string(after));
            game.ask("press quit-yes");
            game.ask("wait 2");
            game.ask("press play");
            game.ask("wait 2");
            Json end = game.ask("state");
            EXPECT_EQ(end["score"].asInt(), 50);
            EXPECT_EQ(end["moves"].asInt(), 1);
            EXPECT_TRUE(end["selectable"].asBool());
            EXPECT_EQ(game.finish(), 0);
        }
    }
    // A kill 0.2 s after the pair, or before any frame has run after it: the command
    // that made the move keeps it.
    for (const char* after : {"wait 0.2", "state"}) {
        SCOPED_TRACE(std::string("killed after the pair and ") + after);
        TempDir dir;
        {
            HeadlessProcess game(args(dir, "R-win.deck"));
            game.ask("wait 6");
            game.ask("tap pyramid 7 0");
            game.ask(after);
            game.kill();
        }
        HeadlessProcess again(
            {"--scene", "GameScene", "--use-ads", "0", "--config-dir", dir.path.string()});
        Json end = again.ask("state");
        EXPECT_EQ(end["score"].asInt(), 50);
        EXPECT_EQ(end["moves"].asInt(), 1);
        EXPECT_EQ(again.finish(), 0);
    }
}

TEST(EndToEnd, ALongGameIsReadBackAndKeptAgain) {
    // The game of the long-history deal after 150 passes through the deck, each ended
    // by a re-deal: 3,750 moves, as the game writes it.
    std::istringstream names(fixture("long-history.deck"));
    std::vector<std::string> cards{std::istream_iterator<std::string>(names), {}};
    model::Game g = model::Game::dealt(cards);
    turnAndRedeal(g, 150);
    TempDir dir;
    dir.file("game", g.text());
    std::vector<std::string> again = {"--scene", "GameScene",    "--use-ads",
                                      "0",       "--config-dir", dir.path.string()};
    {
        HeadlessProcess game(again);
        EXPECT_EQ(game.ask("state")["moves"].asInt(), 3750);
        game.ask("tap deck");
        game.ask("wait 0.2");
        game.kill();
    }
    HeadlessProcess game(again);
    Json state = game.ask("state");
    EXPECT_EQ(state["moves"].asInt(), 3751);
    EXPECT_EQ(state["discard"].size(), 1u);
    EXPECT_EQ(game.finish(), 0);
}
