#pragma once
// A player's record, kept in the settings store apart for each kind of deal (one deck or
// three, any deal or winnable ones only): games played (counted at their first move),
// won, the winning streaks, the best score, the fastest win, the fewest moves of a win
// and the time played.

#include "platform/settings.h"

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
    /// The kinds of deal, as kept: "1deck", "1deck-winnable", "3decks", "3decks-winnable".
    static std::string kindOf(int decks, bool winnableOnly);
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

  private:
    // Each change is made to the figures as they are on disk (Settings::update), so two
    // games in one folder count both.
    int get(const char* field) const;
    void set(const char* field, int value);
    Bests won(int score, int seconds, int moves);

    engine::Settings& settings_;
    std::string kind_;
};
