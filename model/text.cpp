// The game as text: a few lines of figures, the rows in their order, and the history and
// the redo list as moves ("k30p" a King, "p30p.5d" a pair, "t24" turns, "r" a re-deal).
// Reading plays the history again from the deal.

#include "model/game.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

namespace model {

namespace {

// Writes a game out as text and reads it back. Game::text puts down the deal, the figures, the
// pyramid and the move lists; Game::parse expects those lines in the same order, deals the cards
// afresh and replays the history through isLegal and apply. The stored score and pyramid must
// agree with that replay before a game is returned. movesText and playWords are the two halves of
// the move-word format, so a change to one needs the other. A text with the older header is first
// rewritten by fromVersion1 and then parsed like any other.
constexpr const char* kHeader = "pyramid saved game 2";

/// The text's lines as std::getline reads them: the last one needs no '\n', and a text
/// that ends with '\n' has no empty line after it.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        // Without a final '\n', end equals the size, and removing end + 1 characters would run
        // past the view; the min stops at its end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

/// The words of a line, between white space of any kind.
std::vector<std::string> tokens(std::string_view line) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::vector<std::string> out;
    for (auto at = line.find_first_not_of(kSpace); at != std::string_view::npos;) {
        auto end = line.find_first_of(kSpace, at);
        // For the last word end is npos, so end - at exceeds what is left and substr stops at the
        // line's end.
        out.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(kSpace, std::min(end, line.size()));
    }
    return out;
}

// True only when the whole of s is a number that fits T. For "12x" the parse stops at the x and
// the answer is false, although v already holds 12, so callers must not use v after a failure.
template <class T> bool number(std::string_view s, T& v) {
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && err == std::errc() && end == s.data() + s.size();
}

char letterOf(Place p) {
    return p == Place::Pyramid ? 'p' : p == Place::Deck ? 'd' : 'x';
}

std::string cardText(int card, Place from) {
    return std::to_string(card) + letterOf(from);
}

/// "30p", "5d", "7x".
bool parseCard(std::string_view s, int& card, Place& from) {
    if (s.size() < 2) return false;
    char letter = s.back();
    // An unknown letter also lands on Discard here; the test in the return below is what refuses
    // it.
    from = letter == 'p' ? Place::Pyramid : letter == 'd' ? Place::Deck : Place::Discard;
    return (letter == 'p' || letter == 'd' || letter == 'x') &&
           number(s.substr(0, s.size() - 1), card);
}

/// The moves of a list, consecutive turns as one word.
std::string movesText(const std::vector<Move>& moves) {
    std::string out;
    for (std::size_t i = 0; i < moves.size();) {
        const Move& m = moves[i];
        out += ' ';
        switch (m.kind) {
        case Move::Kind::King:
            out += "k" + cardText(m.first, m.firstFrom);
            break;
        case Move::Kind::Pair:
            out += "p" + cardText(m.first, m.firstFrom) + "." + cardText(m.second, m.secondFrom);
            break;
        case Move::Kind::Turn: {
            // Three turns followed by a re-deal become "t3 r". The turned cards are not written,
            // since playWords takes them from the deck's top again. The run moves i by itself,
            // hence the continue past the ++i.
            std::size_t run = 1;
            while (i + run < moves.size() && moves[i + run].kind == Move::Kind::Turn)
                ++run;
            out += "t" + std::to_string(run);
            i += run;
            continue;
        }
        case Move::Kind::Redeal:
            out += "r";
            break;
        }
        ++i;
    }
    return out;
}

/// Plays the words of a move list on `g` with `play`, each move checked by the rules.
template <class Play>
bool playWords(Game& g, const std::vector<std::string>& words, std::size_t from, Play play) {
    // The caller passes 1 as `from` to skip the line's key word. tokens yields no empty words, so
    // w[0] exists. On false, g keeps the moves played before the bad one.
    for (std::size_t i = from; i < words.size(); ++i) {
        std::string_view w = words[i];
        Move m;
        int run = 1;
        if (w == "r") {
            m.kind = Move::Kind::Redeal;
        } else if (w[0] == 't') {
            // The limit turns down a huge count before the loop below starts on it.
            if (!number(w.substr(1), run) || run < 1 || run > kDeckCards) return false;
            m.kind = Move::Kind::Turn;
            m.firstFrom = Place::Deck;
        } else if (w[0] == 'k') {
            m.kind = Move::Kind::King;
            if (!parseCard(w.substr(1), m.first, m.firstFrom)) return false;
        } else if (w[0] == 'p') {
            auto dot = w.find('.');
            m.kind = Move::Kind::Pair;
            // In "p30p.5d" the dot is at 4, so the cards are the three characters from 1, "30p",
            // and the rest from 5, "5d". The npos test must come first, as the positions are
            // computed from dot.
            if (dot == std::string_view::npos ||
                !parseCard(w.substr(1, dot - 1), m.first, m.firstFrom) ||
                !parseCard(w.substr(dot + 1), m.second, m.secondFrom))
                return false;
        } else {
            return false;
        }
        for (int turn = 0; turn < run; ++turn) {
            // Looked up again for each turn of a run, because the play before it changed the deck.
            // With an empty deck the card is -1 and isLegal decides.
            if (m.kind == Move::Kind::Turn) m.first = g.deckTop().value_or(-1);
            if (!g.isLegal(m)) return false;
            play(g, m);
        }
    }
    return true;
}

/// A move of the version before, a record of the cards it took with the places they
/// left ("50 2:45 0:23"), in the words of this one; empty when it is none.
std::string wordOfRecord(const std::vector<std::string>& t) {
    // Needs at least two words in t, which fromVersion1 ensures. "record 50 2:45 0:23" gives the
    // entries (2, 45) and (0, 23) and so the word "p45p.23d".
    std::vector<std::pair<int, int>> entries; // place, card
    for (std::size_t i = 2; i < t.size(); ++i) {
        auto colon = t[i].find(':');
        int place = 0, card = 0;
        if (colon == std::string::npos || !number(std::string_view(t[i]).substr(0, colon), place) ||
            !number(std::string_view(t[i]).substr(colon + 1), card) || place < 0 || place > 2)
            return "";
        entries.push_back({place, card});
    }
    // The place indexes "dxp": 0 gives d, 1 gives x, 2 gives p. The range check in the loop above
    // keeps the index inside the string.
    auto cardWord = [](std::pair<int, int> e) { return std::to_string(e.second) + "dxp"[e.first]; };
    if (t[1] == "50" && entries.size() == 1) return "k" + cardWord(entries[0]);
    if (t[1] == "50" && entries.size() == 2)
        return "p" + cardWord(entries[0]) + "." + cardWord(entries[1]);
    if (t[1] == "0" && entries.size() == 1 && entries[0].first == 0) return "t1";
    // The emptiness test is needed because all_of is true for an empty list.
    bool redeal = t[1] == "0" && !entries.empty() &&
                  std::all_of(entries.begin(), entries.end(), [](auto e) { return e.first == 1; });
    return redeal ? "r" : "";
}

/// The text of this version for one of the version before, whose history was a list of
/// records and which kept the piles too (the history played again gives them).
std::optional<std::string> fromVersion1(const std::vector<std::string_view>& lines) {
    // Converted games get the Easy rules and an empty redo list. The history is gathered apart, so
    // that it follows the other lines wherever the records stood.
    std::string out = std::string(kHeader) + "\nrules easy\n", history = "history";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> t = tokens(lines[i]);
        if (t.empty()) return std::nullopt;
        if (t[0] == "record" && t.size() >= 3) {
            std::string word = wordOfRecord(t);
            if (word.empty()) return std::nullopt;
            history += " " + word;
        } else if (t[0] == "end") {
            if (i + 1 < lines.size() && !lines[i + 1].empty()) return std::nullopt;
            return out + history + "\nredo\nend\n";
        } else if (t[0] != "deck" && t[0] != "discard") {
            // Other lines pass through unchecked; the parse of the converted text judges them.
            out += std::string(lines[i]) + "\n";
        }
    }
    return std::nullopt;
}

