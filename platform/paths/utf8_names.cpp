#include "utf8_names.h"

#include <cstdint>

namespace platform {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text and its code point; 0 when malformed.
std::size_t decode(std::string_view text, char32_t& code) {
    if (text.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return 0;
    code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

char32_t lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 letters, not the multiplication sign
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ..Џ, Ukrainian Є, І, Ї among them
    // Extended Cyrillic pairs its letters as upper (even) and lower (odd), Ґ and ґ among them.
    bool paired = (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF);
    if (paired && c % 2 == 0) return c + 1;
    if (c >= 0x4C1 && c <= 0x4CE && c % 2 == 1) return c + 1;
    return c;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Folding only touches letters below U+0500, so three bytes are the most it writes.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string fold_name(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    while (!name.empty()) {
        char32_t code = 0;
        std::size_t length = decode(name, code);
        char32_t folded_code = length != 0 ? lower(code) : code;
        if (length == 0) {
            folded += name.front();
            length = 1;
        } else if (folded_code == code) {
            folded.append(name.substr(0, length));
        } else {
            encode(folded_code, folded);
        }
        name.remove_prefix(length);
    }
    return folded;
}

std::size_t utf8_sequence_length(std::string_view text) {
    char32_t code = 0;
    return decode(text, code);
}

bool valid_utf8(std::string_view text) {
    while (!text.empty()) {
        char32_t code = 0;
        std::size_t length = decode(text, code);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace platform
