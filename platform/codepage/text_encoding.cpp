/*
 * Converts text between UTF-8, code page 1251 and UTF-16, and fails as a whole on the first bad
 * character. Code page 1251 goes through a table that iconv fills on first use, with one lookup
 * for each direction; UTF-8 input on that path is checked by decode_utf8. UTF-16 goes through a
 * fresh iconv converter on each call, and the u16string functions are wrappers that pass the
 * machine's own byte order.
 */
#include "text_encoding.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

void set_error(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

// One iconv conversion state, closed with the object.
class Converter {
  public:
    // A failed iconv_open leaves (iconv_t)-1 in cd_. The callers test ok() before convert, and the
    // destructor closes only a descriptor that was really opened.
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (ok()) ::iconv_close(cd_);
    }

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing with *error naming the offset where conversion stopped.
    std::optional<std::string> convert(std::string_view input, std::string* error) {
        // A first guess that fits ASCII to UTF-16 exactly, with room to spare; the loop doubles it
        // when it is too small. Empty input skips the loop and gives an empty string.
        std::string out(input.size() * 2 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t in_left = input.size();
        std::size_t done = 0;
        while (in_left > 0) {
            // Worked out anew in each round, since a resize may have moved the buffer; done is
            // kept as an offset for the same reason.
            char* o = out.data() + done;
            std::size_t out_left = out.size() - done;
            std::size_t r = ::iconv(cd_, &in, &in_left, &o, &out_left);
            done = o - out.data();
            if (r != static_cast<std::size_t>(-1)) continue;
            // The output is full, but iconv has already moved in and in_left past what it
            // converted, so the next round goes on from there and appends.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // iconv stops at the start of the sequence it cannot convert. For the three UTF-16LE
            // bytes "a\0b" one byte is left, so the offset is 3 - 1 = 2, and EINVAL marks input
            // that ends inside a character.
            const std::size_t offset = input.size() - in_left;
            set_error(error,
                      (errno == EINVAL ? "incomplete character at byte " : "no character for the bytes at ") +
                          std::to_string(offset));
            return std::nullopt;
        }
        out.resize(done);
        return out;
    }

  private:
    iconv_t cd_;
};

// The upper half of code page 1251, decoded once through iconv, and the way back sorted by character.
struct Cp1251Table {
    // Indexed by byte - 0x80. An entry stays empty when the byte has no character, and
    // cp1251_to_utf8 takes the empty entry as its sign to fail.
    std::array<std::string, 128> utf8;
    std::vector<std::pair<char32_t, unsigned char>> reverse;

    Cp1251Table() {
        Converter cd("UTF-8", "CP1251");
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            // One byte at a time, so that an undefined byte costs only its own entry.
            std::optional<std::string> u = cd.ok() ? cd.convert({&byte, 1}, nullptr) : std::nullopt;
            if (!u) continue;  // 0x98
            utf8[b - 0x80] = *u;
            reverse.emplace_back(decode_one(*u), static_cast<unsigned char>(b));
        }
        std::sort(reverse.begin(), reverse.end());
    }

    // Takes only the two- and three-byte forms, without checks, because its input comes from
    // iconv. For example D0 9F gives 0x10 << 6 | 0x1F = U+041F, and E2 84 96 gives U+2116.
    static char32_t decode_one(std::string_view s) {
        auto u = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
        if (s.size() == 2) return (u(0) & 0x1F) << 6 | (u(1) & 0x3F);
        return (u(0) & 0x0F) << 12 | (u(1) & 0x3F) << 6 | (u(2) & 0x3F);  // the code page needs no more
    }
};

const Cp1251Table& table() {
    // Built at the first call; the language makes this initialisation happen once even when
    // several threads arrive together.
    static const Cp1251Table t;
    return t;
}

}  // namespace

// The caller must pass i < text.size(), as the lead byte is read before any length check.
std::pair<char32_t, std::size_t> decode_utf8(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    std::size_t n;
    char32_t c;
    // The smallest character that needs n bytes; anything below it is an overlong form.
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        n = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    // Must come before the loop, which reads up to text[i + n - 1].
    if (i + n > text.size()) return {0, 0};
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
        c = c << 6 | (byte(i + k) & 0x3F);
    }
    // C0 80 decodes to 0, below the least 0x80 for two bytes, and ED A0 80 decodes to the
    // surrogate 0xD800; both are refused here although their bit patterns are well formed.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, n};
}

