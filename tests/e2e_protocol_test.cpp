// End-to-end: `pyramid --headless` run as a process and driven through its protocol.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

// Drives the built program from outside, either as a live process that takes one command line and
// returns one JSON answer, or as a single run with all its input given at the start. The live
// tests step the game with waits and frames, tap or press, then read "state" to check what the
// table shows. The one-shot tests check exit status, the count of output lines and the error text.
// Each test, or each pass where a fresh deal is needed, uses its own folder, because a folder
// keeps settings and a game between runs.
TEST(EndToEnd, AStackedDealPlayedToTheWin) {
    // Declared before the process, so the process object is destroyed first and the folder object
    // outlives it.
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                          "--config-dir", dir.path.string(), "--use-ads", "0"});
    // The deal is animated: 4.8 is the point at which the state shows all seven rows laid, so a
    // shorter wait would leave null rows and busy answers.
    game.ask("wait 4.8");
    Json start = game.ask("state");
    ASSERT_EQ(start["pyramid"][0][0]["name"].asString(), "H13");
    ASSERT_EQ(start["deck"].size(), 24u);
    EXPECT_TRUE(start["selectable"].asBool());

    // Taps count rows from 1 and columns from 0, while the state counts both from 0: the card at
    // pyramid[6][6] is tapped as "pyramid 7 6". One tap makes a whole move, so no second tap is
    // needed to pick a partner.
    for (auto [row, col] : kWinningTaps) {
        Json answer = game.ask("tap pyramid " + std::to_string(row) + " " + std::to_string(col));
        // The streamed "state" command is sent only when the assertion fails, so a passing run has
        // no extra commands in it.
        ASSERT_TRUE(answer["ok"].asBool())
            << "tap " << row << " " << col << ": " << game.send("state");
        // Lets the move finish before the next tap, which would otherwise be answered as queued.
        game.ask("wait 1");
    }
    Json won = game.ask("state");
    EXPECT_EQ(won["rowsCleared"].asInt(), 7);
    EXPECT_FALSE(won["timerOn"].asBool());
    // 12 pairs and 4 Kings are 24 + 4 = 28 cards, the whole pyramid, so this win needs no card
    // from the deck.
    EXPECT_EQ(won["moves"].asInt(), 16);
    // 12 pairs and 4 Kings at 50, rows 500 + 1000 + ... + 3500, and the bonus paid ten to one.
    int bonus = won["bonus"].asInt();
    ASSERT_GT(bonus, 0);
    // 800 for the moves and 14000 for the rows make 14800; a bonus of 30, for example, would give
    // 15100.
    EXPECT_EQ(won["score"].asInt(), 16 * 50 + 14000 + 10 * bonus);

    game.ask("wait 1");
    Json dialog = game.ask("state");
    EXPECT_TRUE(dialog["dialogs.win"].asBool());
    EXPECT_TRUE(dialog["dialogs.background"].asBool());
    // The dialog is compared with the state read before it was shown, so score and time must not
    // move on once the pyramid is cleared.
    EXPECT_EQ(dialog["winDialog.score"].asString(),
              "Score: " + std::to_string(won["score"].asInt()));
    EXPECT_EQ(dialog["winDialog.time"].asString(), "Time: " + won["timer"].asString());
    EXPECT_EQ(dialog["winDialog.moves"].asString(), "Moves: 16");

    // OK deals the next game.
    EXPECT_TRUE(game.ask("press win-ok")["ok"].asBool());
    game.ask("wait 0.2");
    Json next = game.ask("state");
    EXPECT_FALSE(next["dialogs.win"].asBool());
    EXPECT_EQ(next["score"].asInt(), 0);
    EXPECT_EQ(next["timer"].asString(), "00:00");
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEnd, ATapWhileTheTableIsBusyIsQueuedAndPlayedAfter) {
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                          "--config-dir", dir.path.string(), "--use-ads", "0"});
    game.ask("wait 4.8");
    // Uses send() for the raw answer text: the exact comparison also proves that the first answer
    // has no "queued" key.
    auto tap = [&](int i) {
        auto [row, col] = kWinningTaps[i];
        return game.send("tap pyramid " + std::to_string(row) + " " + std::to_string(col));
    };
    EXPECT_EQ(tap(0), R"({"ok":true})");
    EXPECT_EQ(tap(1), R"({"ok":true,"queued":true})");
    game.ask("wait 2");
    // Two moves show that the queued tap was played and not just acknowledged.
    EXPECT_EQ(game.ask("state")["moves"].asInt(), 2);
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEnd, ATapOnAPileDuringADeckTurnIsThatPilesTap) {
    // The second deck card is on its way to the discard pile, where nothing pairs with it:
    // a tap on the deck turns the next one, a tap on the discard pile makes no move.
    for (const char* pile : {"deck", "discard"}) {
        // A new folder for each pile makes the second pass deal afresh; a shared one could resume
        // the game of the first pass.
        TempDir dir;
        HeadlessProcess game({"--scene", "GameScene", "--seed", "1", "--config-dir",
                              dir.path.string(), "--use-ads", "0"});
        // The waits of 6 and 1.5 let the deal and the first turn finish. The last one, 0.35, is
        // short on purpose: the table must still be busy when the pile is tapped, which the
        // "queued" answer below confirms.
        for (const char* command : {"wait 6", "tap deck", "wait 1.5", "tap deck", "wait 0.35"})
            ASSERT_TRUE(game.ask(command)["ok"].asBool()) << pile << ": " << command;
        EXPECT_EQ(game.send(std::string("tap ") + pile), R"({"ok":true,"queued":true})") << pile;
        game.ask("wait 3");
        // Two deck turns have counted 2 moves, so the queued deck tap makes 3 and the discard tap
        // leaves 2. The std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(game.ask("state")["moves"].asInt(), pile == std::string("deck") ? 3 : 2) << pile;
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEnd, TheStateShowsTheTableAsItIsDrawnWhileCardsMove) {
    // The game changes at the tap, the state as the cards land: a row the deal has not
    // reached is null, a turned card is on no pile in its flight, and an undo's card
    // stays where it lies until it starts back.
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--seed", "1", "--config-dir", dir.path.string(),
                          "--use-ads", "0"});
    // One step of a single running game: the commands are sent in order, then the state must match
    // the numbers. Steps build on each other, so adding or changing a wait shifts all the later
    // ones.
    struct Moment {
        const char* what;
        std::vector<std::string> commands;
        std::size_t rowsLaid, deck, discard;
        int moves;
    };
    // During the turn the deck has 23 cards and the discard pile 0, one short of 24: that card is
    // in flight. Undo counts as a move of its own, so moves goes from 1 to 2 while the card still
    // lies on the discard pile.
    const Moment moments[] = {
        {"mid-deal", {"wait 1"}, 3, 24, 0, 0},
        {"dealt", {"wait 3.8"}, 7, 24, 0, 0},
        {"a deck card in its turn", {"tap deck"}, 7, 23, 0, 1},
        {"the card on the discard pile", {"wait 0.1"}, 7, 23, 1, 1},
        {"an undo that waits", {"wait 1", "press undo", "frames 1"}, 7, 23, 1, 2},
        {"the card back on the deck", {"wait 0.5"}, 7, 24, 0, 2},
    };
    for (const Moment& m : moments) {
        for (const std::string& command : m.commands)
            ASSERT_TRUE(game.ask(command)["ok"].asBool()) << m.what << ": " << command;
        Json state = game.ask("state");
        const auto& rows = state["pyramid"].items();
        // The count and the loop below work together: with 3 rows laid and rows 0 to 2 not null,
        // the nulls can only be the rows after them.
        auto laid =
            std::count_if(rows.begin(), rows.end(), [](const Json& r) { return !r.isNull(); });
        EXPECT_EQ(static_cast<std::size_t>(laid), m.rowsLaid) << m.what;
        for (std::size_t row = 0; row < m.rowsLaid; ++row)
            EXPECT_FALSE(rows[row].isNull()) << m.what << ": row " << row + 1;
        EXPECT_EQ(state["deck"].size(), m.deck) << m.what;
        EXPECT_EQ(state["discard"].size(), m.discard) << m.what;
        EXPECT_EQ(state["moves"].asInt(), m.moves) << m.what;
    }
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEnd, BadLinesGetErrorsAndTheProgramGoesOn) {
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                          "--config-dir", dir.path.string(), "--use-ads", "0"});
    game.ask("wait 4.8");
    // Covers unknown, missing, surplus and out-of-range words. "frames" takes whole numbers only,
    // while "wait" accepts fractions but not negatives. An empty line gets an error answer too, so
    // answers stay in step with the lines sent.
    const std::vector<std::string> bad = {"dance",
                                          "wait",
                                          "wait -1",
                                          "wait soon",
                                          "frames 1.5",
                                          "tap",
                                          "tap pyramid 7",
                                          "tap pyramid 8 0",
                                          "tap pyramid x y",
                                          "press",
                                          "press nosuchthing",
                                          "click 10",
                                          "locate",
                                          "state please",
                                          "",
                                          "tap deck deck"};
    for (const auto& line : bad) {
        Json answer = game.ask(line);
        EXPECT_FALSE(answer["ok"].asBool()) << line;
        EXPECT_FALSE(answer["error"].asString().empty()) << line;
    }
    // A card that has left the pyramid can no longer be tapped.
    ASSERT_TRUE(game.ask("tap pyramid 7 6")["ok"].asBool()); // the King
    game.ask("wait 1");
    Json gone = game.ask("tap pyramid 7 6");
    EXPECT_FALSE(gone["ok"].asBool());
    // A card under the shown dialog background cannot be reached.
    game.ask("back");
    // A single frame is enough for the quit dialog to count as shown, though its buttons cannot be
    // pressed yet.
    game.ask("frames 1");
    ASSERT_TRUE(game.ask("state")["dialogs.quit"].asBool());
    // Only the King at 7 6 has left the table, so this card is still there and the refusal comes
    // from the dialog.
    EXPECT_FALSE(game.ask("tap pyramid 7 0")["ok"].asBool());
    game.ask("wait 0.35"); // the dialog slides in before a finger can reach it
    EXPECT_TRUE(game.ask("press quit-no")["ok"].asBool());
    // Still answering.
    EXPECT_EQ(game.ask("state")["scene"].asString(), "GameScene");
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEnd, BadStartOptionsExitWithStatusTwo) {
    TempDir dir;
    std::string names;
    for (int i = 0; i < 51; ++i)
        names += "H5 ";
    // Nothing ever writes into the pipe: opening it to read must not wait for a writer.
    std::string fifo = (dir.path / "fifo").string();
    // Without the pipe, its case would fail as a missing file and test nothing about pipes.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case should fail for one reason only. 51 names are one short of a deck; adding "Z9"
    // makes 52, so the count passes and the name is at fault; adding "H5" makes a valid deck,
    // leaving only the clash with --deal. 2147483648 is one above the largest signed 32-bit
    // number. The huge file is 1048576 spaces plus 153 bytes of names, and /dev/zero has no end,
    // so reading until end of file would never return.
    const std::vector<Case> cases = {
        {{"--headless", "--deck", dir.file("short", names)}, "51"},
        {{"--headless", "--deck", dir.file("odd", names + "Z9")}, "Z9"},
        {{"--headless", "--deck", (dir.path / "missing").string()}, "cannot read"},
        {{"--headless", "--deck", dir.path.string()}, "cannot read"},
        {{"--headless", "--deck", fifo}, "pipe"},
        {{"--headless", "--deck", "/dev/zero"}, "device"},
        {{"--headless", "--deck", dir.file("huge", std::string(1 << 20, ' ') + names)}, "larger"},
        {{"--headless", "--screen", "wide"}, "--screen"},
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--headless", "--scene", "Moon"}, "--scene"},
        {{"--headless", "--deal", "0"}, "--deal"},
        {{"--headless", "--deal", "x"}, "--deal"},
        {{"--headless", "--deal", "2147483648"}, "--deal"},
        {{"--headless", "--decks", "2"}, "--decks"},
        {{"--headless", "--today", "2027-02-30"}, "2027-02-30"},
        {{"--headless", "--today", "14.03.2027"}, "14.03.2027"},
        {{"--headless", "--deal", "5", "--deck", dir.file("both", names + "H5")}, "--deal and"},
        {{"--solve", "--deals", "5-1"}, "--deals"},
        {{"--solve", "--deals", "5"}, "--deals"},
        {{"--solve", "--deals", "1-2147483647"}, "at most"},
        {{"--solve"}, "--solve needs"},
        {{"--solve", "--deck", dir.file("short solve", names)}, "51"},
        {{"--headless", "--threads", "2"}, "--threads"},
        {{"--headless", "--after", "inf"}, "--after"},
    };
    for (const auto& c : cases) {
        // A valid command is waiting on the input, so empty output shows that the options were
        // refused before it was answered.
        RunResult r = runPyramid(c.args, "state\n");
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_TRUE(r.out.empty()) << "no command may be read: " << r.out;
    }
}

