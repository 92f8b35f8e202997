/*
 * Turns a pyramid game in progress into lines of text and back, and checks that its history fits
 * its cards and score. The writer and the reader rely on one fixed order of lines, so a change to
 * one needs the same change in the other. Reading checks the form of each line while filling a
 * SavedGame, then hands the result to the consistency check. That check lays the cards out in a
 * Position and takes the history back from the newest record, expecting to arrive at the untouched
 * deal.
 */
#include "table/saved_game.h"

#include "cards/deck.h"
#include "table/statistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace {

constexpr const char* kHeader = "pyramid saved game 1";
// History entries store these numbers, and the range test on locations needs the deck to stay
// lowest and the pyramid highest.
constexpr int kDeck = 0, kPyramid = 2;
[[maybe_unused]] constexpr int kDiscard = 1; // the pile that is neither

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// Succeeds only when the whole token is a number that fits T, so "12x", an empty string and an
// overflowing value fail. A failure may still change v: "12x" leaves 12 in it.
template <class T> bool number(const std::string& s, T& v) {
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    return err == std::errc() && end == s.data() + s.size();
}

// A line holding only its key gives an empty list and success. Ranges and duplicates are left to
// problem().
bool cardList(const std::vector<std::string>& t, std::size_t from, std::vector<int>& out) {
    for (std::size_t i = from; i < t.size(); ++i) {
        int card = 0;
        if (!number(t[i], card)) return false;
        out.push_back(card);
    }
    return true;
}

// Drops the first character, so "H12" gives 12. stoi throws when no number follows, so problem()
// checks the names before it calls this.
int valueOf(const std::string& name) {
    return std::stoi(name.substr(1));
}

constexpr int kGone = -1;

/// The position while the history is taken back, card by card.
struct Position {
    std::array<int, SavedGame::kSlots> slots; ///< the card in each slot, or kGone
    std::vector<int> deck, discard;

    bool removed(int card) const {
        return std::find(slots.begin(), slots.end(), card) == slots.end() &&
               std::find(deck.begin(), deck.end(), card) == deck.end() &&
               std::find(discard.begin(), discard.end(), card) == discard.end();
    }
    // A card is covered by the two slots below it, at the same column and the next one. Slot 4 is
    // row 3, column 1, so slots 7 and 8 of row 4 cover it; the last row has nothing below.
    bool blocked(int slot) const {
        int row = SavedGame::rowOfSlot(slot);
        if (row == SavedGame::kRows) return false;
        int column = slot - SavedGame::slotOf(row, 0);
        return slots[static_cast<std::size_t>(SavedGame::slotOf(row + 1, column))] != kGone ||
               slots[static_cast<std::size_t>(SavedGame::slotOf(row + 1, column + 1))] != kGone;
    }
    /// Puts `card` back where `location` says, as an undo does; false when it cannot lie
    /// where the undo would take it from.
    bool putBack(int location, int card) {
        if (location == kPyramid) {
            int slot = card - SavedGame::kDeckCards;
            // A negative slot means a deck card. There is no upper bound here, so the caller must
            // refuse cards of 52 and above first.
            if (slot < 0 || !removed(card) || slots[static_cast<std::size_t>(slot)] != kGone)
                return false;
            slots[static_cast<std::size_t>(slot)] = card;
            return true;
        }
        if (card >= SavedGame::kDeckCards) return false; // pyramid cards never reach a pile
        std::vector<int>& to = location == kDeck ? deck : discard;
        std::vector<int>& other = location == kDeck ? discard : deck;
        // A card that only changed piles must be on top of the other pile and is moved from there.
        // Otherwise it must be out of play; one lying deeper in a pile is refused.
        if (!other.empty() && other.back() == card)
            other.pop_back();
        else if (!removed(card))
            return false;
        to.push_back(card);
        return true;
    }
};

} // namespace

// Climbs while the next row starts at or before the slot. For slot 4, rows 2 and 3 start at 1 and
// 3 but row 4 starts at 6, so the answer is 3.
int SavedGame::rowOfSlot(int slot) {
    int row = 1;
    while (row < kRows && slotOf(row + 1, 0) <= slot)
        ++row;
    return row;
}

