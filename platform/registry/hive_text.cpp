/*
 * Turns registry values into one line of text and back. value_text writes a type word followed by
 * the data, and read_value_text picks the reader by that word. Line breaks, control characters and
 * malformed UTF-8 are escaped on writing, so a value stays on its line and its bytes come back
 * unchanged. The readers return nothing on bad input and put the reason into *error.
 */
#include "hive_text.h"

#include <charconv>

#include "utf8_names.h"

namespace platform {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_hex_byte(unsigned char byte, std::string& out) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// Either letter case is read, though append_hex_byte writes lower case only.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of two hex digits at the start of text, or -1.
int hex_byte(std::string_view text) {
    if (text.size() < 2) return -1;
    int high = hex_digit(text[0]), low = hex_digit(text[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

std::optional<RegistryValue> read_binary(std::string_view data, std::string* error) {
    std::string bytes;
    while (!data.empty()) {
        // Each byte takes three characters, so " 0a ff" gives two bytes. A missing space or a lone
        // last digit leaves -1.
        int byte = data.size() >= 3 && data[0] == ' ' ? hex_byte(data.substr(1)) : -1;
        if (byte < 0) {
            *error = "binary data must be bytes of two hex digits, each after one space";
            return std::nullopt;
        }
        // The size is checked before the byte is added, so a value of exactly kMaxValueSize bytes
        // is still accepted.
        if (bytes.size() == kMaxValueSize) {
            *error = "binary value larger than " + std::to_string(kMaxValueSize) + " bytes";
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
        data.remove_prefix(3);
    }
    return RegistryValue::binary(std::move(bytes));
}

std::optional<RegistryValue> read_integer(std::string_view data, std::string* error) {
    std::uint32_t number = 0;
    // A digit must follow the single space, which refuses an empty number, a sign or a second
    // space before from_chars runs.
    bool digits = data.size() >= 2 && data[0] == ' ' && data[1] >= '0' && data[1] <= '9';
    auto [end, failure] = digits ? std::from_chars(data.data() + 1, data.data() + data.size(), number)
                                 : std::from_chars_result{data.data(), std::errc::invalid_argument};
    // from_chars reports 4294967296 as out of range, but it stops quietly at the first non-digit;
    // comparing the end refuses " 12x".
    if (failure != std::errc() || end != data.data() + data.size()) {
        *error = "integer data must be one decimal number from 0 to 4294967295";
        return std::nullopt;
    }
    return RegistryValue::integer(number);
}

// True for the bytes a quoted text holds as they are without looking further: printable ASCII but the quote
// and the backslash.
bool plain(char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

// Lets quote and read_quoted copy ordinary text in runs instead of byte by byte; 0 means the first
// byte needs a closer look.
std::size_t plain_run(std::string_view bytes) {
    std::size_t length = 0;
    while (length < bytes.size() && plain(bytes[length])) ++length;
    return length;
}

}  // namespace

std::string quote(std::string_view bytes) {
    std::string out = "\"";
    out.reserve(bytes.size() + 2);
    while (!bytes.empty()) {
        if (std::size_t run = plain_run(bytes); run != 0) {
            out.append(bytes.substr(0, run));
            bytes.remove_prefix(run);
            continue;
        }
        unsigned char c = bytes.front();
        // For the ASCII characters escaped below this is 1, so the common remove_prefix at the end
        // drops just that character.
        std::size_t length = utf8_sequence_length(bytes);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            // In a malformed sequence only the first byte is escaped and decoding starts again at
            // the next one; a lone FF byte becomes \xff.
            out += "\\t";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            out += "\\x";
            append_hex_byte(c, out);
            length = 1;
        } else {
            out.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    return out + '"';
}

std::string value_text(const RegistryValue& value) {
    switch (value.type()) {
        case RegistryType::text:
            return "text " + quote(value.data());
        case RegistryType::binary: {
            std::string out = "binary";
            // Six characters for the word, then a space and two digits for each byte.
            out.reserve(6 + 3 * value.data().size());
            for (char byte : value.data()) {
                out += ' ';
                append_hex_byte(static_cast<unsigned char>(byte), out);
            }
            return out;
        }
        case RegistryType::integer:
            return "integer " + std::to_string(value.number());
    }
    return {};
}

// On success *rest moves past the closing quote; on failure it stays where it was.
std::optional<std::string> read_quoted(std::string_view* rest, std::string* error) {
    std::string_view text = *rest;
    if (text.empty() || text.front() != '"') {
        *error = "a quoted text must start with '\"'";
        return std::nullopt;
    }
    text.remove_prefix(1);
    std::string bytes;
    // A quote inside the text is consumed together with its backslash, so a quote seen here is the
    // closing one.
    while (!text.empty() && text.front() != '"') {
        char c = text.front();
        // A backslash that ends the input gets a zero here and falls through to the unknown escape
        // error.
        char kind = text.size() > 1 ? text[1] : '\0';
        int byte = c == '\\' && kind == 'x' ? hex_byte(text.substr(2)) : -1;
        if (std::size_t run = plain_run(text); run != 0) {
            bytes.append(text.substr(0, run));
            text.remove_prefix(run);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            *error = "control character inside a quoted text";
            return std::nullopt;
        } else if (c != '\\') {
            // Bytes from 0x7F upwards are taken as they stand, without a check that they form
            // valid UTF-8.
            bytes += c;
            text.remove_prefix(1);
        } else if (kind == '\\' || kind == '"') {
            bytes += kind;
            text.remove_prefix(2);
        } else if (kind == 'n' || kind == 'r' || kind == 't') {
            bytes += kind == 'n' ? '\n' : kind == 'r' ? '\r' : '\t';
            text.remove_prefix(2);
        } else if (byte >= 0) {
            bytes += static_cast<char>(byte);
            // Backslash, x and two digits: \x0a is four characters for one byte.
            text.remove_prefix(4);
        } else {
            *error = "unknown escape in a quoted text (\\\\ \\\" \\n \\r \\t \\xHH are known)";
            return std::nullopt;
        }
        // Checked after each step, so the text may exceed the limit by one plain run before it is
        // refused.
        if (bytes.size() > kMaxValueSize) {
            *error = "text larger than " + std::to_string(kMaxValueSize) + " bytes";
            return std::nullopt;
        }
    }
    if (text.empty()) {
        *error = "quoted text without its closing '\"'";
        return std::nullopt;
    }
    *rest = text.substr(1);
    return bytes;
}

std::optional<RegistryValue> read_value_text(std::string_view text, std::string* error) {
    auto starts_with_word = [&](std::string_view word) {
        // The word must end at a space or at the end of the text, so "texts" is not read as
        // "text".
        return text.starts_with(word) && (text.size() == word.size() || text[word.size()] == ' ');
    };
    // The reader gets the rest with its leading space; the bare word "binary" is thus an empty
    // binary value.
    if (starts_with_word("binary")) return read_binary(text.substr(6), error);
    if (starts_with_word("integer")) return read_integer(text.substr(7), error);
    if (starts_with_word("text")) {
        std::string_view rest = text.substr(4);
        if (!rest.starts_with(' ')) {
            *error = "text data must follow the word 'text' after one space";
            return std::nullopt;
        }
        rest.remove_prefix(1);
        std::optional<std::string> data = read_quoted(&rest, error);
        if (!data) return std::nullopt;
        // Nothing may follow the closing quote, not even a space.
        if (!rest.empty()) {
            *error = "unexpected characters after a quoted text";
            return std::nullopt;
        }
        return RegistryValue::text(std::move(*data));
    }
    *error = "a value must be 'text', 'binary' or 'integer'";
    return std::nullopt;
}

}  // namespace platform
