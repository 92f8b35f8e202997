// The deal of the day: dates read strictly, its label, one winnable deal a date, the
// same on every run, and the streak of days won in a row.

#include "solver/daily_deal.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using solver::CalendarDate;

// Unreadable text is recorded as a failure and gives a default date, so the test carries on
// without reading an empty optional.
CalendarDate date(const char* text) {
    auto d = solver::parseDate(text);
    EXPECT_TRUE(d) << text;
    return d.value_or(CalendarDate{});
}

TEST(DailyDeal, DatesAreReadStrictlyAsYearMonthDay) {
    struct Good {
        const char* text;
        CalendarDate date;
    };
    // The leap-year cases cover both century rules: 2000 divides by 400 and has a 29 February,
    // while 1900 in the refused list does not.
    for (Good g : {Good{"2027-03-14", {2027, 3, 14}}, Good{"2024-02-29", {2024, 2, 29}},
                   Good{"2000-02-29", {2000, 2, 29}}, Good{"0001-01-01", {1, 1, 1}},
                   Good{"9999-12-31", {9999, 12, 31}}}) {
        EXPECT_EQ(solver::parseDate(g.text), std::optional(g.date)) << g.text;
        // Writing the date back must give the same ten characters, so year 1 is padded to "0001".
        EXPECT_EQ(solver::isoText(g.date), g.text);
    }
    // Besides days that do not exist, these are shapes a lenient number reader would let through:
    // missing zeros, blanks at either end, a plus sign within the right length, a letter in the
    // last place.
    for (const char* bad :
         {"2027-02-30", "2023-02-29", "1900-02-29", "2027-04-31", "2027-13-01", "2027-00-10",
          "2027-01-00", "0000-06-01", "2027-3-14", "27-03-14", "2027-03-14 ", " 2027-03-14",
          "+027-03-14", "2027/03/14", "2027-03-1x", "20270314", ""})
        EXPECT_FALSE(solver::parseDate(bad)) << "'" << bad << "'";
}

TEST(DailyDeal, TheLabelNamesTheDayAndTheMonth) {
    struct Case {
        const char* day;
        const char* label;
    };
    // The day is written without its leading zero: "2027-01-01" becomes "1 January".
    for (Case c :
         {Case{"2027-03-14", "Daily \u00b7 14 March"}, Case{"2027-01-01", "Daily \u00b7 1 January"},
          Case{"2026-12-31", "Daily \u00b7 31 December"}})
        EXPECT_EQ(solver::dailyLabel(date(c.day)), c.label);
}

TEST(DailyDeal, DaysAreCountedFromTheEpochAcrossLeapYearsAndCenturies) {
    struct Case {
        const char* day;
        long days;
    };
    // To check one by hand: 30 years of 365 days plus 7 leap days make 10957 up to 2000-01-01, and
    // 31 + 29 more reach 1 March at 11017. Days before 1970 count down from -1.
    for (Case c : {Case{"1970-01-01", 0}, Case{"1969-12-31", -1}, Case{"2000-03-01", 11017},
                   Case{"2024-02-29", 19782}, Case{"2027-03-14", 20891},
                   Case{"0001-01-01", -719162}, Case{"9999-12-31", 2932896}})
        EXPECT_EQ(solver::daysSinceEpoch(date(c.day)), c.days) << c.day;
}