TEST(EndToEnd, ASettingsFileThatCannotBeReadGivesDefaultsAndOneWarning) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path / "settings").c_str(), 0644), 0);
    RunResult r = runPyramid({"--headless", "--config-dir", dir.path.string()},
                             "wait 1\nstate\n"); // the title screen counts the launch
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("pipe"), std::string::npos) << r.err;
    // The first output line answers "wait 1"; the state is what follows its newline.
    Json state = Json::parse(r.out.substr(r.out.find('\n') + 1));
    EXPECT_EQ(state["settings.launches"].asInt(), 1) << "counted in memory";
    // Saving by putting a regular file in this place would make the check false.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path / "settings")) << "never written over";
}

TEST(EndToEnd, ADeckMayRepeatCardNames) {
    TempDir dir;
    std::string names;
    for (int i = 0; i < 52; ++i)
        names += "D7\n";
    RunResult r = runPyramid({"--headless", "--scene", "GameScene", "--use-ads", "0", "--deck",
                              dir.file("sevens", names), "--config-dir", dir.path.string()},
                             "wait 5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Json dealt = Json::parse(r.out.substr(r.out.find('\n') + 1));
    // The 52 cards split into 28 for the pyramid and 24 for the deck, so index 23 below is the
    // last deck card and [6][6] the last pyramid card.
    ASSERT_EQ(dealt["deck"].size(), 24u);
    EXPECT_EQ(dealt["deck"][23].asString(), "D7");
    EXPECT_EQ(dealt["pyramid"][6][6]["name"].asString(), "D7");
}

TEST(EndToEnd, EndOfInputOrQuitEndsTheProgram) {
    TempDir dir;
    struct Case {
        std::string input;
        long answers;
    };
    // Each answer is one line, so newlines count the commands answered. "quit" gives no answer and
    // the lines after it are dropped: "state, quit, state, wait 1" yields 1.
    const std::vector<Case> cases = {
        {"state\nwait 0.5\n", 2},
        {"state\nframes 2", 2}, // a last line without its newline
        {"state\nquit\nstate\nwait 1\n", 1},
        {"quit", 0},
    };
    for (const auto& c : cases) {
        RunResult r = runPyramid({"--headless", "--config-dir", dir.path.string()}, c.input);
        EXPECT_EQ(r.status, 0) << c.input;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.answers) << c.input;
    }
}

