// End to end: the winning lines of `pyramid --solve` win the game when played through
// `pyramid --headless`, and the solving mode's input errors.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// A stacked deal with twelve Kings, as many as three decks hold.
const char* const kKingHeavyDeck = "S1 S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12\n"
                                   "H1 H2 H3 H4 H5 H6 H7 H8 H9 H10 H11 H12\n"
                                   "H13\n"
                                   "D1 D12\n"
                                   "C13 D2 D11\n"
                                   "C3 C10 D13 C4\n"
                                   "C6 C7 H13 D3 D10\n"
                                   "S13 C13 D13 H13 D4 D9\n"
                                   "D13 H13 S13 C13 D5 D8 C2\n";

/// The answer of `pyramid --solve` with these options, and a settings folder of its own
/// (an empty one: one deck unless told).
Json solve(const std::vector<std::string>& args) {
    // Each call starts from a settings folder of its own, so a number of decks or a rule set
    // stored by another run can't change which deal is solved.
    TempDir config;
    std::vector<std::string> all{"--solve", "--config-dir", config.path.string()};
    all.insert(all.end(), args.begin(), args.end());
    RunResult r = runPyramid(all);
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and so compiles
    // only in a void function. After a failed run the parse is still tried, with the program's
    // error text already in the report.
    EXPECT_EQ(r.status, 0) << r.err;
    return Json::parse(r.out);
}

// Matches the whole text of a command, so "press reload" counts that exact entry and not a longer
// one that contains it. The cast from count_if's signed result lets callers compare with unsigned
// numbers.
std::size_t countOf(const Json& line, const std::string& command) {
    return std::size_t(std::count_if(line.items().begin(), line.items().end(),
                                     [&](const Json& c) { return c.asString() == command; }));
}

/// Plays the line with a wait after each command; the state at the end. The wait is
/// long enough for the slowest move, a re-deal of the whole pile (0.12 s a card).
/// `settings`: the settings file the game starts with, if any.
Json play(const Json& line, const std::vector<std::string>& dealArgs,
          const std::string& settings = "") {
    // A new folder for each game, so no game kept by an earlier one is resumed in place of the
    // deal asked for.
    TempDir dir;
    // Has to be written before the process below starts, since the game is meant to begin with
    // these settings. Without a text no file is made at all.
    if (!settings.empty()) dir.file("settings", settings);
    std::vector<std::string> args{"--scene", "GameScene",    "--use-ads",
                                  "0",       "--config-dir", dir.path.string()};
    // The same options the solver was given: the line is worth something only on the very cards it
    // was found for.
    args.insert(args.end(), dealArgs.begin(), dealArgs.end());
    HeadlessProcess game(args);
    game.send("wait 6"); // the deal
    for (const Json& command : line.items()) {
        // A refused command is reported by name but doesn't stop the play, so the final state
        // still shows how far the line got.
        Json answer = game.ask(command.asString());
        EXPECT_TRUE(answer["ok"].asBool()) << command.asString();
        game.send("wait 3");
    }
    // Has to be asked before finish, which ends the process that would answer.
    Json state = game.ask("state");
    game.finish();
    return state;
}

} // namespace

// The solver and the game run as separate processes and share nothing but the deal's options, so a
// win shows that both deal the same cards and agree on what each command does.
TEST(EndToEnd, SolvedLinesWinTheirDeals) {
    // Lives as long as the whole test, because the deck file is read twice: by the solver and
    // again by the game.
    TempDir dir;
    std::string kings = dir.file("kings", kKingHeavyDeck);
    struct Case {
        const char* what;
        std::vector<std::string> deal; ///< the deal's options, the same for both programs
        const char* needs;             ///< a command the line must hold, if any
        std::size_t times;
    };
    // Besides being won, a case can demand a kind of move. Deal 14193 must hold "press reload" at
    // least 4 times; if its line got by with fewer, the case would no longer cover several
    // re-deals and fails.
    const std::vector<Case> cases = {
        {"one deck", {"--deal", "1", "--decks", "1"}, "press match", 1},
        {"one deck, re-dealt", {"--deal", "2", "--decks", "1"}, "press reload", 1},
        {"three decks, with match", {"--deal", "50", "--decks", "3"}, "press match", 1},
        {"three decks, several re-deals", {"--deal", "14193", "--decks", "3"}, "press reload", 4},
        {"one deck by default", {"--deal", "3"}, nullptr, 0},
        {"twelve Kings", {"--deck", kings}, nullptr, 0},
    };
    for (const Case& c : cases) {
        Json answer = solve(c.deal);
        // Stops the test, as a deal that is not winnable leaves no line worth playing.
        ASSERT_TRUE(answer["winnable"].asBool()) << c.what;
        // The check for null comes first because countOf takes a std::string, which must not be
        // built from a null pointer.
        if (c.needs) {
            EXPECT_GE(countOf(answer["line"], c.needs), c.times) << c.what;
        }
        Json end = play(answer["line"], c.deal);
        // Seven rows are the whole pyramid. The dialog is checked as well, so the game must have
        // noticed the win and not only have run out of cards.
        EXPECT_EQ(end["rowsCleared"].asInt(), 7) << c.what;
        EXPECT_TRUE(end["dialogs.win"].asBool()) << c.what;
    }
}

