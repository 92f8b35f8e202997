#pragma once
// The deal of the day: one deal for everyone on a calendar date, always winnable, and
// the streak of days won in a row.

#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace solver {

/// A day of the calendar (proleptic Gregorian), year 1 to 9999.
struct CalendarDate {
    int year = 1, month = 1, day = 1;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

/// "2027-03-14" as a date; none for anything else, a day that does not exist
/// ("2027-02-30") included.
std::optional<CalendarDate> parseDate(std::string_view text);
/// "2027-03-14".
std::string isoText(const CalendarDate& date);
/// What the table shows in place of a deal number: "Daily · 14 March".
std::string dailyLabel(const CalendarDate& date);
/// Today by the device's clock and time zone.
CalendarDate localToday();
/// Days since 1970-01-01 (negative before it).
long daysSinceEpoch(const CalendarDate& date);

/// Whether a deal of one deck is proven winnable under the rules the day's deal is to be
/// played by (a deal that cannot be decided counts as not).
using ProvenWinnable = std::function<bool(const Deal&)>;
/// Proven by `solver`, under its rules (it must outlive the answer).
ProvenWinnable provenByTapRules(Solver& solver);

/// The day's deal number for one deck: the first deal proven winnable, in the sequence
/// of deal numbers seeded by the date. The same on every machine for one date and rules.
std::uint32_t dailyDealNumber(const CalendarDate& date, const ProvenWinnable& winnable);

/// The record of days won in a row. The dates are kept as days since the epoch.
struct DailyStreak {
    std::optional<long> lastDayWon;
    int current = 0; ///< as of the last day won
    int longest = 0;
};

/// The record after the deal of `day` is won: the day after the last one won adds a
/// day, the same day again changes nothing, any other starts over at one.
DailyStreak afterDailyWin(DailyStreak streak, const CalendarDate& day);
/// The streak as it stands on `today`: broken (0) once a whole day has passed unwon.
int currentStreakOn(const DailyStreak& streak, const CalendarDate& today);

} // namespace solver
