#pragma once
// A headless engine for one test: a simulated clock stepped frame by frame.

#include "cards/card.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineTest() { Card::resetClassState(); }

    /// Runs frames until `seconds` more of platform time have passed.
    void advance(double seconds) {
        long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void frame() { engine.runFrameAt(static_cast<double>(engine.frameCount() + 1) * kFrame); }
    double now() const { return engine.time(); }

    engine::Engine engine;
};
