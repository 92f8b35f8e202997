// End-to-end: the interstitial between two games and its pacing, through the protocol.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Each test drives one game process, moving its clock with waits and frames and then reading what
// happened from the answer to "state". The network calls are matched as whole strings in the "ads"
// list of that answer. That list is not a full history: the first test expects a show entry in one
// answer and none in a later one. Where a "state" is asked therefore matters, and an extra one may
// change what the next check sees.
bool contains(const Json& list, const std::string& entry) {
    const auto& items = list.items();
    return std::any_of(items.begin(), items.end(),
                       [&](const Json& j) { return j.asString() == entry; });
}

class AdsEndToEnd : public ::testing::Test {
  protected:
    // Must stay the first member: members are initialised in the order of declaration, and deck
    // and dir are both made from it.
    TempDir temp;
    std::string deck = temp.file("deck", kWinnableDeck);
    std::string dir = temp.path.string();
};

} // namespace

TEST_F(AdsEndToEnd, AnInterstitialBetweenGamesAtMostEveryNinetySeconds) {
    HeadlessProcess game({"--deck", deck, "--config-dir", dir});
    ASSERT_TRUE(game.ask("press play")["ok"].asBool());
    game.ask("wait 80");
    Json started = game.ask("state");
    ASSERT_EQ(started["scene"].asString(), "GameScene");
    EXPECT_TRUE(contains(started["ads"], "A.interstitial.loaded"));

    // ASSERT stops at the first refused tap, since later cards only come free once the earlier
    // ones have gone.
    for (auto [row, col] : kWinningTaps) {
        ASSERT_TRUE(game.ask("tap pyramid " + std::to_string(row) + " " + std::to_string(col))["ok"]
                        .asBool());
        game.ask("wait 1");
    }
    game.ask("wait 2");
    Json won = game.ask("state");
    ASSERT_TRUE(won["dialogs.win"].asBool());
    ASSERT_GT(won["time"].asNumber(), 95.0);

    // The hand-over: progress at once, the interstitial after 0.5 s, the next game at 0.75 s.
    ASSERT_TRUE(game.ask("press win-ok")["ok"].asBool());
    Json handOver = game.ask("state");
    EXPECT_TRUE(handOver["dialogs.progress"].asBool());
    EXPECT_FALSE(contains(handOver["ads"], "A.interstitial.show"));
    // 0.45 s and then 0.55 s after OK bracket the 0.5 s mark from both sides.
    game.ask("wait 0.45");
    EXPECT_FALSE(contains(game.ask("state")["ads"], "A.interstitial.show"));
    game.ask("wait 0.1");
    Json shown = game.ask("state");
    EXPECT_TRUE(contains(shown["ads"], "A.interstitial.show"));
    EXPECT_EQ(shown["adOnScreen"].asString(), "A.interstitial");
    EXPECT_FALSE(shown["dialogs.progress"].asBool());
    EXPECT_EQ(shown["score"].asInt(), won["score"].asInt()) << "the next game comes at 0.75 s";
    // 0.45 + 0.1 + 0.25 = 0.8 s, just past 0.75 s. The ad is still open here, so the deal does not
    // wait for it to be closed.
    game.ask("wait 0.25");
    Json next = game.ask("state");
    EXPECT_EQ(next["score"].asInt(), 0);
    EXPECT_TRUE(next["dealing"].asBool());

    ASSERT_TRUE(game.ask("press ad-close")["ok"].asBool());
    game.ask("frames 2");
    Json closed = game.ask("state");
    EXPECT_TRUE(closed["adOnScreen"].isNull());
    EXPECT_TRUE(contains(closed["ads"], "A.interstitial.closed"));
    EXPECT_TRUE(contains(closed["ads"], "A.interstitial.loaded")) << "a new one is loaded";

    // Less than 90 s after that attempt: the next game follows after 0.1 s, no ad.
    game.ask("wait 60");
    // About 61 s have passed since the attempt when the new game is confirmed, well inside the 90
    // s.
    game.ask("press newgame");
    game.ask("wait 0.35"); // the dialog slides in before a finger can reach it
    game.ask("press newgame-yes");
    Json refused = game.ask("state");
    EXPECT_FALSE(refused["dialogs.progress"].asBool());
    game.ask("wait 0.15");
    Json quick = game.ask("state");
    EXPECT_TRUE(quick["dealing"].asBool());
    EXPECT_FALSE(contains(quick["ads"], "A.interstitial.show"));

    // 90 s after the attempt the interstitial is due again.
    game.ask("wait 31");
    // With these 31 s and the dialog's 0.35 s, the confirmation comes about 92 s after the
    // attempt.
    game.ask("press newgame");
    game.ask("wait 0.35"); // the dialog slides in before a finger can reach it
    game.ask("press newgame-yes");
    EXPECT_TRUE(game.ask("state")["dialogs.progress"].asBool());
    game.ask("wait 0.55");
    EXPECT_TRUE(contains(game.ask("state")["ads"], "A.interstitial.show"));
    EXPECT_EQ(game.finish(), 0);
}

