// The table opened on a saved game of 150 moves with several re-deals, against the table
// opened on a new deal: the scene's building and its first frame, where resuming adds
// reading, checking and laying out the kept game.

#include "ads/ads_manager.h"
#include "cards/card.h"
#include "cards/deck.h"
#include "input/double_click_handler.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/scenes.h"
#include "screens/title_scene_script.h"
#include "table/game_manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

struct Table {
    explicit Table(const fs::path& folder)
        : engine({}, std::make_unique<engine::Settings>(folder),
                 std::make_unique<engine::RecordingAudio>()) {
        Card::resetClassState();
        AdsManager::resetClassState();
        DoubleClickHandler::resetClassState();
        TitleSceneScript::resetClassState();
        GameManager::resetClassState();
        engine.logger().setSink([](const std::string&) {});
        engine.random().seed(7);
        // Twos pair only with Jacks: a deck of twos is turned card by card, pass after pass.
        GameOptions options;
        options.firstDeal = std::vector<std::string>(52, cardCodeOfName("C2").value());
        registerScenes(engine.scenes(), options);
    }
    GameManager* open() {
        engine.scenes().loadNow("GameScene");
        frame();
        return engine.scenes().find("Canvas/Table")->getComponent<GameManager>();
    }
    void frame() { engine.runFrameAt(static_cast<double>(engine.frameCount() + 1) * kFrame); }
    void advance(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            frame();
    }
    engine::Engine engine;
};

/// A folder holding a game of 150 moves: taps on the deck, which turn its cards and
/// re-deal it when it is empty.
fs::path folderWithLongGame() {
    fs::path folder = fs::temp_directory_path() / ("pyramid-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    Table table(folder);
    GameManager* gm = table.open();
    table.advance(5);
    while (gm->mMoves < 150) {
        engine::Node* top = gm->mDeckStack.empty() ? gm->mDeckObject : gm->mDeckStack.back();
        engine::Engine::tap(top);
        table.advance(gm->mDeckStack.empty() ? 2.5 : 0.5);
    }
    table.advance(2);
    return folder;
}

void openTable(benchmark::State& state, bool withSavedGame) {
    static const fs::path folder = folderWithLongGame();
    fs::path game = folder / "game";
    fs::path kept = folder / "game.kept";
    if (!fs::exists(kept)) fs::copy_file(game, kept);
    Table table(folder);
    state.counters["savedBytes"] = static_cast<double>(fs::file_size(kept));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(game);
        if (withSavedGame) fs::copy_file(kept, game);
        state.ResumeTiming();
        GameManager* gm = table.open();
        benchmark::DoNotOptimize(gm);
        if (withSavedGame && GameManager::mDealing) state.SkipWithError("the game was not resumed");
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

BENCHMARK_MAIN();
