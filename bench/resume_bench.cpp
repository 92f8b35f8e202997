// The table opened on a saved game of 150 moves with several re-deals, against the table
// opened on a new deal: the scene's building and its first frame, where resuming adds
// reading, checking and laying out the kept game.

#include "bench_table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
/// Twos pair only with Jacks: a deck of twos is turned card by card, pass after pass.
const std::vector<std::string> kTwos(52, "C2");

/// Fills a folder with a game of 150 moves: taps on the deck, which turn its cards and
/// re-deal it when it is empty.
const fs::path& withLongGame(const fs::path& folder) {
    BenchTable table(folder, kTwos);
    GameManager* gm = table.open();
    table.advance(5);
    while (gm->mShown.moves < 150) {
        engine::Node* top = gm->mShown.deck.empty() ? gm->mDeckObject : gm->shownDeckTop();
        engine::Engine::tap(top);
        table.advance(gm->mShown.deck.empty() ? 2.5 : 0.5);
    }
    table.advance(2);
    return folder;
}

void openTable(benchmark::State& state, bool withSavedGame) {
    static const BenchFolder keptGames("resume");
    static const fs::path& folder = withLongGame(keptGames.path);
    fs::path game = folder / "game";
    fs::path kept = folder / "game.kept";
    if (!fs::exists(kept)) fs::copy_file(game, kept);
    BenchTable table(folder, kTwos);
    state.counters["savedBytes"] = static_cast<double>(fs::file_size(kept));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(game);
        if (withSavedGame) fs::copy_file(kept, game);
        state.ResumeTiming();
        GameManager* gm = table.open();
        benchmark::DoNotOptimize(gm);
        if (withSavedGame && gm->mDealing) state.SkipWithError("the game was not resumed");
    }
}

void BM_OpenTableOnANewDeal(benchmark::State& state) {
    openTable(state, false);
}
void BM_OpenTableResumingA150MoveGame(benchmark::State& state) {
    openTable(state, true);
}
BENCHMARK(BM_OpenTableOnANewDeal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTableResumingA150MoveGame)->Unit(benchmark::kMillisecond);

} // namespace
