// The wait for a winnable-only deal: while a game is played the deck searches for the
// next deal that the solver proves winnable, drawing numbers as the deck draws them. Each
// search of a run of games is timed; its median and slowest are what a new game would wait
// at most, were the game before it shorter than that.

#include "solver/deal.h"
#include "solver/winnable_deals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void nextWinnableDeal(benchmark::State& state, rules::Set rules) {
    const int copies = static_cast<int>(state.range(0));
    const int games = static_cast<int>(state.range(1));
    std::vector<double> ms;
    for (auto _ : state) {
        engine::Random random(2027); // the run's random source
        ms.clear();
        for (int game = 0; game < games; ++game) {
            std::uint64_t seed = solver::drawDealNumber(random);
            auto start = std::chrono::steady_clock::now();
            solver::WinnableDealSearch search(
                seed, copies, solver::Solver(solver::winnableSearchLimit(rules), rules));
            benchmark::DoNotOptimize(search.finish());
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["games"] = double(games);
    state.counters["medianMs"] = ms[ms.size() / 2];
    state.counters["p99Ms"] = ms[ms.size() * 99 / 100];
    state.counters["maxMs"] = ms.back();
}

void BM_NextWinnableDealEasy(benchmark::State& state) {
    nextWinnableDeal(state, rules::Set::Easy);
}
void BM_NextWinnableDealClassic(benchmark::State& state) {
    nextWinnableDeal(state, rules::Set::Classic);
}

} // namespace

// Arguments: the deck's sets, the games of the run.
BENCHMARK(BM_NextWinnableDealEasy)
    ->Args({1, 1000})
    ->Args({3, 200})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_NextWinnableDealClassic)
    ->Args({1, 1000})
    ->Args({3, 200})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
