/*
 * Lists the moves open from a position, each with the commands that play it, the pyramid cards it
 * takes and the settled position it leads to. movesOf works by taps and lets the rules answer what
 * each tap does, while classicMovesOf pairs the cards in play itself. Both rely on PyramidFacts,
 * worked out from the pyramid's cards alone: the free cards, and a partner for each value below
 * the king. Cards are bits in two masks, so taking one clears its bit.
 */
#include "solver/moves.h"

#include "model/rules.h"

namespace solver {

namespace {

using rules::Answer;
using rules::Pile;

// Settles its own copy of the position, so callers clear bits and hand it over as it is. Without a
// second command that slot holds a default one, and commandCount tells how many are to be played.
[[gnu::always_inline]] inline void addMove(std::array<Move, kMaxMoves>& out, int& count,
                                           Position next, int taken, Command first,
                                           std::optional<Command> second = {}) {
    Move& m = out[std::size_t(count++)];
    next.settle();
    m.commands = {first, second.value_or(Command{})};
    m.commandCount = second ? 2 : 1;
    m.pyramidCardsTaken = taken;
    m.next = next;
}

// Gathers the tap moves of one position into the caller's array. It keeps references to the
// position, the facts and the array, so these must outlive it. The values of the two pile tops are
// looked up once; a pile with no top leaves its value empty.
class MoveList {
  public:
    MoveList(const Layout& layout, const PyramidFacts& facts, const Position& at,
             std::array<Move, kMaxMoves>& out)
        : at_(at), out_(out), facts_(facts), view_(layout, at.pyramid) {
        if (auto d = at.deckTop()) deckTop_ = layout.stock[std::size_t(*d)];
        if (auto d = at.discardTop()) discardTop_ = layout.stock[std::size_t(*d)];
    }

    void addPyramidTaps() {
        for (int i = 0; i < facts_.freeCount; ++i) {
            auto card = facts_.free[std::size_t(i)];
            Command tap{Command::TapPyramid, std::uint8_t(card.row), std::uint8_t(card.column)};
            Position next = at_;
            // The card is taken away before the answer is known; a refused tap simply drops this
            // copy.
            next.pyramid &= ~(1u << slotOf(card.row, card.column));
            answer(Pile::Pyramid, view_.valueOf(card), tap, next);
        }
    }

    void addPileTaps() {
        // The deck tap's offer already includes matching the two tops, so the discard pile is then
        // not tapped as well.
        bool offered = false;
        if (auto place = at_.deckTop()) {
            Position next = at_;
            next.stock &= ~(1u << *place);
            offered = answer(Pile::Deck, *deckTop_, {Command::TapDeck}, next);
        }
        if (auto place = at_.discardTop()) {
            Position next = at_;
            next.stock &= ~(1u << *place);
            if (!offered) answer(Pile::Discard, *discardTop_, {Command::TapDiscard}, next);
        }
        // A parting of 0 hands the cards left in the discard pile back to the deck. No redeal is
        // counted off here.
        if (!deckTop_ && discardTop_) {
            Position next = at_;
            next.parting = 0;
            add({Command::Reload}, next, 0);
        }
    }

    int count() const { return count_; }

  private:
    /// Adds what a tap does to a card of `value`; `without` is the position with that
    /// card taken away. Returns whether the tap offers match and skip.
    bool answer(Pile pile, int value, Command tap, Position without) {
        const auto& partner = facts_.partner[std::size_t(value)];
        int taken = pile == Pile::Pyramid ? 1 : 0;
        switch (rules::answerToTap(pile, value, partner.has_value(), deckTop_, discardTop_)) {
        case Answer::King:
            add(tap, without, taken);
            break;
        case Answer::PyramidPair:
            // The tapped card is already gone, so only the partner's bit is left to clear. The
            // move takes two pyramid cards when the tap was in the pyramid and one when it was on
            // a pile.
            without.pyramid &= ~(1u << slotOf(partner->row, partner->column));
            add(tap, without, taken + 1);
            break;
        case Answer::DeckPair:
            without.stock &= ~(1u << *at_.deckTop());
            add(tap, without, taken);
            break;
        case Answer::DiscardPair:
            without.stock &= ~(1u << *at_.discardTop());
            add(tap, without, taken);
            break;
        case Answer::OfferMatch: {
            // Starts from the untouched position and clears both tops. The one tap gives two moves
            // of two commands each, and the skip must leave both cards in play.
            Position matched = at_;
            matched.stock &= ~(1u << *at_.deckTop() | 1u << *at_.discardTop());
            add(tap, matched, 0, Command{Command::Match});
            add(tap, turned(), 0, Command{Command::Skip});
            return true;
        }
        case Answer::TurnOver:
            add(tap, turned(), 0);
            break;
        case Answer::Refused:
            break;
        }
        return false;
    }

    // Needs a card in the deck. The card passes to the discard pile without a change to its bit:
    // with the deck's top at place 5, the parting becomes 6.
    Position turned() const {
        Position next = at_;
        next.parting = *at_.deckTop() + 1;
        return next;
    }

