/*
 * Splits markup into tokens in a single forward pass, without building a tree or matching opening
 * tags to closing ones. MarkupScanner::next takes one token per call and moves its offset past it,
 * handing the inside of each tag to parse_tag. Malformed input never fails: an unclosed tag or
 * quote simply runs to the end of the text.
 */
#include "markup_scanner.h"

#include <cctype>

#include "style_sheet.h"

namespace framework {
namespace {

bool attribute_start(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; }

}  // namespace

std::optional<std::string> Tag::attribute(std::string_view key) const {
    // With duplicate keys the first one written wins; a key without a value is found with an empty
    // string.
    for (const auto& [name, value] : attributes)
        if (name == key) return value;
    return std::nullopt;
}

Tag parse_tag(std::string_view inside) {
    // Attribute values are lower-cased too, even quoted ones, so later comparisons can use
    // lower-case text alone.
    std::string lower = to_lower_ascii(inside);
    std::string_view text = lower;
    Tag tag;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t name_end = text.find_first_of(" =", at);
    if (name_end == std::string_view::npos) name_end = text.size();
    std::string_view name = text.substr(at, name_end - at);
    if (!name.empty() && name[0] == '/') {
        tag.closing = true;
        name.remove_prefix(1);
    }
    tag.name = name;
    at = name_end;
    // Only an "=" directly after the name counts: "br=2" gives the value "2", while "font
    // color=red" stops at the space and leaves it empty.
    if (at < text.size() && text[at] == '=') {
        std::size_t value_end = text.find(' ', at + 1);
        if (value_end == std::string_view::npos) value_end = text.size();
        tag.name_value = text.substr(at + 1, value_end - at - 1);
        at = value_end;
    }
    // Each round starts on a letter, digit or dot, so the key is never empty and the position
    // always advances.
    while (at < text.size()) {
        while (at < text.size() && !attribute_start(text[at])) ++at;
        if (at >= text.size()) break;
        std::size_t key_end = text.find_first_of(" =", at);
        if (key_end == std::string_view::npos) key_end = text.size();
        std::string key(text.substr(at, key_end - at));
        at = key_end;
        while (at < text.size() && text[at] == ' ') ++at;
        std::string value;
        if (at < text.size() && text[at] == '=') {
            ++at;
            while (at < text.size() && text[at] == ' ') ++at;
            if (at < text.size() && text[at] == '"') {
                // Quotes let a value hold spaces. Without a closing quote the position ends beyond
                // the text, which ends the loop.
                std::size_t close = text.find('"', at + 1);
                if (close == std::string_view::npos) close = text.size();
                value = text.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                std::size_t value_end = text.find(' ', at);
                if (value_end == std::string_view::npos) value_end = text.size();
                value = text.substr(at, value_end - at);
                at = value_end;
            }
        }
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return tag;
}

bool MarkupScanner::next(Token& token) {
    if (at_ >= text_.size()) return false;
    token = Token{};
    token.begin = at_;
    char c = text_[at_];
    if (c == '\n' || c == '\r' || c == '\t') {
        token.kind = c == '\n' ? Token::Kind::new_line : c == '\t' ? Token::Kind::tab : Token::Kind::carriage_return;
        token.end = ++at_;
        return true;
    }
    // A "<" that is doubled or is the last character is literal text, not the start of a tag.
    bool escaped_less = c == '<' && (at_ + 1 == text_.size() || text_[at_ + 1] == '<');
    if (c == '<' && !escaped_less) {
        std::size_t close = text_.find('>', at_ + 1);
        if (close == std::string_view::npos) close = text_.size();
        token.kind = Token::Kind::tag;
        token.tag = parse_tag(text_.substr(at_ + 1, close - at_ - 1));
        at_ = close < text_.size() ? close + 1 : close;
        token.end = at_;
        return true;
    }
    token.kind = Token::Kind::text;
    // The checks above guarantee at least one character here, so a text token is never empty.
    // "a<<b<i>" yields "a<b" and stops before the tag.
    while (at_ < text_.size()) {
        c = text_[at_];
        if (c == '\n' || c == '\r' || c == '\t') break;
        if (c == '<') {
            if (at_ + 1 == text_.size()) {
                token.text += '<';
                ++at_;
                break;
            }
            if (text_[at_ + 1] != '<') break;
            token.text += '<';
            at_ += 2;
            continue;
        }
        token.text += c;
        ++at_;
    }
    token.end = at_;
    return true;
}

}  // namespace framework
