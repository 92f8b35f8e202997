#include "table/statistics.h"

#include "model/game.h"

#include <algorithm>
#include <climits>

namespace {
std::string keyOf(const std::string& kind, const char* field) {
    return "stats." + kind + "." + field;
}

/// Counts never wrap over.
int plus(int a, int b) {
    return a > INT_MAX - b ? INT_MAX : a + b;
}
} // namespace

std::string Statistics::kindOf(int decks, bool winnableOnly) {
    return std::string(decks == 1 ? "1deck" : "3decks") + (winnableOnly ? "-winnable" : "");
}

const std::vector<std::string>& Statistics::kinds() {
    return model::Game::kinds();
}

int Statistics::get(const char* field) const {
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
    Figures f = figures();
    Bests better;
    // The first win sets every best; it is a new best only once there was one to beat.
    better.score = f.gamesWon > 0 && score > f.bestScore;
    better.time = f.gamesWon > 0 && seconds < f.fastestWin;
    set("won", plus(f.gamesWon, 1));
    set("streak", plus(f.currentStreak, 1));
    set("longestStreak", std::max(f.longestStreak, plus(f.currentStreak, 1)));
    if (f.gamesWon == 0 || score > f.bestScore) set("bestScore", std::max(0, score));
    if (f.gamesWon == 0 || seconds < f.fastestWin) set("fastest", std::max(0, seconds));
    if (f.gamesWon == 0 || moves < f.fewestMoves) set("fewest", std::max(0, moves));
    set("time", plus(f.totalTime, std::max(0, seconds)));
    return better;
}

void Statistics::gameLost(int seconds) {
    settings_.update([&] {
        set("streak", 0);
        set("time", plus(get("time"), std::max(0, seconds)));
    });
}

void Statistics::reset(engine::Settings& settings) {
    settings.update([&] {
        std::vector<std::string> doomed;
        for (auto& [key, value] : settings.values())
            if (key.rfind("stats.", 0) == 0) doomed.push_back(key);
        for (auto& key : doomed)
            settings.erase(key);
    });
}
