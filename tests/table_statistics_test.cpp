// The player's record: figures by kind of deal, streaks, bests, and a reset that clears
// the record and nothing else.

#include "table/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(Statistics, FiguresOfASeriesOfGamesAsCountedByHand) {
    engine::Settings store;
    // Two keys that are not part of the record, there to show at the end that the reset leaves
    // them alone.
    store.setInt("sound", 0);
    store.setInt("launches", 12);
    // Both objects write to the same store; only the kind keeps their figures apart.
    Statistics one(store, Statistics::kindOf(1, false));
    Statistics three(store, Statistics::kindOf(3, false));

    one.gameStarted();
    Statistics::Bests first = one.gameWon(9000, 200, 90);
    EXPECT_FALSE(first.score || first.time) << "a first win beats nothing";
    one.gameStarted();
    Statistics::Bests second = one.gameWon(12000, 150, 95);
    EXPECT_TRUE(second.score);
    // 150 s beats 200 s: for time the lower figure is the better one.
    EXPECT_TRUE(second.time);
    one.gameStarted();
    one.gameLost(40);
    one.gameStarted();
    Statistics::Bests fourth = one.gameWon(8000, 300, 80);
    // Neither 8000 points nor 300 s is a best. The 80 moves are the fewest so far, but that is not
    // reported here; it shows only in the figures.
    EXPECT_FALSE(fourth.score || fourth.time);
    three.gameStarted();
    three.gameLost(10);

    Figures f = one.figures();
    EXPECT_EQ(f.gamesPlayed, 4);
    EXPECT_EQ(f.gamesWon, 3);
    EXPECT_DOUBLE_EQ(f.winRate(), 0.75);
    EXPECT_EQ(f.currentStreak, 1);
    // Two wins, then the loss sets the current streak back to 0, and the last win makes it 1.
    EXPECT_EQ(f.longestStreak, 2);
    EXPECT_EQ(f.bestScore, 12000);
    EXPECT_EQ(f.fastestWin, 150);
    EXPECT_EQ(f.fewestMoves, 80);
    // The lost game's 40 s count towards the total time, though not towards the fastest win.
    EXPECT_EQ(f.totalTime, 200 + 150 + 40 + 300);
    EXPECT_EQ(three.figures().gamesPlayed, 1) << "kept apart by kind";
    EXPECT_EQ(three.figures().gamesWon, 0);

    Statistics::reset(store);
    EXPECT_EQ(one.figures().gamesPlayed, 0);
    EXPECT_EQ(three.figures().totalTime, 0);
    // The fallback differs from the stored value, so a key removed by the reset would be noticed.
    EXPECT_EQ(store.getInt("sound", 1), 0);
    EXPECT_EQ(store.getInt("launches", 0), 12);
}

TEST(Statistics, TheDailyDealsStreakIsKeptInTheStoreAndClearedWithTheRecord) {
    engine::Settings store;
    auto day = [](int d) { return solver::CalendarDate{2027, 2, d}; };
    Statistics::dailyWon(store, day(27));
    Statistics::dailyWon(store, day(28));
    solver::DailyStreak s = Statistics::dailyStreak(store);
    EXPECT_EQ(s.current, 2);
    EXPECT_EQ(s.lastDayWon, solver::daysSinceEpoch(day(28)));
    // February 2027 has 28 days. The streak goes by the count of days, not by the day of the
    // month, so it reaches 3.
    Statistics::dailyWon(store, {2027, 3, 1}); // the next day, over the month's end
    EXPECT_EQ(Statistics::dailyStreak(store).current, 3);
    Statistics::dailyWon(store, {2027, 3, 3}); // a day missed
    s = Statistics::dailyStreak(store);
    // With 2 March missed the streak starts again at 1, and the longest stays at 3.
    EXPECT_EQ(s.current, 1);
    EXPECT_EQ(s.longest, 3);

    Statistics::rememberDaily(store, {2027, 3, 14}, 4000000000u); // above INT_MAX
    EXPECT_EQ(Statistics::dailyOfDeal(store, 4000000000u), (solver::CalendarDate{2027, 3, 14}));
    EXPECT_EQ(Statistics::dailyOfDeal(store, 17), std::nullopt) << "another deal";

    Statistics::reset(store);
    EXPECT_EQ(Statistics::dailyStreak(store).longest, 0);
}

TEST(Statistics, EachRuleSetKeepsItsOwnRecordAndTheEasyOneItsNamesFromBefore) {
    engine::Settings store;
    // A record kept before there were other rules.
    store.setInt("stats.1deck.played", 5);
    // An easy streak of 2 that ended on 13 March, so a win on the 14th wrongly booked to it would
    // make it 3.
    store.setInt("stats.daily.dayStreak", 2);
    store.setInt("stats.daily.lastDayWon", int(solver::daysSinceEpoch({2027, 3, 13})));
    Statistics easy(store, Statistics::kindOf(1, false, rules::Set::Easy));
    Statistics classic(store, Statistics::kindOf(1, false, rules::Set::Classic));
    // The easy rules read the old key without any prefix; the classic ones put "classic-" before
    // the kind.
    EXPECT_EQ(easy.figures().gamesPlayed, 5);

    classic.gameStarted();
    classic.gameWon(5000, 120, 60);
    EXPECT_EQ(store.getInt("stats.classic-1deck.won", 0), 1);
    EXPECT_EQ(easy.figures().gamesPlayed, 5);
    EXPECT_EQ(easy.figures().gamesWon, 0);

    // The deal of the day: a deal and a streak of each rule set's own.
    using rules::Set;
    Statistics::dailyWon(store, {2027, 3, 14}, Set::Classic);
    // The same day's win starts a streak of 1 for the classic rules and leaves the easy one as it
    // was.
    EXPECT_EQ(Statistics::dailyStreak(store, Set::Classic).current, 1);
    EXPECT_EQ(Statistics::dailyStreak(store, Set::Easy).current, 2);
    Statistics::rememberDaily(store, {2027, 3, 14}, 17, Set::Easy);
    Statistics::rememberDaily(store, {2027, 3, 14}, 23, Set::Classic);
    EXPECT_EQ(Statistics::dailyOfDeal(store, 23, Set::Classic),
              (solver::CalendarDate{2027, 3, 14}));
    // Deal 23 was remembered for the classic rules only, so the easy ones do not know it.
    EXPECT_EQ(Statistics::dailyOfDeal(store, 23, Set::Easy), std::nullopt);
    EXPECT_EQ(Statistics::dailyOfDeal(store, 17, Set::Easy), (solver::CalendarDate{2027, 3, 14}));

    const std::vector<std::string>& kinds = Statistics::kinds();
    // The set drops repeated names, so a duplicate cannot make up the ten.
    EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()).size(), 10u);
    for (const char* kind : {"1deck", "3decks-winnable", "daily", "classic-1deck",
                             "classic-3decks-winnable", "classic-daily"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;

    // One reset covers the records and daily streaks of both rule sets.
    Statistics::reset(store);
    EXPECT_EQ(classic.figures().gamesWon, 0);
    EXPECT_EQ(Statistics::dailyStreak(store, Set::Classic).longest, 0);
}