// The rule set reaches the two programs by different ways: the solver gets it as an option, the
// game from its settings file. Both have to end up with classic rules for the line to fit the
// table.
TEST(EndToEnd, ClassicSolvedLinesWinWhenPlayedOnTheClassicTable) {
    TempDir dir;
    std::string kings = dir.file("kings", kKingHeavyDeck);
    struct Case {
        const char* what;
        std::vector<std::string> deal;
        const char* needs;
        std::size_t times;
    };
    const std::vector<Case> cases = {
        {"one deck", {"--deal", "2", "--decks", "1"}, "press draw", 5},
        {"one deck, both re-deals", {"--deal", "8", "--decks", "1"}, "press reload", 2},
        {"three decks", {"--deal", "10", "--decks", "3"}, nullptr, 0},
        {"twelve Kings", {"--deck", kings}, nullptr, 0},
    };
    for (const Case& c : cases) {
        // A separate list, so that c.deal stays free of the rules option and can be passed to the
        // game as it is.
        std::vector<std::string> args{"--rules", "classic"};
        args.insert(args.end(), c.deal.begin(), c.deal.end());
        Json answer = solve(args);
        ASSERT_TRUE(answer["winnable"].asBool()) << c.what;
        if (c.needs) {
            EXPECT_GE(countOf(answer["line"], c.needs), c.times) << c.what;
        }
        // The number 1 is how the settings file stores the classic rules. The check of "rules"
        // after the game proves the setting was taken up, so the win is not one by the easy rules.
        Json end = play(answer["line"], c.deal, "rules=1\n");
        EXPECT_EQ(end["rules"].asString(), "classic") << c.what;
        EXPECT_EQ(end["rowsCleared"].asInt(), 7) << c.what;
        EXPECT_TRUE(end["dialogs.win"].asBool()) << c.what;
    }
}

TEST(EndToEnd, EveryWinnableDealOfARunOfNumbersIsWonByItsLine) {
    for (const char* decks : {"1", "3"}) {
        int won = 0;
        // Deals 100 to 129 are tried in any case. If they hold fewer than three wins the loop goes
        // on: with two wins by 129 it tries 130, 131 and so on until the third, and at 1999 it
        // stops whatever the count.
        for (int n = 100; n < 130 || (won < 3 && n < 2000); ++n) {
            std::vector<std::string> deal{"--deal", std::to_string(n), "--decks", decks};
            Json answer = solve(deal);
            // Lost deals have no line to play. They cost only the solver's time, while each won
            // one is played through in full.
            if (!answer["winnable"].asBool()) continue;
            ++won;
            EXPECT_EQ(play(answer["line"], deal)["rowsCleared"].asInt(), 7)
                << "deal " << n << " of " << decks;
        }
    }
}

