// The engine's frame on the table scene mid-game: the table at rest with the game's clock
// running, and the frames of a King's removal. Both report the time of one frame.

#include "bench_table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Twos everywhere (they pair only with Jacks), but for an Ace and a Queen that pair and
/// two Kings, all in the bottom row.
std::vector<std::string> midGameDeal() {
    std::vector<std::string> names(52, "C2");
    const std::size_t bottomRow = 24 + 21;
    names[bottomRow + 0] = "S1";
    names[bottomRow + 1] = "H12";
    names[bottomRow + 2] = "S13";
    names[bottomRow + 3] = "D13";
    return names;
}

struct MidGame {
    MidGame() : table(folder.path, midGameDeal()) {
        gm = table.open();
        table.advance(5);           // the deal
        for (int column : {0, 2}) { // the pair, then a King
            engine::Engine::tap(gm->pyramidCardAt(7, column));
            settle();
        }
        for (int turns = 0; turns < 3; ++turns) {
            engine::Engine::tap(gm->shownDeckTop());
            settle();
        }
    }
    /// Runs frames until nothing on the table moves, and a little longer.
    void settle() {
        while (!gm->mBusy.atRest())
            table.frame();
        table.advance(0.5);
    }

    BenchFolder folder{"frame"}; ///< outlives the table, which keeps its game there as it closes
    BenchTable table;
    GameManager* gm = nullptr;
};

/// Reports the mean time of one of `frames` frames.
void reportPerFrame(benchmark::State& state, long frames) {
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameOfTheTableAtRest(benchmark::State& state) {
    MidGame game;
    if (!game.gm->mTimerOn) state.SkipWithError("the game's clock is not running");
    for (auto _ : state)
        game.table.frame();
    reportPerFrame(state, static_cast<long>(state.iterations()));
}

void BM_FrameDuringARemoval(benchmark::State& state) {
    MidGame game;
    engine::Node* king = game.gm->pyramidCardAt(7, 3);
    long frames = 0;
    for (auto _ : state) {
        engine::Engine::tap(king);
        if (game.gm->mBusy.atRest()) state.SkipWithError("the King was not removed");
        while (!game.gm->mBusy.atRest()) {
            game.table.frame();
            ++frames;
        }
        state.PauseTiming();
        game.gm->onUndo();
        game.settle();
        state.ResumeTiming();
    }
    reportPerFrame(state, frames);
}

BENCHMARK(BM_FrameOfTheTableAtRest)->MinTime(1.0);
BENCHMARK(BM_FrameDuringARemoval)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
