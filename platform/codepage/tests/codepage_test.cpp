/*
 * Checks that conversions between UTF-8, code page 1251 and UTF-16 agree in both directions and
 * that bad input is refused. Several refusals are also matched against part of the error message,
 * so rewording a message in text_encoding.cpp can fail these tests.
 */
#include <gtest/gtest.h>

#include "text_encoding.h"

namespace platform {
namespace {

TEST(Cp1251, EveryDefinedByteRoundTripsAndOnly0x98IsRefused) {
    // An int counter, because an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        std::string error;
        std::optional<std::string> utf8 = cp1251_to_utf8(byte, &error);
        if (b == 0x98) {
            EXPECT_FALSE(utf8);
            EXPECT_NE(error.find("0x98"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(utf8) << "byte " << b << ": " << error;
        EXPECT_EQ(utf8_to_cp1251(*utf8), byte) << "byte " << b;
    }
}

TEST(Cp1251, UkrainianAndRussianLettersBothWays) {
    // "Привіт, їжак; Ґанок, є, ё №" in code page 1251
    const std::string cp1251 =
        "\xCF\xF0\xE8\xE2\xB3\xF2, \xBF\xE6\xE0\xEA; \xA5\xE0\xED\xEE\xEA, \xBA, \xB8 \xB9";
    const std::string utf8 = "Привіт, їжак; Ґанок, є, ё №";
    EXPECT_EQ(cp1251_to_utf8(cp1251), utf8);
    EXPECT_EQ(utf8_to_cp1251(utf8), cp1251);
}

TEST(Cp1251, CharactersItLacksAndMalformedUtf8AreRefusedNotReplaced) {
    const struct {
        std::string utf8;
        std::string error_part;
    } cases[] = {
        {"a中b", "no character \"中\" (at byte 1)"},   {"\xF0\x9F\x98\x80", "no character"},  // an emoji
        {"x\xD0", "malformed UTF-8 at byte 1"},         // a cut sequence
        {"\xC0\x80", "malformed UTF-8 at byte 0"},      // an overlong zero
        {"\xED\xA0\x80", "malformed UTF-8 at byte 0"},  // an encoded surrogate
        {"\x80", "malformed UTF-8 at byte 0"},          // a stray continuation byte
    };
    // A message is matched by a fragment; where the fragment holds an offset, it counts bytes, so
    // the character after "a" is at byte 1.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(utf8_to_cp1251(c.utf8, &error)) << c.utf8;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.utf8 << ": " << error;
    }
}

TEST(Utf16, SurrogatePairInBothByteOrders) {
    const std::string utf8 = "a\xF0\x9F\x98\x80я";  // a, U+1F600, я
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00. The
    // explicit length 8 keeps the zero bytes, at which a plain literal would be cut.
    const struct {
        ByteOrder order;
        std::string bytes;
    } cases[] = {
        {ByteOrder::little_endian, std::string("a\0\x3D\xD8\x00\xDE\x4F\x04", 8)},
        {ByteOrder::big_endian, std::string("\0a\xD8\x3D\xDE\x00\x04\x4F", 8)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_to_utf16(utf8, c.order), c.bytes);
        EXPECT_EQ(utf16_to_utf8(c.bytes, c.order), utf8);
    }
    const std::u16string units = u"a\U0001F600я";
    EXPECT_EQ(utf8_to_u16string(utf8), units);
    EXPECT_EQ(u16string_to_utf8(units), utf8);
}

TEST(Utf16, LoneSurrogatesAndCutUnitsAreRefused) {
    std::string error;
    // The unit 0xD83D is followed by "a" instead of a low surrogate. The literal is split because
    // "a" would otherwise be read as a further hex digit of \xD8.
    EXPECT_FALSE(utf16_to_utf8(std::string("\x3D\xD8"
                                           "a\0",
                                           4),
                               ByteOrder::little_endian, &error));
    EXPECT_NE(error.find("at 0"), std::string::npos) << error;
    // Two bytes make "a", and the single byte left at offset 2 is half a unit.
    EXPECT_FALSE(utf16_to_utf8(std::string("a\0b", 3), ByteOrder::little_endian, &error));
    EXPECT_NE(error.find("incomplete character at byte 2"), std::string::npos) << error;
    EXPECT_FALSE(u16string_to_utf8(std::u16string(1, char16_t{0xDC00}), &error));
    EXPECT_FALSE(utf8_to_utf16("\xED\xA0\x80", ByteOrder::big_endian, &error));
}

}  // namespace
}  // namespace platform
