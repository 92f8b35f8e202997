// Lines and words as the settings, the protocol and the deck files are read: the same
// pieces std::getline and `>>` take from a stream, which the game no longer links.

#include "platform/text_split.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::string kTexts[] = {
    "",
    "\n",
    "\n\n",
    "one",
    "one\n",
    "one\ntwo",
    "one\n\ntwo\n",
    "  spaced   out  \n\tand\ttabbed\t\n",
    "dos\r\nline ends\r\n",
    "\v\f odd\vwhite\fspace \r",
    std::string("a nul\0inside\n", 14),
    "\xe2\x80\x94 not ascii \xff",
};

TEST(TextSplit, LinesAreThoseGetlineReads) {
    for (const std::string& text : kTexts) {
        std::istringstream in(text);
        std::vector<std::string> expected, got;
        for (std::string line; std::getline(in, line);)
            expected.push_back(line);
        engine::Lines lines(text);
        for (std::string line; lines.next(line);)
            got.push_back(line);
        EXPECT_EQ(got, expected) << testing::PrintToString(text);
        std::string after = "kept?";
        EXPECT_FALSE(lines.next(after));
        EXPECT_EQ(after, "");
    }
}

TEST(TextSplit, WordsAreThoseAStreamReads) {
    for (const std::string& text : kTexts) {
        std::istringstream in(text);
        std::vector<std::string> expected;
        for (std::string word; in >> word;)
            expected.push_back(word);
        EXPECT_EQ(engine::splitWords(text), expected) << testing::PrintToString(text);
    }
}

} // namespace