TEST(EndToEnd, SolveAnswersInTheProtocolsShape) {
    Json numbered = solve({"--deal", "7", "--decks", "3"});
    EXPECT_EQ(numbered["deal"].asInt(), 7);
    EXPECT_FALSE(numbered["winnable"].asBool()) << "deal 7 of three decks is lost";
    // A lost deal answers with a line of no commands, so a reader can loop over it without asking
    // first whether the deal was won.
    EXPECT_EQ(numbered["line"].size(), 0u);
    // Time and effort differ between machines and solvers, so only their presence as numbers that
    // are not negative is held to.
    EXPECT_GE(numbered["ms"].asNumber(), 0);
    EXPECT_GE(numbered["states"].asNumber(), 0);

    // Deals on standard input, one a line, each answered in turn; a bad line gets an
    // error of its own and the others are still answered.
    std::string kings = kKingHeavyDeck;
    // The deck text spans nine lines, but on standard input a line is a whole deal. With its
    // newlines turned to spaces, the last one included, the deck becomes a single line.
    std::replace(kings.begin(), kings.end(), '\n', ' ');
    TempDir config;
    // Four lines go in: a good deal, one with two cards only, the good deal again, and 5000
    // letters without a newline at the end. The last one shows that input ending in mid-line is
    // answered too.
    RunResult r = runPyramid({"--solve", "--deck", "-", "--config-dir", config.path.string()},
                             kings + "\nH5 H6\n" + kings + "\n" + std::string(5000, 'x'));
    // One bad line is enough for a failing status, even though the good deals around it were
    // solved.
    EXPECT_EQ(r.status, 2);
    std::vector<Json> lines;
    // Cuts the output at each newline and goes on one character after it. Text behind the last
    // newline would not be counted, so an answer has to end its line to be found here.
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(Json::parse(r.out.substr(at, end - at)));
    // An ASSERT, since the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // A deal given by its cards has no number, which is shown as null rather than as some number
    // that could be taken for a real deal.
    EXPECT_TRUE(lines[0]["deal"].isNull());
    EXPECT_TRUE(lines[0]["winnable"].asBool());
    EXPECT_NE(lines[1]["error"].asString().find("line 2"), std::string::npos);
    EXPECT_TRUE(lines[2]["winnable"].asBool());
    EXPECT_NE(lines[3]["error"].asString().find("longer than"), std::string::npos)
        << "a line without end is cut short, not kept whole";
}

