/*
 * Keeps a style sheet as a table from selector to the raw text between its braces. set_text
 * replaces the whole table, and the constructor fills it from the built-in default text.
 * Declarations are not interpreted at that point: declarations returns the stored text, which
 * parse_declarations can split into property and value pairs.
 */
#include "style_sheet.h"

#include <cctype>

namespace framework {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string to_lower_ascii(std::string_view text) {
    std::string lower(text);
    // Only A to Z change, whatever the locale, so the bytes of UTF-8 characters stay intact.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::vector<Declaration> parse_declarations(std::string_view text) {
    std::vector<Declaration> declarations;
    std::size_t start = 0;
    bool quoted = false;
    // Runs one step past the end so that a last declaration without a semicolon is still taken.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // A semicolon inside quotes does not end a declaration; an unclosed quote therefore
        // swallows everything up to the end of the text.
        if (i < text.size() && text[i] == '"') quoted = !quoted;
        if (i < text.size() && (quoted || text[i] != ';')) continue;
        std::string_view pair = text.substr(start, i - start);
        start = i + 1;
        // Splitting at the first colon leaves later ones in the value. Pieces without a colon are
        // skipped.
        std::size_t colon = pair.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view property = trim(pair.substr(0, colon));
        std::string_view value = trim(pair.substr(colon + 1));
        // The length check keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (!property.empty()) declarations.emplace_back(to_lower_ascii(property), to_lower_ascii(value));
    }
    return declarations;
}

StyleSheet::StyleSheet() { restore_default(); }

void StyleSheet::restore_default() { set_text(default_text()); }

void StyleSheet::set_text(std::string_view text) {
    text_ = text;
    rules_.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find('}', open);
        // A rule without its closing brace takes the rest of the text.
        if (close == std::string_view::npos) close = text.size();
        std::string_view head = trim(text.substr(at, open - at));
        // Only the first word before the brace is the selector: "p note {...}" is stored under
        // "p".
        std::string_view selector = head.substr(0, head.find(' '));
        // A repeated selector replaces the earlier rule entirely; their declarations are not
        // merged.
        if (!selector.empty()) rules_[to_lower_ascii(selector)] = std::string(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
}

// An unknown selector gives an empty view. Otherwise the view points into the stored rule, so it
// must not be used after the next set_text.
std::string_view StyleSheet::declarations(std::string_view selector) const {
    auto found = rules_.find(selector);
    return found == rules_.end() ? std::string_view() : std::string_view(found->second);
}

const std::string& StyleSheet::default_text() {
    static const std::string text =
        "body {font-size: 10pt; color:black; font-family:Times New Roman}\r\n"
        "p {font-size: 12pt; color:black; font-family:Arial; font-weight:bold}\r\n"
        "h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
        "h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
        "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}\r\n"
        "h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
        "h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
        "h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}\r\n"
        "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}\r\n"
        "code {color:#990000; font-family:Arial}\r\n"
        "a:link {text-decoration:none; color:blue}\r\n"
        "a:hover {text-decoration:underline; color:blue}\r\n"
        "sub {font-size:65%; vertical-align:bottom}\r\n"
        "sup {font-size:65%; vertical-align:top}\r\n"
        "big {font-size:125%}\r\n"
        "small {font-size:75%}\r\n"
        ".cpp-comment {color:green; font-style:italic}\r\n";
    return text;
}

}  // namespace framework
