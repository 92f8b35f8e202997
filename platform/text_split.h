#pragma once
// Text taken apart without the stream library: into lines as std::getline reads them and
// into words as `>>` reads them. The page links none of the streams, whose locale
// machinery would be a large part of its download.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The lines of a text in turn: each ends at a '\n' (not part of it) or at the text's
/// end, and a text that ends with '\n' has no empty line after it.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}
    /// The next line into `line`; false, with `line` empty, once every line is read.
    bool next(std::string& line);

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

/// The words of a text: its runs of characters between white space (space, '\t', '\n',
/// '\v', '\f', '\r').
std::vector<std::string> splitWords(std::string_view text);

} // namespace engine