std::string SavedGame::text() const {
    std::ostringstream out;
    out << kHeader << "\n";
    out << "deal " << (deal ? std::to_string(*deal) : "none") << "\n";
    out << "kind " << kind << "\n";
    out << "cards";
    for (auto& name : cards)
        out << " " << name;
    out << "\nfigures " << score << " " << bonus << " " << moves << " " << rowsCleared << "\n";
    char clock[32];
    // Six decimals are kept, so a finer clock reading comes back rounded and may not compare equal
    // to the original.
    std::snprintf(clock, sizeof clock, "%.6f", clockSeconds);
    out << "clock " << clock << " " << (timerOn ? 1 : 0) << "\n";
    out << "pyramid";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The slash is written even between empty rows, so the reader can still tell which row
        // each card belongs to.
        out << (r ? " /" : "");
        for (int card : rows[r])
            out << " " << card;
    }
    out << "\ndeck";
    for (int card : deck)
        out << " " << card;
    out << "\ndiscard";
    for (int card : discard)
        out << " " << card;
    out << "\n";
    for (const Record& r : history) {
        out << "record " << r.points;
        for (const Entry& e : r.entries)
            out << " " << e.location << ":" << e.card;
        out << "\n";
    }
    out << "end\n";
    return out.str();
}

std::optional<SavedGame> SavedGame::parse(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    // Consumes a line even when the key does not match, so callers cannot try a second key on it.
    auto next = [&](const char* key, std::vector<std::string>& t) {
        if (!std::getline(in, line)) return false;
        t = tokens(line);
        return !t.empty() && t[0] == key;
    };
    auto fail = [&why](const std::string& what) {
        why = what;
        return std::nullopt;
    };
    if (!std::getline(in, line) || line != kHeader) return fail("not a saved game of this version");
    SavedGame g;
    std::vector<std::string> t;
    if (!next("deal", t) || t.size() != 2) return fail("no deal line");
    if (t[1] != "none") {
        long n = 0;
        if (!number(t[1], n) || n < 1) return fail("a bad deal number");
        g.deal = n;
    }
    if (!next("kind", t) || t.size() != 2) return fail("no kind of deal");
    g.kind = t[1];
    if (!next("cards", t) || t.size() != kCards + 1) return fail("not 52 cards");
    g.cards.assign(t.begin() + 1, t.end());
    int timer = 0;
    if (!next("figures", t) || t.size() != 5 || !number(t[1], g.score) || !number(t[2], g.bonus) ||
        !number(t[3], g.moves) || !number(t[4], g.rowsCleared))
        return fail("bad figures");
    if (!next("clock", t) || t.size() != 3 || !number(t[2], timer) || timer < 0 || timer > 1)
        return fail("a bad clock");
    try {
        // stod throws on text that is no number, but it accepts "nan" and "inf"; problem() refuses
        // those afterwards.
        g.clockSeconds = std::stod(t[1]);
    } catch (...) {
        return fail("a bad clock");
    }
    g.timerOn = timer == 1;
    if (!next("pyramid", t)) return fail("no pyramid");
    std::size_t row = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        int card = 0;
        // Only six slashes are taken as separators. A seventh falls through to number(), fails
        // there, and so never moves the index past the last row.
        if (t[i] == "/" && row + 1 < kRows)
            ++row;
        else if (number(t[i], card))
            g.rows[row].push_back(card);
        else
            return fail("a bad pyramid");
    }
    if (row + 1 != kRows) return fail("not seven pyramid rows");
    if (!next("deck", t) || !cardList(t, 1, g.deck)) return fail("a bad deck");
    if (!next("discard", t) || !cardList(t, 1, g.discard)) return fail("a bad discard pile");
    for (;;) {
        // Running out of lines before "end" marks a truncated text, even if each record so far was
        // well formed.
        if (!std::getline(in, line)) return fail("cut short");
        t = tokens(line);
        if (t.size() == 1 && t[0] == "end") break;
        Record r;
        if (t.size() < 3 || t[0] != "record" || !number(t[1], r.points))
            return fail("a bad history record");
        for (std::size_t i = 2; i < t.size(); ++i) {
            auto colon = t[i].find(':');
            Entry e;
            if (colon == std::string::npos || !number(t[i].substr(0, colon), e.location) ||
                !number(t[i].substr(colon + 1), e.card))
                return fail("a bad history entry");
            r.entries.push_back(e);
        }
        g.history.push_back(std::move(r));
    }
    if (std::getline(in, line) && !line.empty()) return fail("something after its end");
    if (std::string p = g.problem(); !p.empty()) return fail(p);
    return g;
}

