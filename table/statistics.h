#pragma once
// A player's record, kept in the settings store apart for each kind of deal (the rules,
// one deck or three, any deal or winnable ones only): games played (counted at their
// first move), won, the winning streaks, the best score, the fastest win, the fewest
// moves of a win and the time played; and for the deal of the day of each rule set, the
// days won in a row.

#include "model/rules.h"
#include "platform/settings.h"
#include "solver/daily_deal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Figures {
    int gamesPlayed = 0;
    int gamesWon = 0;
    int currentStreak = 0;
    int longestStreak = 0;
    int bestScore = 0;   ///< 0 before the first win
    int fastestWin = 0;  ///< seconds; 0 before the first win
    int fewestMoves = 0; ///< 0 before the first win
    int totalTime = 0;   ///< seconds of the clock over all finished games
    /// Won of played, from 0 to 1.
    double winRate() const { return gamesPlayed ? double(gamesWon) / gamesPlayed : 0; }
};

class Statistics {
  public:
    /// The kinds of deal, as kept: "1deck", "1deck-winnable", "3decks", "3decks-winnable"
    /// and "daily" under the easy rules (the names of the record before there were other
    /// rules), each with "classic-" before it under the classic rules.
    static std::string kindOf(int decks, bool winnableOnly, rules::Set rules = rules::Set::Easy);
    /// The kind of a game of the deal kind `dealKind` ("1deck", ..., "daily", as a kept
    /// game names it) played by `rules`.
    static std::string kindOf(rules::Set rules, const std::string& dealKind);
    static const std::vector<std::string>& kinds();

    Statistics(engine::Settings& settings, std::string kind)
        : settings_(settings), kind_(std::move(kind)) {}

    Figures figures() const;
    /// A game's first move.
    void gameStarted();
    struct Bests {
        bool score = false, time = false;
    };
    /// A win, with its final figures; says what it bettered.
    Bests gameWon(int score, int seconds, int moves);
    /// A game that ended without a win after its clock ran `seconds`.
    void gameLost(int seconds);
    /// Clears the figures of every kind; nothing else in the store.
    static void reset(engine::Settings& settings);

    // The deal of the day, apart for each rule set (each has a deal of its own).
    /// The deal of the day of `day` is dealt as `deal`: a kept game of that deal is it.
    static void rememberDaily(engine::Settings& settings, const solver::CalendarDate& day,
                              std::uint32_t deal, rules::Set rules = rules::Set::Easy);
    /// The day whose deal of the day `deal` was, if it was the last one dealt.
    static std::optional<solver::CalendarDate> dailyOfDeal(const engine::Settings& settings,
                                                           std::uint32_t deal,
                                                           rules::Set rules = rules::Set::Easy);
    /// The deal of the day of `day` won: the streak of days goes on.
    static void dailyWon(engine::Settings& settings, const solver::CalendarDate& day,
                         rules::Set rules = rules::Set::Easy);
    static solver::DailyStreak dailyStreak(const engine::Settings& settings,
                                           rules::Set rules = rules::Set::Easy);

  private:
    // Each change is made to the figures as they are on disk (Settings::update), so two
    // games in one folder count both.
    int get(const char* field) const;
    void set(const char* field, int value);
    Bests won(int score, int seconds, int moves);

    engine::Settings& settings_;
    std::string kind_;
};