TEST(EndToEnd, ARangeOfDealsEndsWithASummary) {
    TempDir config;
    // Two threads share the range, so deals may be finished in another order than they are
    // numbered. The answers must still come out by number, which the loop below checks.
    RunResult r = runPyramid({"--solve", "--deals", "1-40", "--decks", "1", "--threads", "2",
                              "--config-dir", config.path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    // Forty deals and the summary. The count has to be exact before lines are indexed and the last
    // one is taken for the summary.
    ASSERT_EQ(lines.size(), 41u);
    int winnable = 0;
    for (int i = 0; i < 40; ++i) {
        Json deal = Json::parse(lines[std::size_t(i)]);
        EXPECT_EQ(deal["deal"].asInt(), i + 1) << "in order";
        // The bool adds 0 or 1, which gives a count made from the single answers to hold against
        // the summary's own.
        winnable += deal["winnable"].asBool();
    }
    Json summary = Json::parse(lines.back());
    EXPECT_EQ(summary["deals"].asInt(), 40);
    EXPECT_EQ(summary["winnable"].asInt(), winnable);
    EXPECT_EQ(summary["unknown"].asInt(), 0);
    double share = summary["share"].asNumber();
    // One deal more or less would move the share by 1/40 = 0.025, far beyond the tolerance, which
    // leaves room only for rounding in the printed number.
    EXPECT_NEAR(share, winnable / 40.0, 1e-4);
    // Strictly below and above: the interval must have some width on both sides of the share,
    // which a sample of forty deals calls for.
    EXPECT_LT(summary["interval95"][0].asNumber(), share);
    EXPECT_GT(summary["interval95"][1].asNumber(), share);
    EXPECT_LE(summary["medianMs"].asNumber(), summary["p99Ms"].asNumber());
    EXPECT_LE(summary["p99Ms"].asNumber(), summary["maxMs"].asNumber());
}

TEST(EndToEnd, ADealNumberGivesTheSameCardsInEveryRun) {
    auto dealt = [](const std::vector<std::string>& deal) {
        TempDir dir;
        std::vector<std::string> args{"--headless", "--scene",      "GameScene",      "--use-ads",
                                      "0",          "--config-dir", dir.path.string()};
        args.insert(args.end(), deal.begin(), deal.end());
        // The wait lets the deal finish before the state is asked for.
        RunResult r = runPyramid(args, "wait 6\nstate\n");
        // The output holds two answers, that of the wait and then the state. Skipping past the
        // first newline leaves the state alone to parse.
        Json state = Json::parse(r.out.substr(r.out.find('\n') + 1));
        std::vector<std::string> names;
        // The deck lists plain names while the pyramid lists objects with a name. Both go into one
        // list in a fixed order, 24 cards and then 28, so comparing two lists also compares where
        // each card lies.
        for (const Json& card : state["deck"].items())
            names.push_back(card.asString());
        for (const Json& row : state["pyramid"].items())
            for (const Json& card : row.items())
                names.push_back(card["name"].asString());
        return names;
    };
    auto first = dealt({"--deal", "123456", "--decks", "1"});
    ASSERT_EQ(first.size(), 52u);
    // A set drops repeats, so 52 names left of 52 cards means that no card was dealt twice.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 52u) << "one deck";
    // The seed must have no say in a numbered deal: with --seed 9 the cards stay the same, while
    // the next deal number changes them.
    EXPECT_EQ(dealt({"--deal", "123456", "--decks", "1", "--seed", "9"}), first);
    EXPECT_NE(dealt({"--deal", "123457", "--decks", "1"}), first);
    auto three = dealt({"--deal", "123456", "--decks", "3"});
    EXPECT_EQ(dealt({"--deal", "123456", "--decks", "3"}), three);
}

TEST(EndToEnd, TheTableSolvesItsOwnPositionAndShowsItsDealNumber) {
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--deal", "3", "--decks", "1", "--use-ads", "0",
                          "--config-dir", dir.path.string()});
    game.send("wait 6");
    EXPECT_EQ(game.ask("state")["deal"].asInt(), 3);
    Json atStart = game.ask("solve");
    ASSERT_TRUE(atStart["winnable"].asBool());
    EXPECT_EQ(atStart["deal"].asInt(), 3);
    // The table's solver and the separate program start from the same position, so their lines
    // must be equally long. The commands themselves are not compared.
    EXPECT_EQ(atStart["line"].items().size(),
              solve({"--deal", "3", "--decks", "1"})["line"].size());

    // A few moves in, then the table asks again: the new line wins from there.
    for (std::size_t i = 0; i < 6; ++i) {
        // The first solve is asked with no wait after the first move, while cards are still
        // moving, and has to be refused. The wait that follows then lets the table settle before
        // the next command.
        game.send(atStart["line"][i].asString());
        if (i == 0) {
            Json busy = game.ask("solve");
            EXPECT_FALSE(busy["ok"].asBool()) << "no answer while the table is busy";
        }
        game.send("wait 3");
    }
    Json midway = game.ask("solve");
    ASSERT_TRUE(midway["winnable"].asBool());
    // The old line is dropped after six commands and the new one played to the end, so it must
    // have been worked out from the cards as they lie now.
    for (const Json& command : midway["line"].items()) {
        EXPECT_TRUE(game.ask(command.asString())["ok"].asBool()) << command.asString();
        game.send("wait 3");
    }
    EXPECT_EQ(game.ask("state")["rowsCleared"].asInt(), 7);
    // The command takes no argument, and an extra word is refused rather than ignored.
    EXPECT_FALSE(game.ask("solve extra")["ok"].asBool());
    game.finish();

    // A stacked deck has no deal number, so both the state and the answer show null, yet the
    // position itself can be solved.
    TempDir other;
    HeadlessProcess stacked({"--scene", "GameScene", "--deck", other.file("kings", kKingHeavyDeck),
                             "--use-ads", "0", "--config-dir", other.path.string()});
    stacked.send("wait 6");
    EXPECT_TRUE(stacked.ask("state")["deal"].isNull());
    Json answer = stacked.ask("solve");
    EXPECT_TRUE(answer["deal"].isNull());
    EXPECT_TRUE(answer["winnable"].asBool());
    stacked.finish();

    // Without --scene the game opens on its title, where there is no table to solve.
    TempDir title;
    HeadlessProcess onTitle({"--config-dir", title.path.string()});
    EXPECT_FALSE(onTitle.ask("solve")["ok"].asBool());
    onTitle.finish();
}

/// Two pairs off the bottom row and the second one undone: the row list is then out of
/// column order (columns 2 and 3 back behind 4 and 5).
void undoIntoRowOutOfOrder(HeadlessProcess& game) {
    // Has to be called on a fresh game, as the first wait covers the deal and the taps name cards
    // of a full bottom row.
    game.send("wait 6");
    for (const char* tap : {"tap pyramid 7 0", "tap pyramid 7 2"}) {
        game.send(tap);
        game.send("wait 3");
    }
    game.send("press undo");
    game.send("wait 3");
    // The tap command counts rows from 1, the state's list from 0, so row 7 is index 6. Seven
    // cards less the first pair make the five expected; the undone pair is back among them.
    Json bottom = game.ask("state")["pyramid"][6];
    ASSERT_EQ(bottom.size(), 5u);
    ASSERT_EQ(bottom[0]["col"].asInt(), 4) << "the row list is out of column order";
}

