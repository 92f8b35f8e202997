// A deck file (52 card names), and the same text as the lines of `--solve --deck -`.

#include "app/modes.h"
#include "fuzz_input.h"

#include <sstream>

namespace {
/// A deal takes the solver up to some 0.2 s: a few lines are enough to reach every path.
constexpr std::size_t kMostLinesSolved = 4;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = textOf(data, size);
    std::string error;
    auto deck = readDeck(text, "deck", error);
    require(deck.has_value() == error.empty(), "a deck with an error, or none without");
    require(!deck || deck->size() == 52, "a deck of other than 52 cards");

    std::vector<std::string> lines = linesOf(text);
    if (lines.size() > kMostLinesSolved) lines.resize(kMostLinesSolved);
    std::string input;
    for (auto& line : lines)
        input += line + "\n";
    std::istringstream in(input);
    std::ostringstream out;
    solveLines(in, out);
    std::vector<std::string> answers = linesOf(out.str());
    require(answers.size() == lines.size(), "not one answer a line");
    for (auto& answer : answers)
        require(answer.size() > 2 && answer.front() == '{' && answer.back() == '}',
                "an answer that is no JSON object: " + answer);
    return 0;
}
