#pragma once
// A game in progress as it is kept on disk between runs: the deal, where every card of
// it lies now, the undo history that leads back to the opening, and the figures.
//
// Cards are named by their index in the deal: 0 to 23 are the deck pile bottom first,
// 24 to 51 the pyramid apex first, each row left to right (so a pyramid card's index
// tells its slot). A saved game is checked
// before it is used: every card once in one place, every removal a King or a pair of
// thirteen of free cards, and the history undoing exactly back to the opening.

#include <array>
#include <optional>
#include <string>
#include <vector>

struct SavedGame {
    static constexpr int kCards = 52;
    static constexpr int kDeckCards = 24;
    static constexpr int kSlots = 28;
    static constexpr int kRows = 7;

    struct Entry {
        int location = 0; ///< where the card came from: deck 0, discard 1, pyramid 2
        int card = 0;
        bool operator==(const Entry&) const = default;
    };
    struct Record {
        int points = 0;
        std::vector<Entry> entries;
        bool operator==(const Record&) const = default;
    };

    std::optional<long> deal;       ///< the deal number, none for a stacked deal
    std::string kind = "1deck";     ///< the kind of deal, as the player's record names it
    std::vector<std::string> cards; ///< the names of the deal's cards ("H12"), by index
    int score = 0, bonus = 100, moves = 0, rowsCleared = 0;
    double clockSeconds = 0;
    bool timerOn = false;
    /// The cards still in each pyramid row (row key 1 first), in the order the table
    /// looks through them for a partner.
    std::array<std::vector<int>, kRows> rows{};
    std::vector<int> deck, discard; ///< bottom first
    std::vector<Record> history;    ///< oldest first

    bool operator==(const SavedGame&) const = default;

    /// The slot of pyramid row key `row` (1 to 7) and column `column`.
    static int slotOf(int row, int column) { return row * (row - 1) / 2 + column; }
    /// The row key of a pyramid slot.
    static int rowOfSlot(int slot);

    std::string text() const;
    /// The game a text describes, or none with `why` set when the text is not a whole,
    /// consistent saved game of this version.
    static std::optional<SavedGame> parse(const std::string& text, std::string& why);
    /// What is inconsistent in this game, or an empty text.
    std::string problem() const;
};
