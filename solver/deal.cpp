#include "solver/deal.h"

#include "platform/random.h"

#include <numeric>
#include <vector>

namespace solver {

namespace {
/// The value of a card by its place in the deck's ordered list, whose every set runs
/// suit by suit through the faces 2 … 10, Jack, Queen, King, Ace.
std::uint8_t valueOfPlace(int place) {
    int face = place % 13;
    return static_cast<std::uint8_t>(face == 12 ? 1 : face + 2);
}
} // namespace

Deal dealOfNumber(std::uint32_t number, int copies) {
    std::vector<int> places(static_cast<std::size_t>(52 * copies));
    std::iota(places.begin(), places.end(), 0);
    engine::Random seeded(number);
    std::vector<int> drawn = seeded.draw(places, kDealCards);
    Deal deal{};
    for (int i = 0; i < kDealCards; ++i)
        deal[static_cast<std::size_t>(i)] = valueOfPlace(drawn[static_cast<std::size_t>(i)]);
    return deal;
}

std::uint32_t drawDealNumber(engine::Random& random) {
    return static_cast<std::uint32_t>(random.range(0, static_cast<int>(kLastDeal))) + kFirstDeal;
}

} // namespace solver
