// The statistics screen shows its times as the table's clock reads.

#include "screens/stats_scene_script.h"
#include "screens_fixture.h"
#include "table/statistics.h"

namespace {

// Records a 65-second win and a 3660-second loss in the engine's own settings before opening the
// screen, so the fastest win reads 01:05 and the total, 3725 seconds, reads 1:02:05.
TEST_F(ScreensTest, TheStatisticsShowTimesAsTheClockReads) {
    Statistics record(engine.settings(), Statistics::kindOf(1, false));
    record.gameStarted();
    record.gameWon(1200, 65, 40);
    record.gameStarted();
    record.gameLost(3660);
    tap("stats");
    ASSERT_EQ(activeScene(), "StatsScene");
    auto& values = sceneNode("StatsSceneScript")->getComponent<StatsSceneScript>()->mValues;
    EXPECT_EQ(values.at("fastestWin")->text, "01:05");
    EXPECT_EQ(values.at("totalTime")->text, "1:02:05");
}

} // namespace
