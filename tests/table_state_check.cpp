/*
 * Recounts a table's state object from scratch and describes each mismatch as text. The cards
 * found on the table are subtracted from the dealt deck, and what remains must have left in legal
 * removals, from which the expected score is worked out. Faults accumulate in one string, so a
 * single call can report several.
 */
#include "table_state_check.h"

#include <sstream>

namespace {
// Drops the one-character suit and reads the rest as the number, so "H12" gives 12; std::stoi
// throws if no digits follow.
int valueOf(const std::string& name) {
    return std::stoi(name.substr(1));
}

} // namespace

std::map<std::string, int> cardsOnTable(const Json& state) {
    std::map<std::string, int> cards;
    for (std::size_t r = 0; r < state["pyramid"].size(); ++r) {
        const Json& row = state["pyramid"][r];
        if (row.isNull()) continue;
        for (std::size_t i = 0; i < row.size(); ++i)
            ++cards[row[i]["name"].asString()];
    }
    for (const char* pile : {"deck", "discard"})
        for (std::size_t i = 0; i < state[pile].size(); ++i)
            ++cards[state[pile][i].asString()];
    return cards;
}

std::string faultsOf(const Json& state, const std::string& deck) {
    std::ostringstream fault;
    std::map<std::string, int> removed;
    std::istringstream names(deck);
    for (std::string name; names >> name;)
        ++removed[name];
    int onTable = 0;
    for (auto& [name, count] : cardsOnTable(state)) {
        onTable += count;
        // With no deck given, the short circuit leaves `removed` empty, so the later sums expect
        // no removals.
        if (!deck.empty() && (removed[name] -= count) < 0)
            fault << name << " lies on the table too often; ";
    }
    if (deck.empty() && onTable != 52) fault << onTable << " cards on a new deal; ";
    // The cards gone from the table left in pairs that make 13 or as Kings.
    std::map<int, int> byValue;
    int gone = 0;
    for (auto& [name, count] : removed) {
        byValue[valueOf(name)] += count;
        gone += count;
    }
    // Values 1 to 6 meet their partners 12 to 7; 13 is left out because a King goes alone.
    for (int v = 1; v <= 6; ++v)
        if (byValue[v] != byValue[13 - v])
            fault << "removed " << byValue[v] << " of value " << v << " but " << byValue[13 - v]
                  << " of " << 13 - v << "; ";
    // A King is one removal and other cards go two at a time: 2 Kings among 8 gone cards make 2 +
    // 6 / 2 = 5.
    int removals = byValue[13] + (gone - byValue[13]) / 2;
    int rows = state["rowsCleared"].asInt();
    // The nth cleared row pays 500 * n, so two rows give 250 * 2 * 3 = 1500. Seven rows are
    // exempt, since a win also pays the bonus into the score.
    if (rows < 7 && state["score"].asInt() != 50 * removals + 250 * rows * (rows + 1))
        fault << "score " << state["score"].asInt() << " for " << removals << " removals; ";
    if (state["deck"].size() > 0 && !state["deckTopFaceUp"].asBool())
        fault << "the deck's top card is face down; ";
    for (std::size_t r = 0; r < state["pyramid"].size(); ++r) {
        const Json& row = state["pyramid"][r];
        for (std::size_t i = 0; !row.isNull() && i < row.size(); ++i)
            if (!row[i]["faceUp"].asBool() || row[i]["inPlay"].asBool())
                fault << row[i]["name"].asString() << " is face down or moving; ";
    }
    if (!state["selectable"].asBool()) fault << "the table takes no taps; ";
    if (state["controls"]["reload"].asBool() != (state["deck"].size() == 0))
        fault << "reload is shown with a full deck or hidden with an empty one; ";
    return fault.str();
}
