// End-to-end: fast hands. Each case is a list of commands found by playing the game
// quickly (taps during animations, undo right after a pair, reload while match/skip is
// offered, a hint into a new game), played on its stacked deal; afterwards the table is
// whole: every card of the deal once on the table or removed in a pair or as a King, the
// tops face up, and the table taking taps again.

#include "headless_process.h"
#include "table_state_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PYRAMID_FIXTURES) + "/fast-input/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

struct Repro {
    const char* commands;
    const char* deck;
    bool endsOnANewDeal = false;
    /// A further check on the answers of the commands and the final state.
    std::function<void(const Json& end)> check;
};

const std::string& answerTo(const std::vector<std::string>& commands,
                            const std::vector<std::string>& answers, const std::string& command,
                            int which = 1) {
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i] == command && --which == 0) return answers[i];
    throw std::runtime_error("no command " + command);
}

} // namespace

TEST(EndToEnd, FastHandsLeaveTheTableWhole) {
    const Repro repros[] = {
        {"F1", "F1", false, nullptr},
        {"F2a", "F2a", false, nullptr},
        {"F2b", "F2b", false, nullptr},
        {"F3", "F3", false, nullptr},
        {"F4", "F4", false,
         [](const Json& end) {
             // A tap after the win neither restarts the clock nor changes the result.
             EXPECT_EQ(end["rowsCleared"].asInt(), 7);
             EXPECT_FALSE(end["timerOn"].asBool());
             EXPECT_EQ(end["winDialog"]["time"].asString(), "Time: " + end["timer"].asString());
             EXPECT_NE(end["timer"].asString(), "00:00");
             EXPECT_EQ(end["moves"].asInt(), 16);
         }},
        {"F5a", "F5", false, nullptr},
        {"F5b", "F5", false, nullptr},
        {"F5c", "F5c", false, nullptr},
        {"F6", "F6", false, nullptr},
        {"F7", "F7", false, nullptr},
        {"R1-hint-newgame", "R-win", true, nullptr},
        {"R13-king-unlock", "R-d3", false, nullptr},
        {"R14-undo-later-pair", "R-win", false, nullptr},
    };
    for (const Repro& repro : repros) {
        SCOPED_TRACE(repro.commands);
        TempDir dir;
        std::string deck = fixture(std::string(repro.deck) + ".deck");
        HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", deck),
                              "--config-dir", dir.path.string(), "--use-ads", "0"});
        std::vector<std::string> commands = lines(fixture(std::string(repro.commands) + ".cmds"));
        for (auto& command : commands)
            game.send(command);
        game.ask("wait 3");
        Json end = game.ask("state");
        EXPECT_EQ(faultsOf(end, repro.endsOnANewDeal ? "" : deck), "");
        if (repro.check) repro.check(end);
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEnd, FastHandsLeaveEveryCardOnItsPlace) {
    TempDir dir;
    std::string shaken = dir.file("deck", fixture("F7.deck"));
    // Quick taps on a card without a partner: it shakes and comes back to its place.
    HeadlessProcess game({"--scene", "GameScene", "--deck", shaken, "--config-dir",
                          dir.path.string(), "--use-ads", "0"});
    std::vector<std::string> commands = lines(fixture("F7.cmds"));
    std::vector<std::string> answers;
    for (auto& command : commands)
        answers.push_back(game.send(command));
    EXPECT_EQ(answerTo(commands, answers, "locate pyramid 7 3", 2),
              answerTo(commands, answers, "locate pyramid 7 3", 1));

    // A hint during a deck turn leaves the turned card on the discard pile.
    HeadlessProcess calm({"--scene", "GameScene", "--deck", dir.file("calm", fixture("F6.deck")),
                          "--use-ads", "0", "--config-dir", dir.path.string()});
    for (auto command : {"wait 4.8", "tap deck", "wait 3"})
        calm.ask(command);
    std::string pile = calm.send("locate discard");
    HeadlessProcess hinted({"--scene", "GameScene", "--deck", dir.file("hint", fixture("F6.deck")),
                            "--use-ads", "0", "--config-dir", dir.path.string()});
    std::string last;
    for (auto& command : lines(fixture("F6.cmds")))
        last = hinted.send(command);
    EXPECT_EQ(last, pile);
}

TEST(EndToEnd, AHintRunningIntoANewGameEndsQuietly) {
    TempDir dir;
    HeadlessProcess game(
        {"--seed", "4242", "--scene", "GameScene", "--config-dir", dir.path.string()});
    for (auto& command : lines(fixture("R2-hint-after-handovers.cmds")))
        game.ask(command);
    game.ask("wait 5");
    Json end = game.ask("state");
    EXPECT_EQ(end["scene"].asString(), "GameScene");
    EXPECT_TRUE(end["hintEnabled"].asBool());
    EXPECT_EQ(game.finish(), 0);
}
