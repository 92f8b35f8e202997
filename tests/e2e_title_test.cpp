// End-to-end: a whole run from the title screen: play, hints, moves taken back, back to
// the title and out of the program; and the launch count kept between runs.

#include "headless_process.h"
#include "solver/daily_deal.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

/// Where every card of the table lies, with the score: what an undo must restore. Rows
/// are listed by column, as undo may put a card back at the end of its row list.
std::string tableOf(const Json& state) {
    // The number of moves is left out on purpose: an undo adds to it instead of taking it back, so
    // including it would make every comparison after an undo fail.
    std::ostringstream out;
    out << "score " << state["score"].asInt() << ", rows cleared " << state["rowsCleared"].asInt()
        << "\n";
    for (const Json& row : state["pyramid"].items()) {
        // A row can be null in the state and then has no cards to list.
        if (row.isNull()) continue;
        // Pointers into the state, so sorting moves no cards about and the state stays as it was
        // given. They are used only within this pass of the loop.
        std::vector<const Json*> cards;
        for (const Json& c : row.items())
            cards.push_back(&c);
        std::sort(cards.begin(), cards.end(), [](const Json* a, const Json* b) {
            return (*a)["col"].asInt() < (*b)["col"].asInt();
        });
        for (const Json* c : cards)
            out << (*c)["row"].asInt() << "," << (*c)["col"].asInt() << " "
                << (*c)["name"].asString() << ((*c)["faceUp"].asBool() ? " up" : " down") << "\n";
    }
    // The piles keep their own order, unlike the rows, since it decides which card comes next. An
    // undo has to restore it exactly.
    for (const char* pile : {"deck", "discard"}) {
        out << pile << ":";
        for (const Json& c : state[pile].items())
            out << " " << c.asString();
        out << "\n";
    }
    out << "deck top face up " << state["deckTopFaceUp"].asBool() << "\n";
    return out.str();
}

} // namespace

