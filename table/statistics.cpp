/*
 * Keeps running figures in a string-keyed settings store and reads them back. An instance works on
 * the keys of its one kind through get and set, while the static functions are handed the store
 * and serve the deal of the day and the reset. Writers do their reading and writing inside one
 * Settings::update call, so a new value is computed from the figures that call works on.
 */
#include "table/statistics.h"

#include "model/game.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {
// For kind "classic-1deck" and field "won" this gives "stats.classic-1deck.won". The "stats." in
// front is what reset looks for, so a figure kept under another prefix would survive it.
std::string keyOf(const std::string& kind, const char* field) {
    return "stats." + kind + "." + field;
}

/// The easy rules keep the names of the record from before there were other rules.
std::string prefixOf(rules::Set rules) {
    return rules == rules::Set::Classic ? "classic-" : "";
}

/// The deal of the day last dealt, and the days won in a row, by their field.
std::string dailyKey(rules::Set rules, const char* field) {
    // Lies outside "stats.", so a reset leaves the last deal of the day recognisable.
    return "daily." + std::string(rules == rules::Set::Classic ? "classic." : "") + field;
}
// Lies under "stats.", as in "stats.classic-daily.dayStreak", so a reset ends the streak of days
// too.
std::string dayStreakKey(rules::Set rules, const char* field) {
    return keyOf(Statistics::kindOf(rules, "daily"), field);
}
constexpr const char* kDailyDay = "day"; ///< as YYYYMMDD
constexpr const char* kDailyDeal = "deal";
constexpr const char* kLastDayWon = "lastDayWon"; ///< days since 1970
constexpr const char* kDayStreak = "dayStreak";
constexpr const char* kLongestDays = "longestDays";

/// Counts never wrap over.
int plus(int a, int b) {
    // Comparing with INT_MAX - b avoids the overflowing sum itself, which is undefined for int. It
    // needs b to be zero or more, so callers pass 1 or a value clamped at 0.
    return a > INT_MAX - b ? INT_MAX : a + b;
}
} // namespace

std::string Statistics::kindOf(int decks, bool winnableOnly, rules::Set rules) {
    return kindOf(rules,
                  std::string(decks == 1 ? "1deck" : "3decks") + (winnableOnly ? "-winnable" : ""));
}

std::string Statistics::kindOf(rules::Set rules, const std::string& dealKind) {
    return prefixOf(rules) + dealKind;
}

const std::vector<std::string>& Statistics::kinds() {
    // Built at the first call and kept, so the returned reference stays valid; all easy kinds come
    // before the classic ones.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> kinds;
        for (rules::Set rules : {rules::Set::Easy, rules::Set::Classic})
            for (const std::string& deal : model::Game::kinds())
                kinds.push_back(kindOf(rules, deal));
        return kinds;
    }();
    return all;
}

int Statistics::get(const char* field) const {
    // A missing figure and a negative one both read as 0.
    return std::max(0, settings_.getInt(keyOf(kind_, field), 0));
}

void Statistics::set(const char* field, int value) {
    settings_.setInt(keyOf(kind_, field), value);
}

Figures Statistics::figures() const {
    Figures f;
    f.gamesPlayed = get("played");
    f.gamesWon = get("won");
    f.currentStreak = get("streak");
    f.longestStreak = get("longestStreak");
    f.bestScore = get("bestScore");
    f.fastestWin = get("fastest");
    f.fewestMoves = get("fewest");
    f.totalTime = get("time");
    return f;
}

void Statistics::gameStarted() {
    settings_.update([&] { set("played", plus(get("played"), 1)); });
}

Statistics::Bests Statistics::gameWon(int score, int seconds, int moves) {
    Bests better;
    settings_.update([&] { better = won(score, seconds, moves); });
    return better;
}

