#pragma once
// How much of one frame may go to painting textures ahead: the page paints the table's
// while the title is up, a few milliseconds a frame, so that the title keeps its pace and
// pressing Play finds the table's textures ready.

#include "platform/scene_view.h"

#include <functional>
#include <utility>

namespace engine {

/// Allows painting steps while the frame is within its budget, and none that would take it
/// past it, going by what painting a pixel cost lately. The first step of a frame that has
/// done little else always may, so that a step larger than the budget is taken at all.
class FrameBudget final : public PaintingLimit {
  public:
    static constexpr double kSeconds = 0.010;
    /// What painting a pixel cost lately, kept from frame to frame (0: not yet measured).
    struct Cost {
        double secondsPerPixel = 0;
    };
    /// `now` reads the backend's clock in seconds; the frame began at `frameStart`.
    FrameBudget(std::function<double()> now, double frameStart, Cost& cost)
        : now_(std::move(now)), start_(frameStart), cost_(cost) {}
    /// Measures the last step, which ended with the frame's painting.
    ~FrameBudget() override { measure(now_()); }
    FrameBudget(const FrameBudget&) = delete;
    FrameBudget& operator=(const FrameBudget&) = delete;

    bool allows(long pixels) override;

  private:
    /// Steps this large tell what a pixel costs; smaller ones cost mostly their calls.
    static constexpr long kMeasuredPixels = 64 * 1024;
    /// Until a step was measured: a slow phone's cost.
    static constexpr double kFirstSecondsPerPixel = 4e-8;
    void measure(double now);

    std::function<double()> now_;
    double start_;
    Cost& cost_;
    int steps_ = 0;
    double stepStart_ = 0;
    long stepPixels_ = 0;
};

} // namespace engine
