#pragma once
// The card enumerations.

namespace Constants {

/// A card's suit. Diamonds and hearts are red, clubs and spades black.
enum class CardSymbols : int { Diamond = 0, Club = 1, Heart = 2, Spade = 3, None = 4 };

/// Picks the figure art of a card.
enum class FaceCards : int {
    Two = 2,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Jack = 11,
    Queen = 12,
    King = 13,
    Ace = 14,
    None = 15
};

/// The name of a suit ("Diamond", "Club", "Heart", "Spade", "None").
const char* symbolName(CardSymbols s);

} // namespace Constants

using Constants::CardSymbols;
using Constants::FaceCards;
