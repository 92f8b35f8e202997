// End-to-end: the game played from the keyboard alone. Tab and Shift+Tab move the focus
// over the controls a finger could tap now, the arrows over the cards in play, Return
// and Space tap what has the focus. And what a screen reader is told of the table.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// What has the focus after the key, or "" for nothing.
std::string focusAfter(HeadlessProcess& game, const std::string& key) {
    // EXPECT is used because ASSERT_* needs a function returning void: a refused key is reported
    // and the focus is still read.
    EXPECT_TRUE(game.ask("key " + key)["ok"].asBool()) << key;
    // A frame runs between the key and the question, so the state is read after the game has had a
    // turn to act on the key.
    game.ask("frames 1");
    Json state = game.ask("state");
    // The state carries no focus entry while nothing is focused; has() tells that apart.
    return state.has("focus") ? state["focus"].asString() : "";
}

// Steps build on one another: each key moves the focus from where the step before left it, so the
// order of a list matters.
struct Step {
    const char* key;
    const char* focus;
};

void expectSteps(HeadlessProcess& game, const std::vector<Step>& steps) {
    for (const Step& s : steps)
        EXPECT_EQ(focusAfter(game, s.key), s.focus) << "after " << s.key;
}

// The names are wrapped in std::string because a braced list in a range-for needs one element
// type. Two starts with the same `dir` share the game kept there.
HeadlessProcess start(const TempDir& dir, std::vector<std::string> args) {
    for (const std::string& more :
         {std::string("--screen"), std::string("540x960"), std::string("--config-dir"),
          dir.path.string(), std::string("--use-ads"), std::string("0")})
        args.push_back(more);
    return HeadlessProcess(args);
}

TEST(EndToEndKeyboard, TabGoesOverTheTitlesControlsInReadingOrderAndReturnTapsThem) {
    TempDir dir;
    HeadlessProcess title = start(dir, {});
    title.ask("wait 1");
    // Nine controls form a ring: the ninth Tab reaches quit and the tenth is back at rules. From
    // there Shift+Tab wraps to quit, and five more go back to play, where Return acts next.
    expectSteps(title, {{"Tab", "rules"},
                        {"Tab", "decks"},
                        {"Tab", "winnable"},
                        {"Tab", "play"},
                        {"Tab", "help"},
                        {"Tab", "daily"},
                        {"Tab", "stats"},
                        {"Tab", "options"},
                        {"Tab", "quit"},
                        {"Tab", "rules"},
                        {"Shift+Tab", "quit"},
                        {"Shift+Tab", "options"},
                        {"Shift+Tab", "stats"},
                        {"Shift+Tab", "daily"},
                        {"Shift+Tab", "help"},
                        {"Shift+Tab", "play"}});
    // One frame after Return the focus is still on play; the scene has changed by the end of the
    // second that follows.
    EXPECT_EQ(focusAfter(title, "Return"), "play");
    title.ask("wait 1");
    EXPECT_EQ(title.ask("state")["scene"].asString(), "GameScene");
    EXPECT_EQ(title.finish(), 0);
}

TEST(EndToEndKeyboard, TheArrowsGoOverTheCardsInPlayAndReturnPlaysThem) {
    TempDir dir;
    HeadlessProcess table =
        start(dir, {"--scene", "GameScene", "--fresh", "--deck", dir.file("deck", kWinnableDeck)});
    table.ask("wait 5");
    // Only free cards and the piles' top cards take the focus.
    expectSteps(table, {{"Right", "pyramid 7 0"},
                        {"Right", "pyramid 7 1"},
                        {"Right", "pyramid 7 2"},
                        {"Left", "pyramid 7 1"},
                        {"Up", "deck"},
                        {"Down", "pyramid 7 2"},
                        {"Left", "pyramid 7 1"},
                        {"Left", "pyramid 7 0"}});
    focusAfter(table, "Return");
    table.ask("wait 1");
    Json state = table.ask("state");
    EXPECT_EQ(state["score"].asInt(), 50) << "the focused card and its partner are played";
    EXPECT_FALSE(state.has("focus")) << "a played card keeps no focus";
    // From where the played card lay.
    EXPECT_EQ(focusAfter(table, "Right"), "pyramid 7 2");
    // Right has passed over 7 1, which was the next card before the pair was played. Space now
    // plays 7 2 with its partner as Return did, taking the score from 50 to 100.
    focusAfter(table, "Space");
    table.ask("wait 1");
    EXPECT_EQ(table.ask("state")["score"].asInt(), 100);
    EXPECT_EQ(table.finish(), 0);
}