TEST(EndToEnd, HostileLinesGetErrorsInValidUtf8AndTheTableStaysAsItWas) {
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                          "--config-dir", dir.path.string(), "--use-ads", "0"});
    game.ask("wait 5");
    // 1e308 still fits a double, so it has to be refused by its size and not as a malformed
    // number. "quit now" must be an error as well; if it ended the program, the lines after it
    // would get no answer.
    const std::vector<std::string> hostile = {
        "press win-ok", // the win dialog waits above the screen
        "press win-ok", "press newgame-yes",      "wait 1e308",       "frames 999999999999",
        "quit now",     "press \xff\xfe\xc0\xaf", "tap \xed\xa0\x80", std::string(100000, 'x'),
    };
    for (const auto& line : hostile) {
        // Takes the raw text, because the check is on the bytes of the answer before any parsing.
        std::string answer = game.send(line);
        // Only the valid UTF-8 of a line is echoed; nothing of these lines is.
        EXPECT_TRUE(std::all_of(answer.begin(), answer.end(), [](char c) { return c > 0; }))
            << answer;
        EXPECT_FALSE(Json::parse(answer)["ok"].asBool()) << line.substr(0, 40);
    }
    // Looks for the six ASCII characters of the JSON escape for the replacement character, which
    // stands in for the invalid byte.
    EXPECT_NE(game.send("tap \xff").find("\\ufffd"), std::string::npos);
    Json after = game.ask("state");
    // Still exactly the 5 of the first wait: neither the refused "wait" nor the refused "frames"
    // moved the clock, even in part.
    EXPECT_EQ(after["time"].asNumber(), 5);
    EXPECT_EQ(after["moves"].asInt(), 0);
    EXPECT_FALSE(after["dialogs.progress"].asBool()) << "no hand-over began";
    EXPECT_EQ(after["pyramid"][6][0]["name"].asString(), "H4") << "the same deal";
    EXPECT_EQ(game.finish(), 0);
}
