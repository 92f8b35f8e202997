#pragma once
// Uniform random integers and the deck's shuffle; seeded from the system unless told.
//
// The engine (mt19937_64) and the draw below are fixed by this code alone, so a seed
// gives the same numbers and the same shuffles on every machine and standard library.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
  public:
    Random() : gen_(std::random_device{}()) {}
    explicit Random(std::uint64_t s) : gen_(s) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    /// A uniform integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
    }

    /// The deck's shuffle: the first `count` items of a random order of `items`, every
    /// order equally likely. Each item is drawn from those left and taken out of `items`.
    template <class T> std::vector<T> draw(std::vector<T>& items, std::size_t count = SIZE_MAX) {
        std::vector<T> out;
        out.reserve(std::min(count, items.size()));
        while (!items.empty() && out.size() < count) {
            auto i = static_cast<std::ptrdiff_t>(below(items.size()));
            out.push_back(std::move(items[static_cast<std::size_t>(i)]));
            items.erase(items.begin() + i);
        }
        return out;
    }

  private:
    /// A uniform integer in [0, span), span > 0. Rejection sampling keeps every value
    /// equally likely (std::uniform_int_distribution differs between libraries).
    std::uint64_t below(std::uint64_t span) {
        std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t v;
        do {
            v = gen_();
        } while (v >= limit);
        return v % span;
    }

    std::mt19937_64 gen_;
};

} // namespace engine