Statistics::Bests Statistics::won(int score, int seconds, int moves) {
    // Taken before any set below, so every comparison uses the record without this win. With a
    // streak of 1 and a longest of 4, the win stores 2 and leaves 4.
    Figures f = figures();
    Bests better;
    // The first win sets every best; it is a new best only once there was one to beat.
    better.score = f.gamesWon > 0 && score > f.bestScore;
    better.time = f.gamesWon > 0 && seconds < f.fastestWin;
    set("won", plus(f.gamesWon, 1));
    set("streak", plus(f.currentStreak, 1));
    set("longestStreak", std::max(f.longestStreak, plus(f.currentStreak, 1)));
    // Without the gamesWon test a first win could never set the fastest time or fewest moves, as
    // nothing from zero up is below their initial 0. A tie changes nothing.
    if (f.gamesWon == 0 || score > f.bestScore) set("bestScore", std::max(0, score));
    if (f.gamesWon == 0 || seconds < f.fastestWin) set("fastest", std::max(0, seconds));
    if (f.gamesWon == 0 || moves < f.fewestMoves) set("fewest", std::max(0, moves));
    set("time", plus(f.totalTime, std::max(0, seconds)));
    return better;
}

// The game was already counted as played at its start, so only the streak and the time change.
void Statistics::gameLost(int seconds) {
    settings_.update([&] {
        set("streak", 0);
        set("time", plus(get("time"), std::max(0, seconds)));
    });
}

void Statistics::reset(engine::Settings& settings) {
    settings.update([&] {
        // Keys are gathered first so that nothing is erased while the loop still walks the values.
        std::vector<std::string> doomed;
        for (auto& [key, value] : settings.values())
            if (key.rfind("stats.", 0) == 0) doomed.push_back(key);
        for (auto& key : doomed)
            settings.erase(key);
    });
}

void Statistics::rememberDaily(engine::Settings& settings, const solver::CalendarDate& day,
                               std::uint32_t deal, rules::Set rules) {
    settings.update([&] {
        // Year 2031, month 5, day 7 is packed as 20310507.
        settings.setInt(dailyKey(rules, kDailyDay), day.year * 10000 + day.month * 100 + day.day);
        // The bits of the number.
        settings.setInt(dailyKey(rules, kDailyDeal), static_cast<int>(deal));
    });
}

std::optional<solver::CalendarDate> Statistics::dailyOfDeal(const engine::Settings& settings,
                                                            std::uint32_t deal, rules::Set rules) {
    // Casting back to unsigned restores deals above INT_MAX, which are stored as negative numbers.
    if (static_cast<std::uint32_t>(settings.getInt(dailyKey(rules, kDailyDeal), 0)) != deal)
        return std::nullopt;
    // Unpacks by division: 20310507 / 10000 is 2031, 20310507 / 100 % 100 is 5, and % 100 leaves
    // 7.
    int day = settings.getInt(dailyKey(rules, kDailyDay), 0);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day / 10000, day / 100 % 100, day % 100);
    return solver::parseDate(text);
}

solver::DailyStreak Statistics::dailyStreak(const engine::Settings& settings, rules::Set rules) {
    solver::DailyStreak s;
    s.current = std::max(0, settings.getInt(dayStreakKey(rules, kDayStreak), 0));
    s.longest = std::max(0, settings.getInt(dayStreakKey(rules, kLongestDays), 0));
    // Left unset without a streak, since a stored 0 would otherwise pass for a real day.
    if (s.current > 0) s.lastDayWon = settings.getInt(dayStreakKey(rules, kLastDayWon), 0);
    return s;
}

void Statistics::dailyWon(engine::Settings& settings, const solver::CalendarDate& day,
                          rules::Set rules) {
    settings.update([&] {
        // The old streak is read inside the update, so it is the one this win extends or replaces.
        solver::DailyStreak s = solver::afterDailyWin(dailyStreak(settings, rules), day);
        settings.setInt(dayStreakKey(rules, kLastDayWon),
                        static_cast<int>(s.lastDayWon.value_or(0)));
        settings.setInt(dayStreakKey(rules, kDayStreak), s.current);
        settings.setInt(dayStreakKey(rules, kLongestDays), s.longest);
    });
}