TEST(EndToEnd, ARowOutOfColumnOrderAfterAnUndoIsSolvedUnlessTwoCardsOfOneValueSwapped) {
    TempDir dir;
    // The list ends with a bare --deck on purpose: each of the two games below adds the path of
    // its own deck as the value.
    std::vector<std::string> args{"--scene",      "GameScene",       "--use-ads", "0",
                                  "--config-dir", dir.path.string(), "--deck"};
    {
        // Its values all differ: the table's pick is the solver's, and the line wins.
        std::vector<std::string> distinct = args;
        // Added to a copy, so that args still ends in --deck for the second game.
        distinct.push_back(dir.file("distinct", kWinnableDeck));
        HeadlessProcess game(distinct);
        undoIntoRowOutOfOrder(game);
        Json answer = game.ask("solve");
        ASSERT_TRUE(answer["winnable"].asBool());
        // The state carries the verdict as well, and it has to agree with the answer to "solve".
        EXPECT_TRUE(game.ask("state")["winnable"].asBool());
        for (const Json& command : answer["line"].items()) {
            EXPECT_TRUE(game.ask(command.asString())["ok"].asBool()) << command.asString();
            game.send("wait 3");
        }
        EXPECT_EQ(game.ask("state")["rowsCleared"].asInt(), 7);
        game.finish();
    }
    // A 5 in column 4 comes before the 5 of column 2: the table would pick the one, the
    // solver the other, so the answer is unknown.
    std::string fives = kWinnableDeck;
    // Finds the three cards and overwrites the first two characters, turning H6 into S5. The text
    // must occur in the deck: if find failed, replace would throw.
    fives.replace(fives.find("H6 C7 S13"), 2, "S5");
    args.push_back(dir.file("fives", fives));
    HeadlessProcess game(args);
    undoIntoRowOutOfOrder(game);
    Json answer = game.ask("solve");
    // Null stands for unknown and is kept apart from false, which would call the position lost.
    EXPECT_TRUE(answer["winnable"].isNull());
    EXPECT_EQ(answer["line"].size(), 0u);
    EXPECT_TRUE(game.ask("state")["winnable"].isNull());
    game.finish();
}

TEST(EndToEnd, ReplayThisDealDealsItAgain) {
    TempDir dir;
    std::string deck = dir.file("kings", kKingHeavyDeck);
    // Once with a numbered deal and once with a stacked one, since the second has no number to
    // deal again from and its cards must come back all the same.
    for (std::vector<std::string> deal : {std::vector<std::string>{"--deal", "5", "--decks", "1"},
                                          std::vector<std::string>{"--deck", deck}}) {
        TempDir config;
        std::vector<std::string> args{"--scene", "GameScene",    "--use-ads",
                                      "0",       "--config-dir", config.path.string()};
        args.insert(args.end(), deal.begin(), deal.end());
        HeadlessProcess game(args);
        game.send("wait 6");
        Json dealt = game.ask("state");
        // One move changes the table first, so that zero moves and the old cards afterwards can
        // only come from a real new deal.
        game.send("tap deck");
        game.send("wait 2");
        ASSERT_TRUE(game.ask("press newgame")["ok"].asBool());
        game.send("wait 1");
        ASSERT_TRUE(game.ask("press newgame-replay")["ok"].asBool()) << deal[0];
        game.send("wait 8");
        Json again = game.ask("state");
        EXPECT_EQ(again["moves"].asInt(), 0) << "a new game";
        EXPECT_EQ(again["deck"].size(), 24u);
        for (std::size_t i = 0; i < 24; ++i)
            EXPECT_EQ(again["deck"][i].asString(), dealt["deck"][i].asString()) << deal[0];
        // Row 0 has one card and row 6 seven, so c runs up to row itself: 28 cards, which with the
        // 24 of the deck make up the whole deal.
        for (std::size_t row = 0; row < 7; ++row)
            for (std::size_t c = 0; c <= row; ++c)
                EXPECT_EQ(again["pyramid"][row][c]["name"].asString(),
                          dealt["pyramid"][row][c]["name"].asString());
        // The number has to survive for a numbered deal and stay null for a stacked one.
        EXPECT_EQ(again["deal"].isNull(), deal[0] == "--deck");
        game.finish();
    }
}

