// Random play at any speed keeps the table whole: a fixed set of seeded games in every
// run, and random seeds for as long as PYRAMID_SOAK_SECONDS says (`make soak`).

#include "random_play.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr int kSteps = 400;

/// Plays the game of `seed`; on a failure, the text tells the seed, the fault and the
/// shrunk list of commands that shows it.
std::string failureOf(std::uint64_t seed, model::Rules rules = model::Rules::Easy) {
    random_play::Commands game = random_play::randomGame(seed, kSteps);
    std::string why = random_play::play(seed, game, rules);
    if (why.empty()) return "";
    random_play::Commands shortest = random_play::shrink(seed, game, rules);
    std::ostringstream out;
    out << "seed " << seed << " (" << model::nameOf(rules) << " rules): " << why
        << "\nshortest game that fails (" << random_play::play(seed, shortest, rules) << "):\n";
    for (auto& line : shortest)
        out << "  " << line << "\n";
    return out.str();
}

} // namespace

TEST(RandomPlay, FixedSeedsKeepTheTableWhole) {
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        std::string failure = failureOf(seed);
        EXPECT_EQ(failure, "");
    }
}

TEST(RandomPlay, FixedSeedsKeepTheClassicTableWhole) {
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        std::string failure = failureOf(seed, model::Rules::Classic);
        EXPECT_EQ(failure, "");
    }
}

TEST(RandomPlay, Soak) {
    const char* seconds = std::getenv("PYRAMID_SOAK_SECONDS");
    if (!seconds) GTEST_SKIP() << "set PYRAMID_SOAK_SECONDS (make soak SECONDS=600)";
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(seconds));
    std::random_device entropy;
    long games = 0;
    while (std::chrono::steady_clock::now() < until) {
        std::uint64_t seed = (std::uint64_t(entropy()) << 32) | entropy();
        std::string failure =
            failureOf(seed, seed % 2 ? model::Rules::Classic : model::Rules::Easy);
        ++games;
        ASSERT_EQ(failure, "") << "after " << games << " games";
    }
    std::printf("soak: %ld games of %d commands, no failure\n", games, kSteps);
}
