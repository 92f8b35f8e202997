#pragma once
// Times of each frame's update and drawing, summed up at the end of a run.

#include <string>
#include <vector>

namespace engine::sdl {

/// Seconds since the program started (its static set-up, once the libraries are loaded).
double secondsSinceProgramStart();

class FrameStats {
  public:
    /// One frame: its update, and its drawing (painting and handing the frame to the
    /// display) or a negative time when it looked as the last one and was not drawn.
    void add(double updateSeconds, double drawSeconds) {
        update_.push_back(updateSeconds);
        if (drawSeconds >= 0) draw_.push_back(drawSeconds);
    }
    /// The first frame is on the display now.
    void markFirstFrame();
    long frames() const { return static_cast<long>(update_.size()); }
    long framesDrawn() const { return static_cast<long>(draw_.size()); }
    /// "frames 118 drawn of 120, update median 0.21 ms p99 0.80 ms, draw median 1.90 ms
    /// p99 4.10 ms", then "first frame after 28.3 ms (wall clock 1766480000.123456 s)"
    /// on a line of its own: the wall clock lets a caller measure from before the
    /// program was started, library loading included.
    std::string summary() const;

  private:
    std::vector<double> update_, draw_;
    double firstFrame_ = -1;
    double firstFrameWallClock_ = 0; ///< seconds since the epoch
};

} // namespace engine::sdl
