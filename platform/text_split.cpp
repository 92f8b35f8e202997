/*
 * Cuts text into lines and words by moving a position through it, copying out one piece at a time.
 */
#include "platform/text_split.h"

#include <algorithm>

namespace engine {

bool Lines::next(std::string& line) {
    if (at_ >= text_.size()) {
        line.clear();
        return false;
    }
    std::size_t end = std::min(text_.find('\n', at_), text_.size());
    line.assign(text_.substr(at_, end - at_));
    // Without a further '\n' this lands past the size, so "a\nb" gives a, then b, then false.
    at_ = end + 1;
    return true;
}

std::vector<std::string> splitWords(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (std::size_t start = text.find_first_not_of(kSpace); start != std::string_view::npos;) {
        std::size_t end = std::min(text.find_first_of(kSpace, start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(kSpace, end);
    }
    return words;
}

} // namespace engine