// Takes a copy, so the caller's row keeps its order.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

std::string Game::text() const {
    std::string out = std::string(kHeader) + "\n";
    out += "rules " + std::string(nameOf(rules)) + "\n";
    out += "deal " + (dealNumber ? std::to_string(*dealNumber) : "none") + "\n";
    out += "kind " + kind + "\n";
    out += "cards";
    for (auto& name : names)
        out += " " + name;
    out += "\nfigures " + std::to_string(score) + " " + std::to_string(bonus) + " " +
           std::to_string(moves) + " " + std::to_string(rowsCleared) + "\n";
    char clock[48];
    // Fixed notation never writes an exponent, which parse would refuse.
    std::snprintf(clock, sizeof clock, "%.6f", clockSeconds);
    out += "clock " + std::string(clock) + (clockOn ? " 1\n" : " 0\n");
    out += "pyramid";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A slash goes before each row but the first, so an empty row still holds its place
        // between two slashes.
        out += r ? " /" : "";
        for (int card : rows[r])
            out += " " + std::to_string(card);
    }
    out += "\nhistory" + movesText(history) + "\n";
    // The list is written back to front: the move to redo next is the last of redoable and comes
    // first in the text.
    out += "redo" + movesText({redoable.rbegin(), redoable.rend()}) + "\n";
    out += "end\n";
    return out;
}