TEST(EndToEnd, TheTitlesDecksControlChoosesWhatIsDealtAndSolved) {
    TempDir dir;
    // All runs share one folder, so their order matters: the first stores the pick the later ones
    // find.
    auto firstDeal = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args{
            "--config-dir", dir.path.string(), "--use-ads", "0", "--deal", "50"};
        args.insert(args.end(), extra.begin(), extra.end());
        HeadlessProcess game(args);
        Json title = game.ask("state");
        if (extra.empty()) {
            EXPECT_EQ(title["decks"].asInt(), 1) << "one deck at first";
            game.send("press decks");
            title = game.ask("state");
            EXPECT_EQ(title["decks"].asInt(), 3);
            EXPECT_EQ(title["settings.decks"].asInt(), 3) << "the pick is stored";
        }
        game.send("press play");
        game.send("wait 7");
        // The first card of the last row serves as a short mark of which deal is on the table.
        std::string pyramid =
            game.ask("state")["pyramid"].items().back().items()[0]["name"].asString();
        game.finish();
        return std::make_pair(title["decks"].asInt(), pyramid);
    };
    auto [picked, cardPicked] = firstDeal({});
    EXPECT_EQ(picked, 3);
    // The next run starts with the stored pick, and --decks overrides it for one run.
    auto [stored, cardStored] = firstDeal({"--decks", "3"});
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(cardStored, cardPicked) << "deal 50 of three decks both times";
    // Overrides the stored three decks without storing anything, as the solver's run below must
    // still find three.
    EXPECT_EQ(firstDeal({"--decks", "1"}).first, 1);

    // --solve without --decks takes the stored pick too.
    RunResult stacked = runPyramid({"--solve", "--deal", "50", "--config-dir", dir.path.string()});
    RunResult three = runPyramid({"--solve", "--deal", "50", "--decks", "3"});
    EXPECT_EQ(Json::parse(stacked.out)["line"].size(), Json::parse(three.out)["line"].size());
    EXPECT_TRUE(Json::parse(stacked.out)["winnable"].asBool()) << "deal 50 of three decks";
}

TEST(EndToEnd, WithWinnableDealsOnlyEveryNewGameIsWinnable) {
    TempDir dir;
    auto deals = [&](const char* decks, int games) {
        std::vector<std::uint32_t> numbers;
        HeadlessProcess game({"--config-dir", dir.path.string(), "--use-ads", "0", "--seed", "11",
                              "--decks", decks});
        // The control switches back and forth, so it is pressed only when the choice is off. Later
        // calls use the same folder and find it on; a press would turn it off.
        if (!game.ask("state")["winnableOnly"].asBool()) {
            game.send("press winnable");
            Json title = game.ask("state");
            EXPECT_TRUE(title["winnableOnly"].asBool());
            EXPECT_EQ(title["settings.winnableOnly"].asInt(), 1) << "the choice is stored";
        }
        game.send("press play");
        game.send("wait 7");
        for (int i = 0; i < games; ++i) {
            // Read as a floating-point number and then cast, since a 32-bit unsigned deal number
            // can be too large for an int.
            numbers.push_back(std::uint32_t(game.ask("state")["deal"].asNumber()));
            EXPECT_TRUE(game.ask("press newgame")["ok"].asBool());
            game.send("wait 1");
            EXPECT_TRUE(game.ask("press newgame-yes")["ok"].asBool());
            game.send("wait 7");
        }
        game.finish();
        return numbers;
    };
    for (const char* decks : {"1", "3"}) {
        std::vector<std::uint32_t> numbers = deals(decks, 50);
        // A few repeats among fifty games are allowed, but a search that keeps finding the same
        // deals fails.
        EXPECT_GT(std::set<std::uint32_t>(numbers.begin(), numbers.end()).size(), 45u);
        for (std::uint32_t n : numbers)
            EXPECT_TRUE(solve({"--deal", std::to_string(n), "--decks", decks})["winnable"].asBool())
                << "deal " << n << " of " << decks;
        // The deals are searched for on a thread, yet the same seed gives the same ones.
        std::vector<std::uint32_t> again = deals(decks, 5);
        // The second run plays only five games, which are held against the first five of the
        // fifty.
        EXPECT_TRUE(std::equal(again.begin(), again.end(), numbers.begin())) << decks;
    }
}

