// The tokens of the renderer's markup: text runs, tags, and line feeds, carriage returns and tabs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

// A tag lower-cased as a whole: "<font color=red size=\"3\">" or "</b>" or "<br=2>".
struct Tag {
    std::string name;        // without the "/" of a closing tag
    bool closing = false;
    std::string name_value;  // what follows "=" right after the name ("2" of "br=2")
    std::vector<std::pair<std::string, std::string>> attributes;

    std::optional<std::string> attribute(std::string_view key) const;
};

Tag parse_tag(std::string_view inside);

struct Token {
    enum class Kind { text, tag, new_line, tab, carriage_return };
    Kind kind = Kind::text;
    std::string text;  // a run's text, "<<" already made "<"
    Tag tag;
    std::size_t begin = 0;  // offsets in the scanned text
    std::size_t end = 0;
};

class MarkupScanner {
  public:
    explicit MarkupScanner(std::string_view text) : text_(text) {}
    // The next token; false at the end of the text.
    bool next(Token& token);

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace framework