// Switching ads off silences network A alone, so the hand-over still goes through the progress
// dialog and the deal is checked at 0.8 s, past the 0.75 s mark.
TEST_F(AdsEndToEnd, WithoutAdsTheNextGameFollowsAtOnce) {
    HeadlessProcess game({"--scene", "GameScene", "--use-ads", "0", "--config-dir", dir});
    game.ask("wait 40");
    Json started = game.ask("state");
    EXPECT_TRUE(contains(started["ads"], "A.initialize"));
    EXPECT_TRUE(contains(started["ads"], "B.banner.load banner")) << "network B still loads";
    // rfind with position 0 tests only the start of the string: "B.banner.load banner" passes,
    // "A.interstitial.loaded" would fail.
    for (const Json& call : started["ads"].items())
        EXPECT_TRUE(call.asString().rfind("A.", 0) != 0 || call.asString() == "A.initialize")
            << "no network A ad is asked for: " << call.asString();
    game.ask("press newgame");
    game.ask("wait 0.35"); // the dialog slides in before a finger can reach it
    game.ask("press newgame-yes");
    EXPECT_TRUE(game.ask("state")["dialogs.progress"].asBool()) << "network B still has a video";
    game.ask("wait 0.8");
    Json after = game.ask("state");
    EXPECT_TRUE(after["adOnScreen"].isNull());
    EXPECT_TRUE(after["dealing"].asBool());
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(AdsEndToEnd, TheBackKeyClosesTheInterstitialAndLeavesTheTableAlone) {
    HeadlessProcess game({"--scene", "GameScene", "--deck", deck, "--config-dir", dir});
    // The first interstitial need not wait 90 s: here it is up about 41 s after the start.
    game.ask("wait 40");
    game.ask("press newgame");
    game.ask("wait 0.35"); // the dialog slides in before a finger can reach it
    game.ask("press newgame-yes");
    game.ask("wait 0.55");
    // Without an ad on the screen the back key would open the quit dialog, so the rest would test
    // something else.
    ASSERT_FALSE(game.ask("state")["adOnScreen"].isNull());

    game.ask("back");
    game.ask("frames 1");
    Json closed = game.ask("state");
    EXPECT_TRUE(closed["adOnScreen"].isNull());
    EXPECT_TRUE(contains(closed["ads"], "A.interstitial.closed"));
    EXPECT_FALSE(closed["dialogs.quit"].asBool()) << "the back key went to the ad alone";
    EXPECT_FALSE(closed["dialogs.background"].asBool());
    // Now just over 1 s after the confirmation: closing the ad early must not cancel the deal
    // planned for 0.75 s.
    game.ask("wait 0.5");
    EXPECT_TRUE(game.ask("state")["dealing"].asBool()) << "the next game follows as planned";
    EXPECT_EQ(game.finish(), 0);
}
