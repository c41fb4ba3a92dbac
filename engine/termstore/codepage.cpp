#include "codepage.h"

#include "text_encoding.h"

namespace ovr {

// The engine keeps going on text it cannot convert (a console line, a message): such characters become '?'.
// The strict conversions for the formats that declare code page 1251 live in the platform layer.

std::string_view cp1251_char_to_utf8(unsigned char byte) {
    const std::string_view utf8 = platform::cp1251_byte_to_utf8(byte);
    return utf8.empty() ? std::string_view("?") : utf8;  // 0x98, the one byte without a character
}

std::string cp1251_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += cp1251_char_to_utf8(static_cast<unsigned char>(c));
    return out;
}

std::string utf8_to_cp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [character, length] = platform::decode_utf8(text, i);
        const std::optional<unsigned char> byte =
            length != 0 ? platform::cp1251_byte_of(character) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
        i += length != 0 ? length : 1;
    }
    return out;
}

}  // namespace ovr