TEST(EndToEndKeyboard, UnderADialogTheFocusGoesOverItsControlsOnly) {
    TempDir dir;
    HeadlessProcess table = start(dir, {"--scene", "GameScene", "--fresh", "--seed", "4"});
    table.ask("wait 5");
    table.ask("press lost-close"); // this deal cannot be won: its banner goes first
    // The hint control gets the focus first, so that the dialog opening over it has a focus to
    // take away.
    EXPECT_EQ(focusAfter(table, "Tab"), "hint");
    table.ask("press newgame");
    table.ask("wait 1");
    EXPECT_EQ(table.ask("state").has("focus"), false) << "the hint control lies under the dialog";
    // Three controls form a ring, so the fourth Tab is back at replay. Right does not move along a
    // dialog's controls and leaves the focus where it is.
    expectSteps(table, {{"Tab", "newgame-replay"},
                        {"Tab", "newgame-yes"},
                        {"Tab", "newgame-no"},
                        {"Tab", "newgame-replay"},
                        {"Right", "newgame-replay"}});
    EXPECT_EQ(focusAfter(table, "Shift+Tab"), "newgame-no");
    // With a control focused Return taps that control, here No; with none focused it answers Yes,
    // as the next test shows.
    focusAfter(table, "Return");
    table.ask("wait 1");
    EXPECT_FALSE(table.ask("state")["dialogs"]["newGame"].asBool());
    EXPECT_EQ(table.finish(), 0);
}

TEST(EndToEndKeyboard, WithNothingFocusedReturnSaysYesAndSpaceTapsTheDeck) {
    TempDir dir;
    HeadlessProcess table = start(dir, {"--scene", "GameScene", "--fresh", "--seed", "4"});
    table.ask("wait 5");
    focusAfter(table, "Space");
    table.ask("wait 1");
    // Turning a deck card counts as a move. Without this 1, the 0 after the new game below would
    // prove nothing.
    EXPECT_EQ(table.ask("state")["moves"].asInt(), 1);
    table.ask("press newgame");
    table.ask("wait 1");
    focusAfter(table, "Return");
    table.ask("wait 1");
    EXPECT_EQ(table.ask("state")["moves"].asInt(), 0) << "a new game";
    EXPECT_FALSE(table.ask("key Escape2")["ok"].asBool());
    EXPECT_EQ(table.finish(), 0);
}

TEST(EndToEndKeyboard, AScreenReaderIsToldOfPairsDialogsAndTheWin) {
    TempDir dir;
    const std::string deck = dir.file("deck", kWinnableDeck);
    {
        HeadlessProcess table = start(dir, {"--scene", "GameScene", "--fresh", "--deck", deck});
        table.ask("wait 5");
        EXPECT_EQ(table.ask("said")["count"].asInt(), 0) << "the deal says nothing";
        table.ask("tap pyramid 7 0");
        table.ask("wait 1");
        EXPECT_EQ(table.ask("said")["said"].asString(), "Pair played. Score 50.");
        table.ask("press newgame");
        table.ask("wait 1");
        EXPECT_EQ(table.ask("said")["said"].asString(),
                  "Start a new game? Yes, no, or replay this deal.");
        table.ask("press newgame-no");
        table.ask("wait 1");
        // The loop starts at 1 because the tap on 7 0 above stands for the first entry.
        for (std::size_t i = 1; i < kWinningTaps.size(); ++i) {
            auto [row, col] = kWinningTaps[i];
            table.ask("tap pyramid " + std::to_string(row) + " " + std::to_string(col));
            table.ask("wait 1");
        }
        table.ask("wait 2");
        // The score is read from the state rather than written out, so the sentence is held to the
        // game's own figure.
        std::string score = std::to_string(table.ask("state")["score"].asInt());
        EXPECT_EQ(table.ask("said")["said"].asString(), "You won! Score " + score + ".");
        EXPECT_EQ(table.finish(), 0);
    }
    {
        // A game brought back starts with its own figures, which are no news.
        HeadlessProcess played = start(dir, {"--scene", "GameScene", "--deck", deck});
        played.ask("wait 5");
        played.ask("tap pyramid 7 0");
        played.ask("wait 1");
        EXPECT_EQ(played.finish(), 0);
        // Started without --fresh on the same directory, the game kept there comes back although
        // --deck names a deal: the score is 50 at once, yet nothing is said.
        HeadlessProcess resumed = start(dir, {"--scene", "GameScene", "--deck", deck});
        resumed.ask("wait 1");
        EXPECT_EQ(resumed.ask("state")["score"].asInt(), 50);
        EXPECT_EQ(resumed.ask("said")["count"].asInt(), 0);
        EXPECT_EQ(resumed.finish(), 0);
    }
}

} // namespace
