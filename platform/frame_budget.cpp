/*
 * Times a granted step from its grant to the next question or the destructor, and judges later
 * steps by that cost.
 */
#include "platform/frame_budget.h"

namespace engine {

void FrameBudget::measure(double now) {
    if (stepPixels_ >= kMeasuredPixels)
        cost_.secondsPerPixel = (now - stepStart_) / static_cast<double>(stepPixels_);
    stepPixels_ = 0;
}

bool FrameBudget::allows(long pixels) {
    const double now = now_();
    measure(now);
    double perPixel = cost_.secondsPerPixel > 0 ? cost_.secondsPerPixel : kFirstSecondsPerPixel;
    double estimate = pixels >= kMeasuredPixels ? perPixel * static_cast<double>(pixels) : 0;
    bool fits = now + estimate <= start_ + kSeconds;
    // At 4e-8 s a pixel, 1,000,000 pixels are estimated at 40 ms, yet go first within 2.5 ms.
    bool goesOn = steps_ == 0 && now - start_ < kSeconds / 4;
    if (!fits && !goesOn) return false;
    ++steps_;
    stepStart_ = now;
    stepPixels_ = pixels;
    return true;
}

} // namespace engine
