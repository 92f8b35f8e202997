/*
 * Keeps the holds in force in a shared book and answers what the table accepts from their reasons
 * alone. Tickets refer to the book weakly, so one that outlives the table has nothing to end.
 */
#include "table/busy.h"

#include <algorithm>

struct TableBusy::Ticket::Book {
    std::map<long, Why> held; ///< by ticket id, oldest first
    long next = 1;

    bool onlyHeld(std::initializer_list<Why> allowed) const {
        // True for an empty book, so a quiet table passes.
        return std::all_of(held.begin(), held.end(), [&](const auto& h) {
            return std::find(allowed.begin(), allowed.end(), h.second) != allowed.end();
        });
    }
    bool takesTaps() const { return onlyHeld({Why::Spinning, Why::Sliding, Why::KeptTap}); }
};

void TableBusy::Ticket::end() {
    auto book = book_.lock();
    // After clear() the id is gone and this does nothing; ids are not reused, so no newer hold is
    // hit.
    if (book) book->held.erase(id_);
}

TableBusy::TableBusy() : book_(std::make_shared<Ticket::Book>()) {}

TableBusy::Hold TableBusy::hold(Why why) {
    long id = book_->next++;
    book_->held.emplace(id, why);
    return Hold(new Ticket(book_, id));
}

void TableBusy::clear() {
    book_->held.clear();
}

bool TableBusy::takesTaps() const {
    return book_->takesTaps();
}

bool TableBusy::takesUndo() const {
    return book_->onlyHeld({Why::Spinning, Why::Sliding, Why::KeptTap, Why::Undo});
}

bool TableBusy::atRest() const {
    return book_->held.empty();
}

bool TableBusy::holds(Why why) const {
    return std::any_of(book_->held.begin(), book_->held.end(),
                       [why](const auto& h) { return h.second == why; });
}

bool TableBusy::onlyUndos() const {
    return book_->onlyHeld({Why::Undo, Why::KeptTap});
}
