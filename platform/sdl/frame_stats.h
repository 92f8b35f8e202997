#pragma once
// Times of each frame's update and drawing, summed up at the end of a run.

#include <string>
#include <vector>

namespace engine::sdl {

class FrameStats {
  public:
    void add(double updateSeconds, double drawSeconds) {
        update_.push_back(updateSeconds);
        draw_.push_back(drawSeconds);
    }
    long frames() const { return static_cast<long>(update_.size()); }
    /// "frames 120, update median 0.21 ms p99 0.80 ms, draw median 1.90 ms p99 4.10 ms"
    std::string summary() const;

  private:
    std::vector<double> update_, draw_;
};

} // namespace engine::sdl