// On failure the result is empty and `why` holds the reason; on success `why` is left alone.
std::optional<Game> Game::parse(const std::string& text, std::string& why) {
    auto fail = [&why](const std::string& what) {
        why = what;
        return std::nullopt;
    };
    if (text.size() > kMaxTextBytes) return fail("too long");
    std::vector<std::string_view> lines = linesOf(text);
    if (!lines.empty() && lines[0] == "pyramid saved game 1") {
        auto converted = fromVersion1(lines);
        if (!converted) return fail("a bad game of the version before");
        // The converted text starts with kHeader, so this recursion goes one level deep.
        return parse(*converted, why);
    }
    std::size_t read = 0; // lines read so far
    std::string_view line;
    auto nextLine = [&] {
        if (read == lines.size()) return false;
        line = lines[read++];
        return true;
    };
    std::vector<std::string> t;
    // Reads one line into t and tells whether its first word is key. Each call overwrites t.
    auto next = [&](const char* key) {
        if (!nextLine()) return false;
        t = tokens(line);
        return !t.empty() && t[0] == key;
    };
    if (!nextLine() || line != kHeader) return fail("not a saved game of this version");
    std::optional<Rules> rules;
    if (!next("rules") || t.size() != 2 || !(rules = rulesNamed(t[1])))
        return fail("unknown rules");
    std::optional<std::uint32_t> deal;
    if (!next("deal") || t.size() != 2) return fail("no deal line");
    if (t[1] != "none") {
        std::uint32_t n = 0;
        if (!number(t[1], n) || n < 1 || n > 2147483647u) return fail("a bad deal number");
        deal = n;
    }
    if (!next("kind") || t.size() != 2) return fail("no kind of deal");
    std::string kind = t[1];
    if (std::find(kinds().begin(), kinds().end(), kind) == kinds().end())
        return fail("an unknown kind of deal");
    if (!next("cards") || t.size() != kCards + 1) return fail("not 52 cards");
    std::vector<std::string> names(t.begin() + 1, t.end());
    for (auto& name : names) {
        int value = 0;
        // Refusing a leading zero leaves one spelling per card: "C7" passes and "C07" does not.
        if (name.size() < 2 || std::string("CDHS").find(name[0]) == std::string::npos ||
            name[1] == '0' || !number(std::string_view(name).substr(1), value) || value < 1 ||
            value > 13)
            return fail("'" + name + "' is no card");
    }
    if (deal && names != namesOfDeal(*deal, copiesOfKind(kind)))
        return fail("cards that are not those of deal " + std::to_string(*deal));
    if (kind == "daily" && !deal) return fail("a daily game with no deal number");
    int score = 0, bonus = 0, moves = 0, rowsCleared = 0, clockOn = 0;
    if (!next("figures") || t.size() != 5 || !number(t[1], score) || !number(t[2], bonus) ||
        !number(t[3], moves) || !number(t[4], rowsCleared))
        return fail("bad figures");
    // Bonus and moves are not compared with the replay later, so their ranges are checked here;
    // score and rowsCleared are compared.
    if (bonus < kBonusFloor || bonus > kBonusCap || moves < 0 || moves > kMaxMoves)
        return fail("figures out of range");
    double clock = 0;
    if (!next("clock") || t.size() != 3 || !number(t[2], clockOn) || clockOn < 0 || clockOn > 1)
        return fail("a bad clock");
    // Plain decimals only: no sign, exponent or hexadecimal.
    if (t[1].find_first_not_of("0123456789.") != std::string::npos) return fail("a bad clock");
    char* end = nullptr;
    errno = 0;
    clock = std::strtod(t[1].c_str(), &end);
    // "1.2.3" passes the character test, but strtod stops at the second dot, so end falls short of
    // the string's end.
    if (end == t[1].c_str() || errno == ERANGE || end != t[1].c_str() + t[1].size())
        return fail("a bad clock");
    if (!std::isfinite(clock) || clock < 0 || clock > kMaxClockSeconds)
        return fail("a clock out of range");
    if (!next("pyramid")) return fail("no pyramid");
    std::array<std::vector<int>, kRows> rows{};
    std::size_t row = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        int card = 0;
        // A seventh slash fails this test, is no number either, and so is refused; rows[row] stays
        // in range.
        if (t[i] == "/" && row + 1 < std::size_t(kRows))
            ++row;
        else if (number(t[i], card))
            rows[row].push_back(card);
        else
            return fail("a bad pyramid");
    }
    if (row + 1 != std::size_t(kRows)) return fail("not seven pyramid rows");

    Game g = dealt(std::move(names), deal, kind, *rules);
    if (!next("history") || !playWords(g, t, 1, [](Game& game, const Move& m) { game.apply(m); }))
        return fail("a history that is not legal");
    if (!next("redo")) return fail("no redo list");
    // Copied because reading the end line overwrites t. The redo can be played only once the
    // position is settled below.
    std::vector<std::string> redo = t;
    if (!next("end") || t.size() != 1) return fail("cut short");
    if (nextLine() && !line.empty()) return fail("something after its end");
    if (g.won()) return fail("a won game");
    if (g.score != score || g.rowsCleared != rowsCleared)
        return fail("a score its history does not add up to");
    // Rows are compared sorted, since their order may differ from the replay's while the cards may
    // not.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (sorted(rows[r]) != sorted(g.rows[r]) ||
            std::set<int>(rows[r].begin(), rows[r].end()).size() != rows[r].size())
            return fail("a pyramid its history does not lead to");
    // The stored order is kept because freeCardOfValue takes the first match in the row list's
    // order, so it can decide which partner a tap gets.
    g.rows = rows;
    g.bonus = bonus;
    g.moves = moves;
    g.clockSeconds = clock;
    g.clockOn = clockOn == 1;
    // The redo moves are tried on a copy, so g stays at the saved position.
    Game redone = g;
    std::vector<Move> redoneMoves;
    if (!playWords(redone, redo, 1, [&redoneMoves](Game& game, const Move& m) {
            game.apply(m);
            redoneMoves.push_back(m);
        }))
        return fail("a redo that is not legal");
    // Turned round again, so that the first move of the text is once more the last of redoable.
    g.redoable.assign(redoneMoves.rbegin(), redoneMoves.rend());
    return g;
}

} // namespace model