    void add(Command first, Position next, int taken, std::optional<Command> second = {}) {
        addMove(out_, count_, next, taken, first, second);
    }

    const Position& at_;
    std::array<Move, kMaxMoves>& out_;
    const PyramidFacts& facts_;
    PyramidView view_;
    std::optional<int> deckTop_, discardTop_;
    int count_ = 0;
};

/// A card in play under classic rules: its tap, the position without it, its value.
struct InPlay {
    Command tap;
    Position without;
    int value;
    // Adds one to a move's count of pyramid cards taken; false for the top of a pile.
    bool pyramid;
};

} // namespace

int classicMovesOf(const Layout& layout, const PyramidFacts& facts, const Position& at,
                   std::array<Move, kMaxMoves>& out) {
    // Room for the seven cards of the pyramid's widest row and the two pile tops.
    std::array<InPlay, 9> cards;
    int n = 0;
    PyramidView view(layout, at.pyramid);
    for (int i = 0; i < facts.freeCount; ++i) {
        auto card = facts.free[std::size_t(i)];
        Position without = at;
        without.pyramid &= ~(1u << slotOf(card.row, card.column));
        cards[std::size_t(n++)] = {
            {Command::TapPyramid, std::uint8_t(card.row), std::uint8_t(card.column)},
            without,
            view.valueOf(card),
            true};
    }
    for (auto [place, kind] : {std::pair{at.deckTop(), Command::TapDeck},
                               std::pair{at.discardTop(), Command::TapDiscard}}) {
        if (!place) continue;
        Position without = at;
        without.stock &= ~(1u << *place);
        cards[std::size_t(n++)] = {{kind}, without, layout.stock[std::size_t(*place)], false};
    }
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (cards[std::size_t(i)].value == rules::kKing) {
            // The first king found becomes the sole move: pairs, the draw and the redeal are
            // listed only when no king is in play.
            addMove(out, count, cards[std::size_t(i)].without, cards[std::size_t(i)].pyramid,
                    cards[std::size_t(i)].tap);
            return count;
        }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            // Starting j after i lists each pair once and never pairs a card with itself.
            const InPlay &a = cards[std::size_t(i)], &b = cards[std::size_t(j)];
            if (a.value + b.value != rules::kPairSum) continue;
            Position next = a.without;
            // Each position lacks one card of the pair, so the masks' common bits lack both: 0b101
            // and 0b011 leave 0b001.
            next.pyramid &= b.without.pyramid;
            next.stock &= b.without.stock;
            addMove(out, count, next, int(a.pyramid) + int(b.pyramid), a.tap, b.tap);
        }
    if (auto top = at.deckTop()) {
        Position drawn = at;
        drawn.parting = *top + 1;
        addMove(out, count, drawn, 0, {Command::Draw});
    } else if (at.discardTop() && at.redealsLeft > 0) {
        // Unlike the reload among the tap moves, this one needs a redeal left and uses it up.
        Position redealt = at;
        redealt.parting = 0;
        --redealt.redealsLeft;
        addMove(out, count, redealt, 0, {Command::Reload});
    }
    return count;
}

std::string textOf(Command c) {
    switch (c.kind) {
    case Command::TapPyramid:
        return "tap pyramid " + std::to_string(c.row) + " " + std::to_string(c.column);
    case Command::TapDeck:
        return "tap deck";
    case Command::TapDiscard:
        return "tap discard";
    case Command::Match:
        return "press match";
    case Command::Skip:
        return "press skip";
    case Command::Reload:
        return "press reload";
    case Command::Draw:
        return "press draw";
    }
    return {};
}

[[gnu::flatten]] PyramidFacts::PyramidFacts(const Layout& layout, std::uint32_t cards)
    : pyramid(cards) {
    PyramidView view(layout, cards);
    // Goes from the bottom row up, so free cards, and the moves made from them, come lowest row
    // first.
    for (int row = rules::kRows; row >= 1; --row)
        for (auto card : view.row(row))
            if (!rules::isBlocked(view, row, card.column)) free[std::size_t(freeCount++)] = card;
    // Kings go alone, so the loop stops before them and their entry stays empty.
    for (int value = 1; value < rules::kKing; ++value)
        partner[std::size_t(value)] = rules::pyramidPartner(view, value);
}

int movesOf(const Layout& layout, const Position& at, std::array<Move, kMaxMoves>& out) {
    // Works out the facts for this one call; a caller that has them can pass them to the other
    // overload, provided they are of the same pyramid cards.
    return movesOf(layout, PyramidFacts(layout, at.pyramid), at, out);
}

int movesOf(const Layout& layout, const PyramidFacts& facts, const Position& at,
            std::array<Move, kMaxMoves>& out) {
    MoveList list(layout, facts, at, out);
    list.addPyramidTaps();
    list.addPileTaps();
    return list.count();
}

} // namespace solver
