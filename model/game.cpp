/*
 * Deals a game, works out which moves it allows, and plays, undoes and redoes them. The move
 * builders describe a move by its cards and where they lie, and isLegal checks that description
 * against the position. apply and redo both end in play, which changes piles, rows and figures and
 * appends to the history; undo pops the history, puts the cards back and keeps the move for redo.
 * A card's place is not stored: it follows from the list that holds it.
 */
#include "model/game.h"

#include "platform/random.h"

#include <algorithm>
#include <numeric>

namespace model {

namespace {

using rules::Answer;
using rules::Pile;

/// The pyramid as the rules read it: a row is its list of card indexes.
struct RowsView {
    using Card = int;
    const Game& game;
    // A key outside 1 to kRows gives an empty row instead of an index outside the array.
    const std::vector<int>& row(int key) const {
        static const std::vector<int> none;
        return key < 1 || key > kRows ? none : game.rows[static_cast<std::size_t>(key - 1)];
    }
    int columnOf(int card) const { return columnOfSlot(card - kDeckCards); }
    int valueOf(int card) const { return game.valueOf(card); }
};

// Skips the suit letter and reads the rest as a decimal number: "H12" gives 1, then 1 * 10 + 2 =
// 12. The characters are not checked to be digits.
int valueOfName(const std::string& name) {
    int value = 0;
    for (std::size_t i = 1; i < name.size(); ++i)
        value = value * 10 + (name[i] - '0');
    return value;
}

// Takes a long so that callers can widen the bonus before their arithmetic; the result lies
// between the floor and the cap.
int capped(long v) {
    return static_cast<int>(std::clamp<long>(v, kBonusFloor, kBonusCap));
}

// `card` must be a pyramid card. Card 30 is slot 6, the first of row 4, so it gives rows[3].
std::vector<int>& rowOf(Game& g, int card) {
    return g.rows[static_cast<std::size_t>(rowOfSlot(card - kDeckCards) - 1)];
}

} // namespace

// Walks down while the next row starts at or before the slot. Slot 4: row 3 starts at 3, row 4 at
// 6, so the answer is 3. A slot past the end stays in the last row.
int rowOfSlot(int slot) {
    int row = 1;
    while (row < kRows && slotOf(row + 1, 0) <= slot)
        ++row;
    return row;
}

const char* nameOf(Rules rules) {
    return rules == Rules::Classic ? "classic" : "easy";
}

// Compares with nameOf, so the two directions cannot disagree.
std::optional<Rules> rulesNamed(const std::string& name) {
    for (Rules r : {Rules::Easy, Rules::Classic})
        if (name == nameOf(r)) return r;
    return std::nullopt;
}

Game Game::dealt(std::vector<std::string> names, std::optional<std::uint32_t> number,
                 std::string kind, Rules rules) {
    Game g;
    g.rules = rules;
    g.dealNumber = number;
    g.kind = std::move(kind);
    g.names = std::move(names);
    // The second bound keeps a list that is too long from writing past `values`.
    for (std::size_t i = 0; i < g.names.size() && i < std::size_t(kCards); ++i)
        g.values[i] = static_cast<std::uint8_t>(valueOfName(g.names[i]));
    g.deck.resize(kDeckCards);
    // The deck holds 0 to 23 with the top at the back, so card 23 is turned first.
    std::iota(g.deck.begin(), g.deck.end(), 0);
    for (int slot = 0; slot < kSlots; ++slot)
        g.rows[static_cast<std::size_t>(rowOfSlot(slot) - 1)].push_back(kDeckCards + slot);
    return g;
}

// A pyramid card is looked for in its own row alone, since it never enters a pile. A card found in
// no list has been removed.
Place Game::placeOf(int card) const {
    if (isPyramidCard(card)) {
        const auto& row = rows[static_cast<std::size_t>(rowOfSlot(card - kDeckCards) - 1)];
        return std::find(row.begin(), row.end(), card) != row.end() ? Place::Pyramid
                                                                    : Place::Removed;
    }
    if (std::find(deck.begin(), deck.end(), card) != deck.end()) return Place::Deck;
    if (std::find(discard.begin(), discard.end(), card) != discard.end()) return Place::Discard;
    return Place::Removed;
}

std::optional<int> Game::deckTop() const {
    return deck.empty() ? std::nullopt : std::optional(deck.back());
}

std::optional<int> Game::discardTop() const {
    return discard.empty() ? std::nullopt : std::optional(discard.back());
}

// `card` must be a pyramid card: the slot is worked out without a check.
bool Game::isBlocked(int card) const {
    int slot = card - kDeckCards;
    return rules::isBlocked(RowsView{*this}, rowOfSlot(slot), columnOfSlot(slot));
}

std::optional<int> Game::pyramidPartner(int value) const {
    return rules::pyramidPartner(RowsView{*this}, value);
}

std::optional<int> Game::redealsLeft() const {
    if (rules != Rules::Classic) return std::nullopt;
    // The comparison covers all fields, so a re-deal counts only with its cards and places at
    // their defaults, the form isLegal demands.
    auto spent = std::count(history.begin(), history.end(), Move{Move::Kind::Redeal});
    return kClassicRedeals - static_cast<int>(spent);
}

bool Game::lost() const {
    return rules == Rules::Classic && !won() && legalMoves().empty();
}

bool Game::inPlay(int card) const {
    // The range test comes first, so callers may pass -1 for the top of an empty pile and get
    // false.
    Place place = card >= 0 && card < kCards ? placeOf(card) : Place::Removed;
    switch (place) {
    case Place::Pyramid:
        return !isBlocked(card);
    case Place::Deck:
        return card == deckTop();
    case Place::Discard:
        return card == discardTop();
    case Place::Removed:
        break;
    }
    return false;
}

TapAnswer Game::answerTo(int card) const {
    if (won() || !inPlay(card)) return {};
    Place place = placeOf(card);
    if (rules == Rules::Classic) {
        // The player picks the pair: a tap selects, and only a King goes alone.
        if (valueOf(card) != rules::kKing) return {};
        return {Answer::King, removal(card)};
    }
    Pile pile = place == Place::Pyramid ? Pile::Pyramid
                : place == Place::Deck  ? Pile::Deck
                                        : Pile::Discard;
    auto valueOfTop = [this](std::optional<int> c) {
        return c ? std::optional(valueOf(*c)) : std::nullopt;
    };
    // The partner is sought by value before the rules choose; the cases below dereference it, or a
    // pile's top, relying on the answer to name only a card that was there.
    std::optional<int> partner = pyramidPartner(valueOf(card));
    Answer a = rules::answerToTap(pile, valueOf(card), partner.has_value(), valueOfTop(deckTop()),
                                  valueOfTop(discardTop()));
    switch (a) {
    case Answer::King:
        return {a, removal(card)};
    case Answer::PyramidPair:
        return {a, removal(card, *partner)};
    case Answer::DeckPair:
        return {a, removal(card, *deckTop())};
    case Answer::DiscardPair:
        return {a, removal(card, *discardTop())};
    case Answer::TurnOver:
        return {a, skipMove()};
    case Answer::OfferMatch:
    case Answer::Refused:
        break;
    }
    return {a, std::nullopt};
}

// Without a second card the move is a King, with -1 and Place::Removed in the second half, just as
// isLegal expects.
Move Game::removal(int first, int second) const {
    auto from = [this](int card) { return card < 0 ? Place::Removed : placeOf(card); };
    return {second < 0 ? Move::Kind::King : Move::Kind::Pair, first, second, from(first),
            from(second)};
}

std::optional<Move> Game::matchMove() const {
    // With an empty discard pile removal builds a King, which the kind test drops; with an empty
    // deck the first card is -1, which isLegal refuses.
    Move m = removal(deckTop().value_or(-1), discardTop().value_or(-1));
    return m.kind == Move::Kind::Pair && isLegal(m) ? std::optional(m) : std::nullopt;
}

std::optional<Move> Game::skipMove() const {
    Move m{Move::Kind::Turn, deckTop().value_or(-1), -1, Place::Deck};
    return isLegal(m) ? std::optional(m) : std::nullopt;
}

std::optional<Move> Game::redealMove() const {
    Move m{Move::Kind::Redeal};
    return isLegal(m) ? std::optional(m) : std::nullopt;
}

std::vector<Move> Game::classicMoves() const {
    std::vector<int> inPlay;
    // Bottom row first, then the piles' tops: this order fixes the order of the moves in the
    // result.
    for (int row = kRows; row >= 1; --row)
        for (int card : rows[static_cast<std::size_t>(row - 1)])
            if (!isBlocked(card)) inPlay.push_back(card);
    for (auto top : {deckTop(), discardTop()})
        if (top) inPlay.push_back(*top);
    std::vector<Move> out;
    for (std::size_t i = 0; i < inPlay.size(); ++i) {
        if (valueOf(inPlay[i]) == rules::kKing) out.push_back(removal(inPlay[i]));
        // Starting at i + 1 meets each pair once and never pairs a card with itself.
        for (std::size_t j = i + 1; j < inPlay.size(); ++j)
            if (valueOf(inPlay[i]) + valueOf(inPlay[j]) == rules::kPairSum)
                out.push_back(removal(inPlay[i], inPlay[j]));
    }
    for (auto m : {skipMove(), redealMove()})
        if (m) out.push_back(*m);
    if (won() || history.size() >= std::size_t(kMaxMoves)) out.clear();
    return out;
}

std::vector<Move> Game::legalMoves() const {
    if (rules == Rules::Classic) return classicMoves();
    std::vector<Move> out;
    // Drops empty answers and repeats; two moves are the same only if their cards come in the same
    // order.
    auto add = [&out](std::optional<Move> m) {
        if (m && std::find(out.begin(), out.end(), *m) == out.end()) out.push_back(*m);
    };
    for (int row = kRows; row >= 1; --row)
        for (int card : rows[static_cast<std::size_t>(row - 1)])
            add(answerTo(card).move);
    for (auto top : {deckTop(), discardTop()})
        if (top) add(answerTo(*top).move);
    // An offer carries no move of its own, so both choices it leaves are added here. An empty
    // pile's -1 is answered with a refusal.
    if (answerTo(deckTop().value_or(-1)).answer == Answer::OfferMatch ||
        answerTo(discardTop().value_or(-1)).answer == Answer::OfferMatch) {
        add(matchMove());
        add(skipMove());
    }
    add(redealMove());
    return out;
}

bool Game::isLegal(const Move& m) const {
    if (won() || history.size() >= std::size_t(kMaxMoves)) return false;
    // The place recorded in the move must be where the card lies now, so a move from an earlier
    // position fails once its card has gone elsewhere.
    auto playable = [this](int card, Place from) {
        return card >= 0 && card < kCards && placeOf(card) == from && inPlay(card);
    };
    switch (m.kind) {
    case Move::Kind::King:
        return m.second == -1 && m.secondFrom == Place::Removed && playable(m.first, m.firstFrom) &&
               valueOf(m.first) == rules::kKing;
    case Move::Kind::Pair:
        return m.first != m.second && playable(m.first, m.firstFrom) &&
               playable(m.second, m.secondFrom) &&
               valueOf(m.first) + valueOf(m.second) == rules::kPairSum;
    case Move::Kind::Turn:
        // The -2 makes an empty deck refuse: skipMove then builds a move with first = -1, which
        // must not compare equal.
        return m == Move{Move::Kind::Turn, deckTop().value_or(-2), -1, Place::Deck};
    case Move::Kind::Redeal:
        return m == Move{Move::Kind::Redeal} && deck.empty() && !discard.empty() &&
               redealsLeft().value_or(1) > 0;
    }
    return false;
}

// For a pile the card must be its top, since the back is popped whatever the card.
void Game::take(int card) {
    switch (placeOf(card)) {
    case Place::Pyramid: {
        std::vector<int>& row = rowOf(*this, card);
        std::erase(row, card);
        if (row.empty()) {
            // The count rises before the points are worked out: the first row cleared pays 500,
            // the second 1000.
            ++rowsCleared;
            bonus = capped(long{bonus} + kRowBonus);
            score += kRowPoints * rowsCleared;
        }
        break;
    }
    case Place::Deck:
        deck.pop_back();
        break;
    case Place::Discard:
        discard.pop_back();
        break;
    case Place::Removed:
        break;
    }
}

// Reverses take, and also a turn or a re-deal by lifting the card off the other pile.
void Game::putBack(Place place, int card) {
    switch (place) {
    case Place::Pyramid: {
        std::vector<int>& row = rowOf(*this, card);
        if (row.empty()) {
            // The points go before the count falls, the reverse order of take, so the same amount
            // is subtracted.
            score -= kRowPoints * rowsCleared;
            --rowsCleared;
            lowerBonus(kRowBonus);
        }
        // Back at its column's index among the cards left, as the row list had it.
        auto at = static_cast<std::size_t>(columnOfSlot(card - kDeckCards));
        // With columns 0 and 5 left, column 3 goes in at index min(3, 2) = 2, after column 5.
        row.insert(row.begin() + static_cast<long>(std::min(at, row.size())), card);
        break;
    }
    case Place::Deck:
        // True when a turn is undone; a card of an undone pair lies on neither pile and is just
        // pushed.
        if (!discard.empty() && discard.back() == card) discard.pop_back();
        deck.push_back(card);
        break;
    case Place::Discard:
        if (!deck.empty() && deck.back() == card) deck.pop_back();
        discard.push_back(card);
        break;
    case Place::Removed:
        break;
    }
}

// Must run before the piles change: for a re-deal, an empty discard pile is the sign that it is
// being undone.
std::vector<std::pair<Place, int>> Game::cardsOf(const Move& m) const {
    switch (m.kind) {
    case Move::Kind::King:
        return {{m.firstFrom, m.first}};
    case Move::Kind::Pair:
        return {{m.firstFrom, m.first}, {m.secondFrom, m.second}};
    case Move::Kind::Turn:
        return {{Place::Deck, m.first}};
    case Move::Kind::Redeal:
        break;
    }
    // The discard pile bottom first: before the re-deal its own order, after it the
    // deck's from the top.
    std::vector<std::pair<Place, int>> cards;
    if (!discard.empty())
        for (int card : discard)
            cards.push_back({Place::Discard, card});
    else
        for (auto it = deck.rbegin(); it != deck.rend(); ++it)
            cards.push_back({Place::Discard, *it});
    return cards;
}

Outcome Game::play(const Move& m) {
    Outcome out;
    out.move = m;
    out.cards = cardsOf(m);
    int before = score, cleared = rowsCleared;
    switch (m.kind) {
    case Move::Kind::King:
        score += kPoints;
        // The test against half the cap comes before the doubling, which therefore cannot
        // overflow. A row cleared by the King adds its bonus afterwards: 100 becomes 200, then
        // 250.
        bonus = bonus > kBonusCap / 2 ? kBonusCap : capped(long{bonus} * 2);
        take(m.first);
        break;
    case Move::Kind::Pair:
        score += kPoints;
        bonus = capped(long{bonus} + 1);
        take(m.first);
        take(m.second);
        break;
    case Move::Kind::Turn:
        deck.pop_back();
        discard.push_back(m.first);
        break;
    case Move::Kind::Redeal:
        // Reversed, so the card discarded first is on top again: a discard pile of 3, 7, 9 gives
        // the deck 9, 7, 3.
        deck.assign(discard.rbegin(), discard.rend());
        discard.clear();
        if (bonus > kStartBonus) lowerBonus(kRedealCost);
        break;
    }
    if (won()) {
        out.won = true;
        clockOn = false;
        // A bonus at or below zero costs nothing at the win.
        if (bonus > 0) score += 10 * bonus;
    }
    history.push_back(m);
    out.rowsChanged = rowsCleared - cleared;
    out.points = score - before;
    return out;
}

// `m` is not checked here, so it must be legal already.
Outcome Game::apply(const Move& m) {
    redoable.clear();
    return play(m);
}

// A won game stays won, so the bonus paid at the win never has to be taken back.
std::optional<Outcome> Game::undo() {
    if (history.empty() || won()) return std::nullopt;
    Move m = history.back();
    history.pop_back();
    Outcome out;
    out.move = m;
    out.cards = cardsOf(m);
    int before = score, cleared = rowsCleared;
    if (m.kind == Move::Kind::King || m.kind == Move::Kind::Pair) score -= kPoints;
    for (auto [place, card] : out.cards)
        putBack(place, card);
    // The bonus is not restored exactly: a King's doubling stays, and undoing two or more cards
    // costs 1.
    if (out.cards.size() >= 2) lowerBonus(1);
    redoable.push_back(m);
    // Subtracted the other way round from play, so rows filled again also count as positive.
    out.rowsChanged = cleared - rowsCleared;
    out.points = score - before;
    return out;
}

std::optional<Outcome> Game::redo() {
    // Goes to play rather than apply, which would clear the moves still waiting to be redone.
    if (redoable.empty() || !isLegal(redoable.back())) return std::nullopt;
    Move m = redoable.back();
    redoable.pop_back();
    return play(m);
}

void Game::countMove() {
    if (moves < kMaxMoves) ++moves;
}

void Game::lowerBonus(int by) {
    bonus = capped(long{bonus} - by);
}

const std::vector<std::string>& Game::kinds() {
    static const std::vector<std::string> all = {"1deck", "1deck-winnable", "3decks",
                                                 "3decks-winnable", "daily"};
    return all;
}

// The prefix covers the winnable kinds too; 0 means an unknown kind.
int Game::copiesOfKind(const std::string& kind) {
    if (kind.starts_with("1deck") || kind == "daily") return 1;
    if (kind.starts_with("3decks")) return 3;
    return 0;
}

std::vector<std::string> Game::namesOfDeal(std::uint32_t number, int copies) {
    // The deck's ordered list: every set suit by suit (clubs, spades, hearts, diamonds),
    // each through the faces 2 … 10, Jack, Queen, King, Ace.
    std::vector<std::string> ordered;
    for (int copy = 0; copy < copies; ++copy)
        for (char suit : {'C', 'S', 'H', 'D'})
            for (int face = 0; face < 13; ++face)
                ordered.push_back(std::string(1, suit) + std::to_string(face == 12 ? 1 : face + 2));
    engine::Random seeded(number);
    return seeded.draw(ordered, kCards);
}

} // namespace model
