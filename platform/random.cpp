#include "platform/random.h"

namespace engine {

Random::Random() : gen_(std::random_device{}()) {}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Rejection sampling keeps every value equally likely and gives the same numbers
    // for the same seed on every standard library.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do {
        v = gen_();
    } while (v >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(v % span));
}

} // namespace engine