TEST(EndToEnd, ClassicWinnableOnlyGamesAreDealsTheClassicSolverWins) {
    for (auto [decks, games] : {std::pair{"1", 12}, std::pair{"3", 2}}) {
        TempDir dir;
        dir.file("settings", "winnableOnly=1\n");
        HeadlessProcess game({"--config-dir", dir.path.string(), "--use-ads", "0", "--seed", "5",
                              "--rules", "classic", "--decks", decks, "--scene", "GameScene"});
        game.send("wait 7");
        int lostByEasyRules = 0;
        for (int i = 0; i < games; ++i) {
            std::string deal = std::to_string(std::uint32_t(game.ask("state")["deal"].asNumber()));
            EXPECT_TRUE(solve({"--rules", "classic", "--deal", deal, "--decks", decks})["winnable"]
                            .asBool())
                << "deal " << deal << " of " << decks;
            // Each deal is also solved by the easy rules, to count those which the easy solver
            // would never have offered.
            if (!solve({"--rules", "easy", "--deal", deal, "--decks", decks})["winnable"].asBool())
                ++lostByEasyRules;
            game.send("press newgame");
            game.send("wait 1");
            game.send("press newgame-yes");
            game.send("wait 7");
        }
        // One classic deal in ten that can be won cannot be won when the table picks the
        // partners: the deals are the classic solver's, not the easy one's.
        if (std::string(decks) == "1") {
            // Asked only of one deck, where twelve games are dealt; the two games of three decks
            // are too few to expect such a deal. The fixed seed keeps the outcome the same in each
            // run.
            EXPECT_GT(lostByEasyRules, 0);
        }
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEnd, AKeptGameKeepsItsDealNumberAndAskedForDealsArePlayed) {
    TempDir dir;
    // The runs share the folder, so a game left unfinished by one is there for the next. The
    // commands must end in a newline, because "state" is added right behind them.
    auto run = [&](const std::vector<std::string>& extra, const std::string& commands) {
        std::vector<std::string> args{
            "--headless", "--scene", "GameScene",    "--use-ads",      "0",
            "--decks",    "1",       "--config-dir", dir.path.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = runPyramid(args, "wait 6\n" + commands + "state\nquit\n");
        // The final newline is cut off first, so that the search from the end finds the one before
        // the last line: "a\nb\n" becomes "a\nb", which gives "b".
        std::string last = r.out.substr(0, r.out.size() - 1); // the state, the last line
        return Json::parse(last.substr(last.rfind('\n') + 1));
    };
    Json played = run({"--deal", "5"}, "tap deck\nwait 2\n");
    ASSERT_EQ(played["moves"].asInt(), 1);
    Json resumed = run({}, "");
    EXPECT_EQ(resumed["deal"].asInt(), 5);
    EXPECT_EQ(resumed["moves"].asInt(), 1) << "the kept game goes on";
    Json asked = run({"--deal", "7"}, "");
    EXPECT_EQ(asked["deal"].asInt(), 7);
    EXPECT_EQ(asked["moves"].asInt(), 0) << "a run that asks for a deal plays it";
}

TEST(EndToEnd, ClassicRulesAreSolvedByTheirOwnMoves) {
    Json classic = solve({"--rules", "classic", "--deal", "8"});
    EXPECT_TRUE(classic["winnable"].asBool());
    // Exactly two, not at least two: the classic rules allow no third re-deal, and this deal can't
    // do with one.
    EXPECT_EQ(countOf(classic["line"], "press reload"), 2u) << "deal 8 needs both re-deals";
    EXPECT_GT(countOf(classic["line"], "press draw"), 0u);
    // Match and skip are not moves of the classic table. The counts are unsigned, so their sum is
    // zero only if both are.
    EXPECT_EQ(countOf(classic["line"], "press match") + countOf(classic["line"], "press skip"), 0u);

    // Run directly, because solve() expects a status of 0 and parses the output.
    RunResult refused = runPyramid({"--solve", "--rules", "hard", "--deal", "1"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("bad value for --rules: 'hard'"), std::string::npos) << refused.err;
}
