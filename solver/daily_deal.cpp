/*
 * Picks the deal of the day from a date and reckons the streak of days won. The date is packed
 * into a seed, and deal numbers are drawn from it until the given test accepts one. Streaks
 * compare plain day counts, so month and year ends need no special case. Months index the tables
 * directly, so dates must be valid, as those from parseDate are.
 */
#include "solver/daily_deal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace solver {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

/// Decimal digits only, no sign or space.
bool readDigits(std::string_view text, int& value) {
    // from_chars alone would take a leading minus and would stop without an error at a later stray
    // character, reading "1x" as 1.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

} // namespace

std::optional<CalendarDate> parseDate(std::string_view text) {
    CalendarDate d;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!readDigits(text.substr(0, 4), d.year) || !readDigits(text.substr(5, 2), d.month) ||
        !readDigits(text.substr(8, 2), d.day))
        return std::nullopt;
    // The month's range is tested before daysInMonth uses it as an index.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string isoText(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string dailyLabel(const CalendarDate& date) {
    return "Daily \u00b7 " + std::to_string(date.day) + " " + kMonthNames[date.month - 1];
}

CalendarDate localToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

long daysSinceEpoch(const CalendarDate& date) {
    // Counted in eras of 400 years from 1 March of year 0, so that a leap day is the
    // last day of its year.
    long y = date.year - (date.month <= 2 ? 1 : 0);
    // Division cuts toward zero, so negative years are shifted to round down: -1 gives -400 / 400
    // = -1, which leaves year 399 of that era.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yearOfEra = y - era * 400;
    long monthFromMarch = (date.month + 9) % 12;
    // The fraction gives the days before the month, counted from March: 0 for March, 31 for April,
    // 61 for May.
    long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 is the count for 1970-01-01, which thus becomes day 0.
    return era * 146097 + dayOfEra - 719468;
}

ProvenWinnable provenByTapRules(Solver& solver) {
    return [&solver](const Deal& deal) {
        return solver.solve(deal).winnable == std::optional<bool>(true);
    };
}

std::uint32_t dailyDealNumber(const CalendarDate& date, const ProvenWinnable& winnable) {
    // 20270314 for 14 March 2027.
    engine::Random random(static_cast<std::uint64_t>(date.year) * 10000 +
                          static_cast<std::uint64_t>(date.month) * 100 +
                          static_cast<std::uint64_t>(date.day));
    for (;;) {
        // The first accepted number wins, so a test that judges an earlier number differently
        // changes the day's deal.
        std::uint32_t number = drawDealNumber(random);
        if (winnable(dealOfNumber(number, 1))) return number;
    }
}

DailyStreak afterDailyWin(DailyStreak streak, const CalendarDate& day) {
    long won = daysSinceEpoch(day);
    if (streak.lastDayWon && *streak.lastDayWon == won) return streak;
    // Wins on days 10 and 11 make 2; the next on day 13 starts again at 1, while the longest stays
    // 2.
    streak.current = streak.lastDayWon && *streak.lastDayWon == won - 1 ? streak.current + 1 : 1;
    streak.lastDayWon = won;
    streak.longest = std::max(streak.longest, streak.current);
    return streak;
}

int currentStreakOn(const DailyStreak& streak, const CalendarDate& today) {
    if (!streak.lastDayWon) return 0;
    long sinceWin = daysSinceEpoch(today) - *streak.lastDayWon;
    // Yesterday's win still counts, as today's deal can yet be won. A date before the last win
    // gives 0.
    return sinceWin == 0 || sinceWin == 1 ? streak.current : 0;
}

} // namespace solver
