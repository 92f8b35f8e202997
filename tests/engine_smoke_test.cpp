/*
 * Checks that an engine's clock reads zero before its first frame.
 */
#include "engine_fixture.h"
TEST_F(EngineTest, StartsAtTimeZero) {
    EXPECT_EQ(now(), 0.0);
}