namespace {

// The names state the byte order, so iconv neither writes a byte-order mark nor has to guess the
// order.
const char* utf16_name(ByteOrder order) {
    return order == ByteOrder::little_endian ? "UTF-16LE" : "UTF-16BE";
}

constexpr ByteOrder kNativeOrder =
    std::endian::native == std::endian::little ? ByteOrder::little_endian : ByteOrder::big_endian;

}  // namespace

std::string_view cp1251_byte_to_utf8(unsigned char byte) {
    // Static, because the returned view points into it and has to outlive the call. The views for
    // the upper half point into the static table in the same way.
    static constexpr std::array<char, 128> ascii = [] {
        std::array<char, 128> a{};
        for (int i = 0; i < 128; ++i) a[i] = static_cast<char>(i);
        return a;
    }();
    if (byte < 0x80) return {&ascii[byte], 1};
    return table().utf8[byte - 0x80];
}

std::optional<unsigned char> cp1251_byte_of(char32_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    const auto& reverse = table().reverse;
    // The search needs reverse sorted by character. Paired with 0, the key sorts before any entry
    // of the same character, so lower_bound lands on that entry, or on the next greater character
    // when the code page lacks this one.
    auto it =
        std::lower_bound(reverse.begin(), reverse.end(), std::pair<char32_t, unsigned char>{character, 0});
    if (it == reverse.end() || it->first != character) return std::nullopt;
    return it->second;
}

std::optional<std::string> cp1251_to_utf8(std::string_view cp1251, std::string* error) {
    std::string out;
    out.reserve(cp1251.size() + cp1251.size() / 2);
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        std::string_view u = cp1251_byte_to_utf8(static_cast<unsigned char>(cp1251[i]));
        if (u.empty()) {
            set_error(error, "byte 0x98 at " + std::to_string(i) + " is no character of code page 1251");
            return std::nullopt;
        }
        out += u;
    }
    return out;
}

std::optional<std::string> utf8_to_cp1251(std::string_view utf8, std::string* error) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [character, length] = decode_utf8(utf8, i);
        // Has to leave the loop: with length 0 the index would never advance.
        if (length == 0) {
            set_error(error, "malformed UTF-8 at byte " + std::to_string(i));
            return std::nullopt;
        }
        const std::optional<unsigned char> byte = cp1251_byte_of(character);
        if (!byte) {
            set_error(error, "code page 1251 has no character \"" + std::string(utf8.substr(i, length)) +
                                 "\" (at byte " + std::to_string(i) + ")");
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        i += length;
    }
    return out;
}

std::optional<std::string> utf8_to_utf16(std::string_view utf8, ByteOrder order, std::string* error) {
    Converter cd(utf16_name(order), "UTF-8");
    if (!cd.ok()) {
        set_error(error, "iconv cannot convert UTF-8 to UTF-16");
        return std::nullopt;
    }
    return cd.convert(utf8, error);
}

std::optional<std::string> utf16_to_utf8(std::string_view utf16, ByteOrder order, std::string* error) {
    Converter cd("UTF-8", utf16_name(order));
    if (!cd.ok()) {
        set_error(error, "iconv cannot convert UTF-16 to UTF-8");
        return std::nullopt;
    }
    return cd.convert(utf16, error);
}

std::optional<std::u16string> utf8_to_u16string(std::string_view utf8, std::string* error) {
    std::optional<std::string> bytes = utf8_to_utf16(utf8, kNativeOrder, error);
    if (!bytes) return std::nullopt;
    // Two bytes a unit: "a", a surrogate pair and one Cyrillic letter are 8 bytes and become 4
    // units. The bytes are already in native order, so a plain copy yields correct units.
    std::u16string out(bytes->size() / 2, u'\0');
    std::memcpy(out.data(), bytes->data(), out.size() * 2);
    return out;
}

std::optional<std::string> u16string_to_utf8(std::u16string_view utf16, std::string* error) {
    // Views the units as bytes without copying them, so error offsets count bytes, not units.
    return utf16_to_utf8({reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2}, kNativeOrder,
                         error);
}

}  // namespace platform
