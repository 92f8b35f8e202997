#pragma once
// Uniform random integers for the shuffle; seeded from the system unless told.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    Random();
    void seed(std::uint64_t s) { gen_.seed(s); }
    /// A uniform integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);

  private:
    std::mt19937_64 gen_;
};

} // namespace engine
