#pragma once
// What keeps the table busy: one hold for every action or animation under way, and from
// them whether the table takes taps, undo and hints. Every tap, press and undo asks
// here, so no routine can open the table while another still needs it closed.

#include <map>
#include <memory>

class TableBusy {
  public:
    enum class Why {
        Tap,      ///< a tap is being handled
        Deal,     ///< the deal or a re-deal
        Removal,  ///< a pair or a King, from its tap until taps are taken again
        Reveal,   ///< the deck's next card is being turned up
        DeckTurn, ///< a deck card leaves for the discard pile, until its reveal starts
        Undo,     ///< an undo, from its press until its cards are back
        Hint,     ///< the hints are being shown
        Spinning, ///< removed cards spin out after taps are taken again
        Sliding,  ///< a card settles onto a pile while taps are taken: hints wait
        KeptTap,  ///< a tap made while taps were held back waits to be played
    };

    class Ticket {
      public:
        ~Ticket() { end(); }
        /// Ends the hold now; later calls and the destructor do nothing.
        void end();

      private:
        friend class TableBusy;
        struct Book;
        Ticket(std::weak_ptr<Book> book, long id) : book_(std::move(book)), id_(id) {}
        std::weak_ptr<Book> book_;
        long id_;
    };
    /// A hold lasts until it is ended or its last copy is dropped: a routine keeps it in
    /// its frame, an animation in its completion action.
    using Hold = std::shared_ptr<Ticket>;

    TableBusy();
    Hold hold(Why why);
    /// Ends every hold at once: a new game starts on a quiet table.
    void clear();

    /// Nothing held but cards that spin out or slide onto a pile, and a kept tap: a tap
    /// may be played.
    bool takesTaps() const;
    /// As for a tap, and undos already pressed: a further undo may join them.
    bool takesUndo() const;
    /// Nothing held at all.
    bool atRest() const;
    bool holds(Why why) const;
    /// Nothing held but undos and a tap that waits for them: they may act.
    bool onlyUndos() const;

  private:
    std::shared_ptr<Ticket::Book> book_;
};
