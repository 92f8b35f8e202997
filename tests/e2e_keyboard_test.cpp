// End-to-end: the game played from the keyboard alone. Tab and Shift+Tab move the focus
// over the controls a finger could tap now, the arrows over the cards in play, Return
// and Space tap what has the focus.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// What has the focus after the key, or "" for nothing.
std::string focusAfter(HeadlessProcess& game, const std::string& key) {
    EXPECT_TRUE(game.ask("key " + key)["ok"].asBool()) << key;
    game.ask("frames 1");
    Json state = game.ask("state");
    return state.has("focus") ? state["focus"].asString() : "";
}

struct Step {
    const char* key;
    const char* focus;
};

void expectSteps(HeadlessProcess& game, const std::vector<Step>& steps) {
    for (const Step& s : steps)
        EXPECT_EQ(focusAfter(game, s.key), s.focus) << "after " << s.key;
}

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
    expectSteps(title, {{"Tab", "decks"},
                        {"Tab", "winnable"},
                        {"Tab", "play"},
                        {"Tab", "help"},
                        {"Tab", "stats"},
                        {"Tab", "quit"},
                        {"Tab", "decks"},
                        {"Shift+Tab", "quit"},
                        {"Shift+Tab", "stats"}});
    focusAfter(title, "Shift+Tab");
    focusAfter(title, "Shift+Tab");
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
    focusAfter(table, "Space");
    table.ask("wait 1");
    EXPECT_EQ(table.ask("state")["score"].asInt(), 100);
    EXPECT_EQ(table.finish(), 0);
}

TEST(EndToEndKeyboard, UnderADialogTheFocusGoesOverItsControlsOnly) {
    TempDir dir;
    HeadlessProcess table = start(dir, {"--scene", "GameScene", "--fresh", "--seed", "4"});
    table.ask("wait 5");
    EXPECT_EQ(focusAfter(table, "Tab"), "hint");
    table.ask("press newgame");
    table.ask("wait 1");
    EXPECT_EQ(table.ask("state").has("focus"), false) << "the hint control lies under the dialog";
    expectSteps(table, {{"Tab", "newgame-replay"},
                        {"Tab", "newgame-yes"},
                        {"Tab", "newgame-no"},
                        {"Tab", "newgame-replay"},
                        {"Right", "newgame-replay"}});
    EXPECT_EQ(focusAfter(table, "Shift+Tab"), "newgame-no");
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
    EXPECT_EQ(table.ask("state")["moves"].asInt(), 1);
    table.ask("press newgame");
    table.ask("wait 1");
    focusAfter(table, "Return");
    table.ask("wait 1");
    EXPECT_EQ(table.ask("state")["moves"].asInt(), 0) << "a new game";
    EXPECT_FALSE(table.ask("key Escape2")["ok"].asBool());
    EXPECT_EQ(table.finish(), 0);
}

} // namespace