// One process goes through the whole run, each part starting where the last one ended. That is why
// steps the rest depends on are ASSERTs: after a failed one the later checks would mean nothing.
TEST(EndToEndTitle, PlayHintUndoAndLeaveThroughTheTitle) {
    TempDir dir;
    std::ofstream(dir.path / "deck") << kWinnableDeck;
    // No --scene is given, so the run begins on the title and reaches the table through its play
    // control.
    HeadlessProcess game({"--deck", (dir.path / "deck").string(), "--config-dir", dir.path.string(),
                          "--use-ads", "0"});
    ASSERT_EQ(game.ask("state")["scene"].asString(), "TitleScene");
    ASSERT_TRUE(game.ask("press play")["ok"].asBool());
    game.ask("wait 5");
    Json dealt = game.ask("state");
    ASSERT_EQ(dealt["scene"].asString(), "GameScene");
    ASSERT_TRUE(dealt["selectable"].asBool());
    ASSERT_TRUE(dealt["controls.hint"].asBool());

    // Four pairs and a King in the bottom row, one of them with the deck's 5.
    ASSERT_TRUE(game.ask("press hint")["ok"].asBool());
    EXPECT_EQ(game.ask("state")["toast.text"].asString(), "Move 1 of 5");
    // The hints run on the game's clock: 0.3 s after the press the first is fully shown, at 0.8 s
    // the second has taken over, and at 4.8 s all five are through and the control is free again.
    game.ask("wait 0.3");
    Json shown = game.ask("state");
    EXPECT_NEAR(shown["toast.alpha"].asNumber(), 0.75, 1e-6);
    // The control stays off while the hints are shown.
    EXPECT_FALSE(shown["hintEnabled"].asBool());
    game.ask("wait 0.5");
    EXPECT_EQ(game.ask("state")["toast.text"].asString(), "Move 2 of 5");
    game.ask("wait 4");
    Json over = game.ask("state");
    EXPECT_EQ(over["toast.text"].asString(), "");
    EXPECT_NEAR(over["toast.alpha"].asNumber(), 0, 1e-6);
    EXPECT_TRUE(over["hintEnabled"].asBool());

    // A pair in the pyramid, then the deck's 5 with the 8: both taken back.
    std::string before = tableOf(over);
    ASSERT_TRUE(game.ask("tap pyramid 7 0")["ok"].asBool());
    game.ask("wait 1");
    // The deck's top card finds its partner in the pyramid by itself, so a single tap plays the
    // pair.
    ASSERT_TRUE(game.ask("tap deck")["ok"].asBool());
    game.ask("wait 1");
    Json played = game.ask("state");
    EXPECT_EQ(played["score"].asInt(), 100);
    // Makes sure the two moves did change the table; otherwise the comparison after the undos
    // would prove nothing.
    EXPECT_NE(tableOf(played), before);
    ASSERT_TRUE(game.ask("press undo")["ok"].asBool());
    game.ask("wait 0.6");
    ASSERT_TRUE(game.ask("press undo")["ok"].asBool());
    game.ask("wait 0.6");
    Json undone = game.ask("state");
    EXPECT_EQ(tableOf(undone), before);
    // Two pairs played and two undos: each undo counts as a move of its own, so the total is 4 and
    // not 0.
    EXPECT_EQ(undone["moves"].asInt(), 4);

    // Back to the title through the quit dialog.
    game.ask("back");
    // The key takes effect in the next frame, so one has to pass before the dialog can be seen.
    game.ask("frames 1");
    ASSERT_TRUE(game.ask("state")["dialogs.quit"].asBool());
    game.ask("wait 0.35"); // the dialog slides in before a finger can reach it
    ASSERT_TRUE(game.ask("press quit-yes")["ok"].asBool());
    // The change of scene is not immediate: at 0.05 s after the press the table is still there, at
    // 0.15 s the title is.
    game.ask("wait 0.05");
    EXPECT_EQ(game.ask("state")["scene"].asString(), "GameScene");
    game.ask("wait 0.1");
    EXPECT_EQ(game.ask("state")["scene"].asString(), "TitleScene");

    // And out of the program.
    game.ask("back");
    game.ask("frames 1");
    ASSERT_TRUE(game.ask("state")["dialogs.quit"].asBool());
    game.ask("wait 0.35"); // the dialog slides in before a finger can reach it
    // Taken just before the press, as the start for measuring when the program quits.
    double pressed = game.ask("state")["time"].asNumber();
    ASSERT_TRUE(game.ask("press quit-yes")["ok"].asBool());
    game.ask("wait 0.3");
    EXPECT_EQ(game.ask("state")["scene"].asString(), "TitleScene") << "still running";
    // The wait ends where the program quits, 0.4 s after the press.
    Json last = game.ask("wait 1");
    EXPECT_TRUE(last["ok"].asBool());
    // A full wait would end about 1.3 s after the press. The answer's time of 0.4 s shows the wait
    // was cut short by the program's end, and that it was answered nonetheless.
    EXPECT_NEAR(last["time"].asNumber(), pressed + 0.4, 0.02);
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEndTitle, AKeptGameIsContinuedOrGivenUpForANewGameOfTheChoicesShown) {
    TempDir dir;
    HeadlessProcess game({"--config-dir", dir.path.string(), "--use-ads", "0", "--seed", "7"});
    // Leaves a table for the title through the quit dialog. Used only from a game, as the same
    // steps on the title would quit the program.
    auto toTheTitle = [&] {
        game.ask("back");
        game.ask("wait 0.35");
        ASSERT_TRUE(game.ask("press quit-yes")["ok"].asBool());
        game.ask("wait 0.2");
        ASSERT_EQ(game.ask("state")["scene"].asString(), "TitleScene");
    };
    // Opens the question on the title and answers it with the control named. It needs a kept game,
    // without which the first press is refused.
    auto answerGiveUp = [&](const char* answer) {
        ASSERT_TRUE(game.ask("press title-newgame")["ok"].asBool());
        game.ask("frames 1");
        EXPECT_TRUE(game.ask("state")["dialogs.giveUp"].asBool());
        game.ask("wait 0.35");
        ASSERT_TRUE(game.ask(std::string("press ") + answer)["ok"].asBool());
        game.ask("frames 1");
    };
    EXPECT_FALSE(game.ask("state")["continue"].asBool());
    EXPECT_FALSE(game.ask("press title-newgame")["ok"].asBool()) << "only with a game kept";
    game.ask("press play");
    game.ask("wait 5");
    // A single move is what makes the game worth keeping: the last part of the test shows that a
    // deal without one is not offered again.
    game.ask("tap deck");
    game.ask("wait 1");
    Json played = game.ask("state");
    ASSERT_EQ(played["moves"].asInt(), 1);
    toTheTitle();
    EXPECT_TRUE(game.ask("state")["continue"].asBool());

    // The answer no has to leave everything as it was: the dialog closes and the game can still be
    // continued.
    answerGiveUp("giveup-no");
    Json kept = game.ask("state");
    EXPECT_FALSE(kept["dialogs.giveUp"].asBool());
    EXPECT_TRUE(kept["continue"].asBool());
    game.ask("press decks"); // three decks now: Continue still plays the one-deck game
    game.ask("press play");
    game.ask("wait 1");
    Json continued = game.ask("state");
    // Deal, moves and size of the deck all match the game that was left, although the title now
    // shows three decks.
    EXPECT_EQ(continued["deal"].asInt(), played["deal"].asInt());
    EXPECT_EQ(continued["moves"].asInt(), 1);
    EXPECT_EQ(continued["deck"].items().size(), played["deck"].items().size());

    toTheTitle();
    // The answer yes leads straight to a new table, with no press of play, so the wait covers the
    // deal.
    answerGiveUp("giveup-yes");
    game.ask("wait 5");
    Json fresh = game.ask("state");
    ASSERT_EQ(fresh["scene"].asString(), "GameScene");
    EXPECT_EQ(fresh["moves"].asInt(), 0);
    EXPECT_NE(fresh["deal"].asInt(), played["deal"].asInt());
    // A set keeps a repeated name once, so fewer than 52 names show that some card lies on the
    // table twice, which one deck can't give.
    std::set<std::string> names;
    for (const Json& card : fresh["deck"].items())
        names.insert(card.asString());
    for (const Json& row : fresh["pyramid"].items())
        for (const Json& card : row.items())
            names.insert(card["name"].asString());
    EXPECT_LT(names.size(), 52u) << "a deal of three decks, the choice shown, has cards twice";

    toTheTitle();
    EXPECT_FALSE(game.ask("state")["continue"].asBool()) << "the new deal has no move yet";
    game.ask("press stats");
    game.ask("frames 1");
    // The game given up is counted under one deck, the kind it was dealt as, and not under the
    // three decks the title showed at the time.
    Json oneDeck = game.ask("state")["stats"]["byKind"]["1deck"];
    EXPECT_EQ(oneDeck["gamesPlayed"].asInt(), 1) << "the game given up";
    EXPECT_EQ(oneDeck["gamesWon"].asInt(), 0);
    // The wait of 1 s after the tap and the one after Continue make up the two seconds, so the
    // clock has to add up over both visits to the table.
    EXPECT_GE(oneDeck["totalTime"].asInt(), 2) << "its clock counted, as a finished game's";
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEndTitle, TheDailyDealIsTheSameCardsForADateInAnyFolderAndOthersTheNextDay) {
    auto dailyOn = [](const char* date) {
        TempDir dir; // a folder of its own each run
        // Three decks are asked for on purpose: the daily deal must ignore that, which the count
        // of names at the end shows.
        HeadlessProcess game(
            {"--config-dir", dir.path.string(), "--use-ads", "0", "--decks", "3", "--today", date});
        game.ask("press daily");
        game.ask("wait 5");
        Json s = game.ask("state");
        EXPECT_EQ(s["daily"].asString(), date);
        EXPECT_TRUE(s["winnable"].asBool());
        std::string cards;
        // Deck first and then the pyramid by rows, so equal texts mean the same cards in the same
        // places. The spaces let the text be split into names again below.
        for (const Json& card : s["deck"].items())
            cards += card.asString() + " ";
        for (const Json& row : s["pyramid"].items())
            for (const Json& card : row.items())
                cards += card["name"].asString() + " ";
        EXPECT_EQ(game.finish(), 0);
        return cards;
    };
    std::string first = dailyOn("2027-03-14");
    // The second call has a new folder and a new process, so nothing but the date can make the
    // cards agree.
    EXPECT_EQ(dailyOn("2027-03-14"), first);
    EXPECT_NE(dailyOn("2027-03-15"), first);
    std::set<std::string> names;
    std::istringstream words(first);
    for (std::string name; words >> name;)
        names.insert(name);
    EXPECT_EQ(names.size(), 52u) << "one deck, whatever the run's choice";
}

