#pragma once
// The table as a value: the deal, where every card of it lies, the figures, and the
// history for undo and redo; with the rules played on it. The scene shows this value and
// asks it what a tap does; the solver, the kept game and the headless state read it.
//
// Cards are named by their index in the deal: 0 to 23 are the deck pile bottom first,
// 24 to 51 the pyramid apex first, each row left to right (a pyramid card's index tells
// its slot, and so its row and column).

#include "model/rules.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace model {

/// The rule set a game is played by.
using Rules = rules::Set;

/// "easy", "classic"; and back (none for another name).
const char* nameOf(Rules rules);
std::optional<Rules> rulesNamed(const std::string& name);

constexpr int kCards = 52;
constexpr int kDeckCards = 24;
constexpr int kSlots = 28;
constexpr int kRows = rules::kRows;
constexpr int kPoints = 50;     ///< a pair or a King
constexpr int kRowPoints = 500; ///< times the number of rows cleared so far
constexpr int kRowBonus = 50;
constexpr int kStartBonus = 100;
constexpr int kRedealCost = 50; ///< to a bonus above its start
constexpr int kClassicRedeals = rules::kClassicRedeals;
/// Kings double the bonus: the cap keeps it, and its payment at the win (ten to one),
/// within range. The floor bounds its fall with the clock and with undos.
constexpr int kBonusCap = INT_MAX / 20;
constexpr int kBonusFloor = -kBonusCap;
/// The moves counter and the clock stop at these; a game's history holds at most as
/// many moves.
constexpr int kMaxMoves = 999'999;
constexpr double kMaxClockSeconds = 9'999'999;

constexpr int slotOf(int row, int column) {
    return row * (row - 1) / 2 + column;
}
int rowOfSlot(int slot);
inline int columnOfSlot(int slot) {
    return slot - slotOf(rowOfSlot(slot), 0);
}
inline bool isPyramidCard(int card) {
    return card >= kDeckCards && card < kCards;
}

enum class Place : std::uint8_t { Deck, Discard, Pyramid, Removed };

/// One move of the player, by the cards it takes and where they lie: a King, a pair
/// (the card tapped or the deck's, then its partner), a deck card turned onto the
/// discard pile, or the re-deal of the discard pile.
struct Move {
    enum class Kind : std::uint8_t { King, Pair, Turn, Redeal };
    Kind kind = Kind::Turn;
    int first = -1, second = -1;
    Place firstFrom = Place::Removed, secondFrom = Place::Removed;
    bool operator==(const Move&) const = default;
};

/// What a move or its undo did, for the scene to show: each card it moved with the
/// place the card left (apply) or goes back to (undo), in the order the table moves
/// them, the rows it emptied or filled again, and the points.
struct Outcome {
    Move move;
    std::vector<std::pair<Place, int>> cards;
    int rowsChanged = 0;
    int points = 0; ///< the change of the score
    bool won = false;
};

/// What a tap on a card does, and the move it makes (none for a refusal or an offer).
struct TapAnswer {
    rules::Answer answer = rules::Answer::Refused;
    std::optional<Move> move;
};

class Game {
  public:
    Rules rules = Rules::Easy;
    std::optional<std::uint32_t> dealNumber; ///< none for a stacked deal
    std::string kind = "1deck";              ///< the kind of deal, as the record names it
    std::vector<std::string> names;          ///< the deal's cards ("H12"), by index
    std::array<std::uint8_t, kCards> values{};
    /// The cards still in each row (row key 1 first), in the order the partner search
    /// reads them.
    std::array<std::vector<int>, kRows> rows{};
    std::vector<int> deck, discard; ///< bottom first
    int score = 0, bonus = kStartBonus, moves = 0, rowsCleared = 0;
    double clockSeconds = 0; ///< the clock's reading when last taken
    bool clockOn = false;
    std::vector<Move> history;  ///< oldest first
    std::vector<Move> redoable; ///< the next redo last

    bool operator==(const Game&) const = default;

    /// A new game: the deal's cards in their places, nothing played. `names` must be
    /// 52 card names.
    static Game dealt(std::vector<std::string> names, std::optional<std::uint32_t> number = {},
                      std::string kind = "1deck", Rules rules = Rules::Easy);

    Place placeOf(int card) const;
    std::optional<int> deckTop() const;
    std::optional<int> discardTop() const;
    int valueOf(int card) const { return values[static_cast<std::size_t>(card)]; }
    bool won() const { return rowsCleared == kRows; }
    /// The re-deals still allowed in classic (the history's re-deals spent them, so an
    /// undone re-deal gives its own back); none in easy, where they have no end.
    std::optional<int> redealsLeft() const;
    /// Classic only: no move is left to play and the pyramid still stands.
    bool lost() const;

    /// A pyramid card is blocked while a card of the row below overlaps it.
    bool isBlocked(int card) const;
    /// The free pyramid card that the table pairs with a card of `value`.
    std::optional<int> pyramidPartner(int value) const;
    /// A free pyramid card, or a pile's top.
    bool inPlay(int card) const;
    /// The answer to a tap on `card` (a pyramid card, or a pile's top) by the easy rules,
    /// where the table picks the partner. In classic the player picks both cards, so a
    /// tap plays nothing by itself: the answer is a King's removal, or a refusal with no
    /// move (the table selects the card instead).
    TapAnswer answerTo(int card) const;
    /// The match of the deck's and the discard pile's tops, the skip of the deck's top.
    std::optional<Move> matchMove() const;
    std::optional<Move> skipMove() const;
    std::optional<Move> redealMove() const;
    /// Every move a tap or a press can make now, once each: in classic every King and
    /// pair of the cards in play (free pyramid cards, the piles' tops), the turn of the
    /// deck's top and the re-deal.
    std::vector<Move> legalMoves() const;
    /// Whether `m` can be played now: its cards where it takes them from, free, and a
    /// King or a pair of thirteen.
    bool isLegal(const Move& m) const;

    /// Plays a legal move, which nothing can redo past.
    Outcome apply(const Move& m);
    /// Takes back the last move; none when there is none or the game is won.
    std::optional<Outcome> undo();
    /// Plays the move undone last again.
    std::optional<Outcome> redo();
    /// A tap or press the moves counter counts.
    void countMove();
    /// Lowers the bonus by `by`, within its floor.
    void lowerBonus(int by);

    /// The game as it is kept on disk.
    std::string text() const;
    /// The game a text describes, or none with `why` set when it is not a whole and
    /// consistent game: its history is played again from the deal by the rules, and
    /// must lead to the position and figures the text gives.
    static std::optional<Game> parse(const std::string& text, std::string& why);
    /// The longest text a game can have.
    static constexpr std::size_t kMaxTextBytes = 8 * 1024 + 2 * std::size_t(kMaxMoves);

    /// The cards of deal `number` with `copies` sets, by index.
    static std::vector<std::string> namesOfDeal(std::uint32_t number, int copies);
    /// The kinds of deal: "1deck", "1deck-winnable", "3decks", "3decks-winnable", and
    /// "daily" (the deal of the day, one deck).
    static const std::vector<std::string>& kinds();
    static int copiesOfKind(const std::string& kind);

  private:
    /// A King or a pair of these cards, from where they lie now.
    Move removal(int first, int second = -1) const;
    /// The cards a move takes, each with the place it leaves, in the order they go.
    std::vector<std::pair<Place, int>> cardsOf(const Move& m) const;
    void take(int card);
    void putBack(Place place, int card);
    Outcome play(const Move& m);
    std::vector<Move> classicMoves() const;
};

} // namespace model
