#pragma once
// The rules of the table that decide what a tap does: which pyramid cards are free,
// which partner the table picks for a tapped card, and the answer to a tap. The table
// and the solver both call these, each with its own view of the pyramid.
//
// A pyramid view P offers:
//   P::Card                      a handle of one pyramid card
//   p.row(rowKey)                the cards still in row rowKey (1 apex … 7 bottom), in
//                                the row list's order; an empty range for other keys
//   p.columnOf(card), p.valueOf(card)
// and may offer p.rowOfValue(rowKey, value): those cards of the row that may have that
// value (all of them will do), to spare the search the others.

#include <optional>

namespace rules {

/// The rule sets. Easy: a tap plays, the table picking the partner, and the deck goes
/// round without end. Classic: the player picks both cards of a pair among all the
/// cards in play, and the deck goes round three times.
enum class Set : unsigned char { Easy, Classic };
constexpr int kClassicRedeals = 2; ///< three passes through the deck

constexpr int kRows = 7;
constexpr int kKing = 13;
constexpr int kPairSum = 13;

/// A card of row `rowKey` and column `column` is blocked while the row below holds a
/// card in the same column or the next (the two that overlap it).
template <class Pyramid> bool isBlocked(const Pyramid& p, int rowKey, int column) {
    for (const auto& card : p.row(rowKey + 1)) {
        int c = p.columnOf(card);
        if (c == column || c == column + 1) return true;
    }
    return false;
}

template <class Pyramid> auto cardsThatMayBe(const Pyramid& p, int rowKey, int value) {
    if constexpr (requires { p.rowOfValue(rowKey, value); })
        return p.rowOfValue(rowKey, value);
    else
        return p.row(rowKey);
}

/// The first free card of row `rowKey`, in the row list's order, whose value is `wanted`.
template <class Pyramid>
std::optional<typename Pyramid::Card> freeCardOfValue(const Pyramid& p, int rowKey, int wanted) {
    for (const auto& card : cardsThatMayBe(p, rowKey, wanted))
        if (p.valueOf(card) == wanted && !isBlocked(p, rowKey, p.columnOf(card))) return card;
    return std::nullopt;
}

/// The pyramid partner that the table picks for a card of `value`: the first free card
/// of the complementary value, bottom row first.
template <class Pyramid>
std::optional<typename Pyramid::Card> pyramidPartner(const Pyramid& p, int value) {
    for (int row = kRows; row >= 1; --row)
        if (auto card = freeCardOfValue(p, row, kPairSum - value)) return card;
    return std::nullopt;
}

/// Where a tapped card lies.
enum class Pile { Pyramid, Deck, Discard };

/// What a tap on a card does (the pyramid card must be free).
enum class Answer {
    King,        ///< a King goes alone
    PyramidPair, ///< pairs with the pyramid partner that pyramidPartner finds
    DeckPair,    ///< pairs with the deck's top card
    DiscardPair, ///< pairs with the discard pile's top card
    OfferMatch,  ///< the deck's and the discard pile's tops pair: match and skip appear
    TurnOver,    ///< a deck card without a partner goes onto the discard pile
    Refused,     ///< nothing happens
};

/// The answer to a tap on a card of `value` lying on `pile`, given the values of the
/// two piles' tops (none when a pile is empty) and whether the pyramid holds a partner.
inline Answer answerToTap(Pile pile, int value, bool pyramidPartnerFound,
                          std::optional<int> deckTop, std::optional<int> discardTop) {
    if (value == kKing) return Answer::King;
    if (pyramidPartnerFound) return Answer::PyramidPair;
    if (pile != Pile::Deck && deckTop && *deckTop + value == kPairSum)
        return pile == Pile::Discard ? Answer::OfferMatch : Answer::DeckPair;
    if (pile != Pile::Discard && discardTop && *discardTop + value == kPairSum)
        return pile == Pile::Deck ? Answer::OfferMatch : Answer::DiscardPair;
    return pile == Pile::Deck ? Answer::TurnOver : Answer::Refused;
}

} // namespace rules