TEST(EndToEndTitle, EachRuleSetHasADailyDealItCanWin) {
    auto dailyOn = [](const char* date, const char* rules) {
        TempDir dir;
        HeadlessProcess game({"--config-dir", dir.path.string(), "--use-ads", "0", "--rules", rules,
                              "--today", date});
        game.ask("press daily");
        game.ask("wait 5");
        Json s = game.ask("state");
        EXPECT_EQ(s["daily"].asString(), date);
        EXPECT_TRUE(s["winnable"].asBool()) << rules << " on " << date;
        EXPECT_EQ(game.finish(), 0);
        // The deal number alone is enough to compare here. Whole numbers of this size are exact in
        // floating point, so comparing for equality is sound.
        return s["deal"].asNumber();
    };
    // On the 17th both rule sets win the date's first deal; on the 18th only the classic
    // rules win it, and the easy ones go on to a later deal.
    EXPECT_EQ(dailyOn("2027-01-17", "classic"), dailyOn("2027-01-17", "easy"));
    EXPECT_NE(dailyOn("2027-01-18", "classic"), dailyOn("2027-01-18", "easy"));
}

TEST(EndToEndTitle, EachRunCountsALaunch) {
    TempDir dir;
    // Both runs use the same folder, and the number of the run is the count expected. It is raised
    // by the time the first state can be asked for: the first run already shows 1, not 0.
    for (int launch = 1; launch <= 2; ++launch) {
        HeadlessProcess game({"--config-dir", dir.path.string(), "--use-ads", "0"});
        EXPECT_EQ(game.ask("state")["settings.launches"].asInt(), launch);
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEndTitle, TheTitleAndHelpStatesHoldOnlyTheirOwnKeys) {
    using Keys = std::vector<std::string>;
    TempDir dir;
    HeadlessProcess game({"--config-dir", dir.path.string(), "--use-ads", "0"});
    Json title = game.ask("state");
    // The whole list is compared, in alphabetical order, so a key added to the title's state has
    // to be added here at its place or the test fails.
    EXPECT_EQ(title.keys(),
              (Keys{"adOnScreen", "ads", "continue", "decks", "dialogs", "rules", "scene",
                    "settings", "soundOn", "sounds", "time", "today", "winnableOnly"}));
    EXPECT_EQ(title["dialogs"].keys(), (Keys{"background", "giveUp", "quit"}));
    // A new folder holds the launch count and nothing else: the other choices show their defaults
    // without being stored until someone changes them.
    EXPECT_EQ(title["settings"].keys(), Keys{"launches"});
    // The key is there even with nothing to show, so a reader can tell null from a key that is
    // missing.
    EXPECT_TRUE(title["adOnScreen"].isNull());

    ASSERT_TRUE(game.ask("press help")["ok"].asBool());
    // Asked before any frame has passed, so it still comes from the title and holds the sound of
    // the press. Reading the state empties the list, which is why the next one has none.
    Json tapped = game.ask("state");
    ASSERT_EQ(tapped["sounds"].size(), 1u);
    EXPECT_EQ(tapped["sounds"][0].asString(), "title:0");
    game.ask("frames 1");
    Json help = game.ask("state");
    EXPECT_EQ(help["scene"].asString(), "HelpScene");
    EXPECT_EQ(help.keys(), (Keys{"adOnScreen", "ads", "scene", "settings", "sounds", "time"}));
    EXPECT_EQ(help["sounds"].size(), 0u) << "only the sounds since the previous state";

    game.ask("back");
    EXPECT_EQ(game.ask("state")["scene"].asString(), "HelpScene") << "the key goes down next frame";
    game.ask("frames 1");
    EXPECT_EQ(game.ask("state")["scene"].asString(), "TitleScene");
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEndTitle, TheDayOfTheDailyDealIsTheLocalDateOrTheOneAskedFor) {
    TempDir dir;
    // A leap day: 2028 is divisible by 4, so the date exists and has to come back unchanged.
    HeadlessProcess asked({"--today", "2028-02-29", "--config-dir", dir.path.string()});
    EXPECT_EQ(asked.ask("state")["today"].asString(), "2028-02-29");
    EXPECT_EQ(asked.finish(), 0);
    // The same folder again, now without --today: the date asked for in the run before must not
    // have been stored.
    HeadlessProcess local({"--config-dir", dir.path.string()});
    EXPECT_EQ(local.ask("state")["today"].asString(), solver::isoText(solver::localToday()));
    EXPECT_EQ(local.finish(), 0);
}

TEST(EndToEndTitle, TheOptionsScreenSwitchesSoundAndFastAnimationsForTheNextRunToo) {
    TempDir dir;
    // Shared by both runs, so the second finds what the first stored.
    std::vector<std::string> args = {"--config-dir", dir.path.string(), "--use-ads", "0"};
    {
        HeadlessProcess game(args);
        ASSERT_TRUE(game.ask("press options")["ok"].asBool());
        game.ask("wait 0.1");
        Json shown = game.ask("state");
        ASSERT_EQ(shown["scene"].asString(), "OptionsScene");
        // The defaults in a new folder are normal speed with sound on. Both are then switched to
        // the opposite, so the second run can't pass by merely showing defaults.
        EXPECT_FALSE(shown["fast"].asBool());
        EXPECT_TRUE(shown["soundOn"].asBool());
        ASSERT_TRUE(game.ask("press fast")["ok"].asBool());
        ASSERT_TRUE(game.ask("press sound")["ok"].asBool());
        Json switched = game.ask("state");
        EXPECT_TRUE(switched["fast"].asBool());
        EXPECT_FALSE(switched["soundOn"].asBool());
        ASSERT_TRUE(game.ask("press close")["ok"].asBool());
        game.ask("wait 0.1");
        Json title = game.ask("state");
        EXPECT_EQ(title["scene"].asString(), "TitleScene");
        // The title reads the same sound setting, so the switch has to reach it without a restart.
        EXPECT_FALSE(title["soundOn"].asBool());
        EXPECT_EQ(game.finish(), 0);
    }
    HeadlessProcess next(args);
    ASSERT_TRUE(next.ask("press options")["ok"].asBool());
    next.ask("wait 0.1");
    Json kept = next.ask("state");
    EXPECT_TRUE(kept["fast"].asBool());
    EXPECT_FALSE(kept["soundOn"].asBool());
    // This time the screen is left by the back key rather than its close control, and both have to
    // lead to the title.
    next.ask("back");
    next.ask("wait 0.1");
    EXPECT_EQ(next.ask("state")["scene"].asString(), "TitleScene");
    EXPECT_EQ(next.finish(), 0);
}

TEST(EndToEndTitle, TheRulesAreTheRunsPickElseTheStoredOneAndTheControlSwitchesAndStoresThem) {
    struct Case {
        const char* stored; ///< the settings file's rules line, or none
        std::vector<std::string> args;
        const char* rules;
    };
    // An option beats the stored value, and a stored value beats the default, easy. Stored 0 is
    // easy and 1 is classic; 2, -1 and the word "classic" are not valid there and fall back to
    // easy instead of stopping the program.
    const Case cases[] = {
        {nullptr, {}, "easy"},
        {nullptr, {"--rules", "classic"}, "classic"},
        {nullptr, {"--rules=classic"}, "classic"},
        {"rules=1\n", {}, "classic"},
        {"rules=1\n", {"--rules", "easy"}, "easy"},
        {"rules=0\n", {"--headless", "--rules", "classic"}, "classic"},
        {"rules=2\n", {}, "easy"},
        {"rules=-1\n", {}, "easy"},
        {"rules=classic\n", {}, "easy"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // A null pointer means that no settings file is written, as on a first run.
        if (c.stored) dir.file("settings", c.stored);
        std::vector<std::string> args{"--config-dir", dir.path.string(), "--use-ads", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        HeadlessProcess game(args);
        EXPECT_EQ(game.ask("state")["rules"].asString(), c.rules)
            << (c.stored ? c.stored : "nothing stored") << ", " << c.args.size() << " arguments";
        EXPECT_EQ(game.finish(), 0);
    }

    struct Refusal {
        std::vector<std::string> args;
        const char* error;
    };
    // Unlike a bad stored value, a bad option is an error. Names are matched with their case, so
    // "Classic" is refused, and an empty value after "=" gets another message than no value at
    // all.
    const Refusal refused[] = {
        {{"--rules", "hard"}, "bad value for --rules: 'hard'"},
        {{"--headless", "--rules", "Classic"}, "bad value for --rules: 'Classic'"},
        {{"--rules="}, "bad value for --rules: ''"},
        {{"--rules"}, "--rules needs a value"},
    };
    for (const Refusal& r : refused) {
        RunResult run = runPyramid(r.args);
        EXPECT_EQ(run.status, 2) << r.error;
        EXPECT_NE(run.err.find(r.error), std::string::npos) << run.err;
    }
    EXPECT_NE(runPyramid({"--help"}).out.find("--rules easy|classic"), std::string::npos);

    // The control switches the run's rules and stores them; the next run starts there.
    TempDir dir;
    // Nothing is stored here yet, so the first press goes from easy to classic.
    std::vector<std::string> args{"--config-dir", dir.path.string(), "--use-ads", "0"};
    {
        HeadlessProcess game(args);
        ASSERT_TRUE(game.ask("press rules")["ok"].asBool());
        Json classic = game.ask("state");
        EXPECT_EQ(classic["rules"].asString(), "classic");
        EXPECT_EQ(classic["settings.rules"].asInt(), 1);
        game.ask("press rules");
        EXPECT_EQ(game.ask("state")["rules"].asString(), "easy");
        EXPECT_EQ(game.ask("state")["settings.rules"].asInt(), 0);
        // The third press leaves classic stored. Ending on easy would prove nothing, since the
        // next run would show easy by default as well.
        game.ask("press rules");
        EXPECT_EQ(game.finish(), 0);
    }
    HeadlessProcess again(args);
    EXPECT_EQ(again.ask("state")["rules"].asString(), "classic");
    EXPECT_EQ(again.finish(), 0);
}

TEST(EndToEndTitle, ATapOnAChoicesSidePicksItAndAPressSwitches) {
    TempDir dir;
    HeadlessProcess title({"--config-dir", dir.path.string(), "--use-ads", "0"});
    title.ask("wait 1");
    struct Choice {
        const char* control;
        const char* state; ///< what it shows in `state`
        int left, right;   ///< each side's value there (a switch's as 0 or 1)
    };
    // Brings the three kinds of value to one int. Decks is told by its right side, 3, and is a
    // number already; rules is text, where classic counts as 1; what is left is a bool.
    auto shown = [&](const Choice& c) {
        Json s = title.ask("state")[c.state];
        if (c.right == 3) return s.asInt();
        if (s.type() == Json::Type::String) return int(s.asString() == "classic");
        return int(s.asBool());
    };
    // The name of the control and the key in the state can differ: "winnable" is pressed,
    // "winnableOnly" is read.
    for (const Choice& c :
         {Choice{"decks", "decks", 1, 3}, Choice{"winnable", "winnableOnly", 0, 1},
          Choice{"rules", "rules", 0, 1}}) {
        SCOPED_TRACE(c.control);
        Json at = title.ask(std::string("locate ") + c.control);
        ASSERT_TRUE(at["ok"].asBool());
        auto clickSide = [&](double side) {
            // Steps a quarter of the width from x, which puts the click in the middle of one half:
            // with x 100 and w 80, the left side is clicked at 80 and the right at 120.
            double x = at["x"].asNumber() + side * at["w"].asNumber() / 4;
            title.ask("click " + std::to_string(x) + " " + std::to_string(at["y"].asNumber()));
        };
        // The step, and the side shown after it.
        const std::pair<std::string, int> steps[] = {
            {"left", c.left}, {"right", c.right}, {"right", c.right},
            {"left", c.left}, {"press", c.right}, {"press", c.left},
        };
        // The steps count on starting at the left side, the default in a new folder.
        ASSERT_EQ(shown(c), c.left);
        // The second tap on the right finds that side already picked and must leave it, where a
        // press would switch. The two presses go there and back, so each control ends on its left
        // side again.
        for (const auto& [step, expected] : steps) {
            if (step == "press")
                title.ask(std::string("press ") + c.control);
            else
                clickSide(step == "left" ? -1 : 1);
            // A frame has to pass for the click to be handled before the state is read.
            title.ask("frames 1");
            EXPECT_EQ(shown(c), expected) << step;
        }
    }
    EXPECT_EQ(title.finish(), 0);
}
