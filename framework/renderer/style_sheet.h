// The renderer's style sheet: rules "selector {property: value; ...}" kept by lower-cased selector, a later
// rule replacing an earlier one of the same selector.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

// One declaration, property and value lower-cased and trimmed, double quotes around the value removed.
using Declaration = std::pair<std::string, std::string>;

// "color:red; font-family: \"Courier New\"" → {"color", "red"}, {"font-family", "courier new"}.
std::vector<Declaration> parse_declarations(std::string_view text);

std::string to_lower_ascii(std::string_view text);

class StyleSheet {
  public:
    // The default sheet.
    StyleSheet();

    // Replaces the rules by those of the text.
    void set_text(std::string_view text);
    void restore_default();

    const std::string& text() const { return text_; }
    // The declarations of a selector ("body", "a:link", ".note"); empty when there is no such rule.
    std::string_view declarations(std::string_view selector) const;

    static const std::string& default_text();

  private:
    std::string text_;
    std::map<std::string, std::string, std::less<>> rules_;
};

}  // namespace framework
