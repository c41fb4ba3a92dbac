/*
 * Turns text into a module word and back. The encoder puts %-escapes for delimiters, blanks and
 * control characters and breaks up the old escape words, so a text without zero bytes decodes to
 * itself with word escapes on or off. Both directions scan once from left to right and never look
 * again at their own output.
 */
#include "module_text.h"

#include <array>

namespace ovr {
namespace {

struct WordEscape {
    std::string_view word;
    char stands_for;
};
constexpr std::array<WordEscape, 4> kWordEscapes = {
    {{"endl1", '\n'}, {"space1", ' '}, {"lapki1", '('}, {"lapki2", ')'}}};

// Callers keep i below text.size(), since substr throws beyond the end.
const WordEscape* word_escape_at(std::string_view text, std::size_t i) {
    for (const WordEscape& e : kWordEscapes)
        if (text.substr(i).starts_with(e.word)) return &e;
    return nullptr;
}

// The unsigned type lets bytes from 0x80 on, as in UTF-8, pass unescaped; a negative char would
// count as below the blank.
bool needs_escape(unsigned char c) {
    return c <= ' ' || c == 0x7F || c == '(' || c == ')' || c == ',' || c == '%';
}

void append_escape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::string encode_module_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Escapes use upper-case hex digits, so they never complete one of the lower-case words.
        if (const WordEscape* e = word_escape_at(text, i)) {
            // Escaping the last character is enough to break the word: endl1 becomes endl%31.
            out.append(e->word.substr(0, e->word.size() - 1));
            append_escape(out, static_cast<unsigned char>(e->word.back()));
            i += e->word.size();
            continue;
        }
        unsigned char c = static_cast<unsigned char>(text[i++]);
        if (needs_escape(c))
            append_escape(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string decode_module_text(std::string_view word, bool word_escapes) {
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        // An incomplete or non-hexadecimal escape stays plain text: a word ending in "%4" keeps
        // both characters.
        if (word[i] == '%' && i + 2 < word.size() && hex_value(word[i + 1]) >= 0 &&
            hex_value(word[i + 2]) >= 0) {
            char c = static_cast<char>(hex_value(word[i + 1]) * 16 + hex_value(word[i + 2]));
            if (c == '\0') break;
            out += c;
            i += 3;
        } else if (const WordEscape* e = word_escapes ? word_escape_at(word, i) : nullptr) {
            out += e->stands_for;
            i += e->word.size();
        } else {
            out += word[i++];
        }
    }
    return out;
}

}  // namespace ovr
