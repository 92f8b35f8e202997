/*
 * Turns a game on the table into the solver's form: card values by place, with bit masks for the
 * cards still there. The pyramid is read row by row; then the discard pile and the deck are joined
 * into one run of places, split by a single parting.
 */
#include "solver/game_position.h"

#include <array>

std::optional<TablePosition> positionOf(const model::Game& game) {
    TablePosition t{};
    t.rules = game.rules;
    bool tablePicks = game.rules == model::Rules::Easy;
    t.at.pyramid = 0;
    for (int row = 1; row <= model::kRows; ++row) {
        std::array<int, 14> lastColumnOfValue;
        lastColumnOfValue.fill(-1);
        for (int card : game.rows[std::size_t(row - 1)]) {
            int slot = card - model::kDeckCards;
            int column = model::columnOfSlot(slot);
            auto value = static_cast<std::uint8_t>(game.valueOf(card));
            if (tablePicks && column < lastColumnOfValue[value]) return std::nullopt;
            lastColumnOfValue[value] = column;
            t.deal[std::size_t(solver::kStockCards + slot)] = value;
            t.at.pyramid |= 1u << slot;
        }
    }
    // The piles as one row of places in the order the deck shows them: the discard pile
    // bottom first, then the deck from its top.
    std::vector<int> places(game.discard.begin(), game.discard.end());
    places.insert(places.end(), game.deck.rbegin(), game.deck.rend());
    for (std::size_t place = 0; place < places.size(); ++place)
        t.deal[std::size_t(solver::kStockCards) - 1 - place] =
            static_cast<std::uint8_t>(game.valueOf(places[place]));
    // With 2 cards discarded and 3 in the deck the mask is 0b11111 and the parting 2, so place 2
    // is the deck's top.
    t.at.stock = (1u << places.size()) - 1;
    t.at.parting = int(game.discard.size());
    t.at.redealsLeft = game.redealsLeft().value_or(0);
    t.at.settle();
    return t;
}