TEST(DailyDeal, OneWinnableDealADateTheSameOnEveryRun) {
    const char* days[] = {"2027-01-01", "2027-01-02", "2027-02-28", "2027-03-01",
                          "2027-03-14", "2027-03-15", "2028-02-29", "2030-12-31"};
    std::set<std::uint32_t> numbers;
    for (const char* day : days) {
        // Three separate solvers, so that neither the repeated number nor the check of the deal
        // can lean on results kept from an earlier search.
        solver::Solver firstRun, secondRun, checker;
        std::uint32_t number =
            solver::dailyDealNumber(date(day), solver::provenByTapRules(firstRun));
        EXPECT_EQ(solver::dailyDealNumber(date(day), solver::provenByTapRules(secondRun)), number)
            << day;
        // The answer is optional: a search that ends without a verdict differs from true and fails
        // here too.
        EXPECT_EQ(checker.solve(solver::dealOfNumber(number, 1)).winnable, std::optional(true))
            << day << ": deal " << number;
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), std::size(days)) << "each day a deal of its own";
    // Players compare the day's deal across devices and versions: it never changes.
    solver::Solver solver;
    // A fixed number catches what the comparison above cannot: a change to the sequence, the
    // dealing or the solver's verdicts that alters both runs alike.
    EXPECT_EQ(solver::dailyDealNumber(date("2027-03-14"), solver::provenByTapRules(solver)),
              1046107249u);
}

TEST(DailyDeal, TheDaysDealIsTheFirstOfItsSequenceThatTheRulesAccept) {
    // Rules that accept every deal take the date's first number; stricter rules pass
    // over the deals they cannot win, to a later number of the same sequence.
    CalendarDate day = date("2027-03-14");
    std::vector<solver::Deal> offered;
    std::uint32_t any = solver::dailyDealNumber(day, [](const solver::Deal&) { return true; });
    // This rule refuses two deals and accepts the third, keeping each one it is shown, so the
    // search order can be read afterwards.
    std::uint32_t third = solver::dailyDealNumber(day, [&offered](const solver::Deal& deal) {
        offered.push_back(deal);
        return offered.size() == 3;
    });
    // The search must stop at the first accepted deal, so there are exactly three; the lines below
    // index into them.
    ASSERT_EQ(offered.size(), 3u);
    // The number accepted at once belongs to the first deal offered in the other search, so both
    // searches walk the same sequence from the same start.
    EXPECT_EQ(solver::dealOfNumber(any, 1), offered[0]);
    EXPECT_EQ(solver::dealOfNumber(third, 1), offered[2]);
    EXPECT_NE(offered[0], offered[1]);
}

TEST(DailyDeal, TheStreakCountsDaysWonInARow) {
    struct Case {
        std::vector<const char*> wins;
        const char* today;
        // The first two are the values stored after the last win; the third is worked out for the
        // given day and can be lower.
        int current, longest, shownToday;
    };
    const Case cases[] = {
        {{}, "2027-03-14", 0, 0, 0},
        {{"2027-03-14"}, "2027-03-14", 1, 1, 1},
        {{"2027-03-14", "2027-03-14"}, "2027-03-15", 1, 1, 1}, // the same day twice
        {{"2027-03-13", "2027-03-14", "2027-03-15"}, "2027-03-15", 3, 3, 3},
        {{"2027-02-28", "2027-03-01"}, "2027-03-02", 2, 2, 2}, // across a month's end
        {{"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3, 3, 3},
        {{"2026-12-31", "2027-01-01"}, "2027-01-01", 2, 2, 2},
        {{"2027-03-10", "2027-03-11", "2027-03-13"}, "2027-03-13", 1, 2, 1}, // a day missed
        {{"2027-03-10", "2027-03-11"}, "2027-03-13", 2, 2, 0}, // a whole day passed unwon
    };
    for (const Case& c : cases) {
        solver::DailyStreak streak;
        // Wins are fed in date order, each starting from the streak the last one left. For the
        // 10th, 11th and 13th the current streak goes 1, 2, 1 while the longest stays at 2.
        for (const char* day : c.wins)
            streak = solver::afterDailyWin(streak, date(day));
        SCOPED_TRACE(c.wins.empty() ? std::string("no win") : c.wins.back());
        EXPECT_EQ(streak.current, c.current);
        EXPECT_EQ(streak.longest, c.longest);
        // A streak still shows on the day after its last win, since that day can yet be won: a win
        // on the 14th shows 1 on the 15th. After the 11th it shows 0 on the 13th, although the
        // stored value is still 2.
        EXPECT_EQ(solver::currentStreakOn(streak, date(c.today)), c.shownToday);
    }
}

} // namespace