std::string SavedGame::problem() const {
    if (cards.size() != kCards) return "not 52 cards";
    if (std::find(Statistics::kinds().begin(), Statistics::kinds().end(), kind) ==
        Statistics::kinds().end())
        return "an unknown kind of deal";
    for (auto& name : cards)
        if (!cardCodeOfName(name)) return "'" + name + "' is no card";
    if (!std::isfinite(clockSeconds) || clockSeconds < 0 || clockSeconds > 1e7)
        return "a clock out of range";
    if (rowsCleared < 0 || rowsCleared >= 7 || moves < 0) return "figures out of range";
    std::set<int> seen;
    // The range is tested before the insert, and a repeated card fails because the set already
    // holds it. Cards found nowhere count as removed.
    auto place = [&seen](int card) {
        return card >= 0 && card < kCards && seen.insert(card).second;
    };
    Position at{};
    at.slots.fill(kGone);
    for (int row = 1; row <= kRows; ++row)
        for (int card : rows[static_cast<std::size_t>(row - 1)]) {
            // place() comes first so that the slot is in range. Card 28, for example, is slot 4
            // and must be listed in row 3.
            if (!place(card) || card < kDeckCards || rowOfSlot(card - kDeckCards) != row)
                return "a card twice or misplaced";
            at.slots[static_cast<std::size_t>(card - kDeckCards)] = card;
        }
    for (const auto* pile : {&deck, &discard})
        for (int card : *pile)
            if (!place(card) || card >= kDeckCards) return "a card twice or misplaced";
    long emptyRows = std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.empty(); });
    if (emptyRows != rowsCleared) return "rows cleared do not match the pyramid";
    long points = 0;
    at.deck = deck;
    at.discard = discard;
    // Newest first, because each record can only be undone from the position it left behind.
    for (auto r = history.rbegin(); r != history.rend(); ++r) {
        if (r->entries.empty()) return "an empty move";
        points += r->points;
        // Decided before anything is put back: a card absent from the table means the move removed
        // it. The index is only searched for here; the loop checks its range before using it.
        bool removal = at.removed(r->entries[0].card);
        int sum = 0;
        for (const Entry& e : r->entries) {
            if (e.card < 0 || e.card >= kCards || e.location < kDeck || e.location > kPyramid)
                return "a move with a card that does not exist";
            // All cards of a move must agree. A removal naming one card twice fails here, since
            // the first entry has already put it back.
            if (at.removed(e.card) != removal) return "a move that is not legal";
            sum += valueOf(cards[static_cast<std::size_t>(e.card)]);
            if (!at.putBack(e.location, e.card)) return "a move that is not legal";
        }
        if (removal) {
            // One card must be worth 13 by itself, and two must add up to it, such as 12 and 1.
            if (sum != 13 || r->entries.size() > 2 || r->points != 50)
                return "a removal that is not legal";
            // Tested after all the cards are back, so a pair in which one card covers the other is
            // refused too.
            for (const Entry& e : r->entries)
                if (e.location == kPyramid && at.blocked(e.card - kDeckCards))
                    return "a removal of a covered card";
        } else if (r->points != 0) {
            return "points for a move that removed nothing";
        }
    }
    for (int s = 0; s < kSlots; ++s)
        if (at.slots[static_cast<std::size_t>(s)] != kDeckCards + s)
            return "a history that does not lead back to the deal";
    if (!at.discard.empty() || at.deck.size() != kDeckCards)
        return "a history that does not lead back to the deal";
    for (int i = 0; i < kDeckCards; ++i)
        if (at.deck[static_cast<std::size_t>(i)] != i)
            return "a history that does not lead back to the deal";
    // Beyond the points in the history, the cleared rows add 500, 1000, 1500 and so on. Two rows
    // give 250 * 2 * 3 = 1500.
    if (score != points + 250L * rowsCleared * (rowsCleared + 1))
        return "a score its history does not add up to";
    return "";
}
