// The hive text: every value survives writing and reading, names compare without case, and malformed texts
// are refused with the line at fault.
#include "hive_text.h"

#include <gtest/gtest.h>

#include <string>

#include "registry.h"

namespace platform {
namespace {

// Checks the textual form of a hive from both sides, without touching a file. Trees are filled,
// serialized, parsed and searched again, while the readers and the writer for a single value or
// quoted text are tried directly on strings. Many tests are tables whose rows run through one
// loop, each with its own tree or strings, so a new case is usually one more row. Refusals are
// checked by their error code or by the message left in an error string. The function here
// supplies the bytes 0 to 255 in order for the round trips.
std::string all_bytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// An empty name stands for the default value of the key, which the text writes as @ instead of a
// quoted name.
struct RoundTrip {
    const char* what;
    std::string key;
    std::string name;
    RegistryValue value;
};

TEST(HiveText, EveryValueSurvivesWritingAndReading) {
    const RoundTrip cases[] = {
        {"Cyrillic text", "SOFTWARE\\Quarnel\\Tarvelon", "userName",
         RegistryValue::text("Іван Петренко, 7-Б клас")},
        {"empty text", "A", "empty", RegistryValue::text("")},
        {"zero-length binary", "A", "nothing", RegistryValue::binary("")},
        {"one byte", "A", "flag", RegistryValue::binary(std::string(1, '\0'))},
        {"every byte as binary", "A", "bytes", RegistryValue::binary(all_bytes())},
        {"every byte as text", "A", "raw", RegistryValue::text(all_bytes())},
        {"text with escapes", "A", "path", RegistryValue::text("C:\\X\\\"q\"\n\t\r end")},
        {"broken UTF-8 in text", "A", "broken", RegistryValue::text("\xD0\x90\xD0 \xFF\xC0\xAF")},
        {"largest integer", "A", "max", RegistryValue::integer(4294967295u)},
        {"zero integer", "A", "zero", RegistryValue::integer(0)},
        {"default value", "CLSID\\{0D634130-40E4-4171-8680-1A01A866C5A0}\\InprocServer32", "",
         RegistryValue::text("/opt/tarvelon/kernel/bin/MorvenaOcx.so")},
        {"name with quotes and newline", "A", "a \"b\"\n\\c", RegistryValue::integer(7)},
        {"Cyrillic key and name", "Ключ\\Підключ", "Значення", RegistryValue::text("так")},
    };
    for (const RoundTrip& c : cases) {
        // Adds the row's label to failures in this iteration; the loop's line numbers are the same
        // for all rows.
        SCOPED_TRACE(c.what);
        HiveTree tree;
        ASSERT_TRUE(tree.set(c.key, c.name, c.value).ok());
        std::string text = tree.serialize();
        std::string error;
        std::optional<HiveTree> read = HiveTree::parse(text, &error);
        ASSERT_TRUE(read) << error << "\n" << text;
        const RegistryValue* value = read->find(c.key, c.name);
        ASSERT_NE(value, nullptr) << text;
        EXPECT_EQ(*value, c.value);
        // Serializing the parsed tree must give the same bytes again, so a hive does not drift in
        // form as it is read and rewritten. This also covers what the comparison of the value
        // leaves out, such as the spelling of the key.
        EXPECT_EQ(read->serialize(), text);
    }
}

TEST(HiveText, ReadableByAPerson) {
    HiveTree tree;
    ASSERT_TRUE(tree.set("SOFTWARE\\Quarnel\\Tarvelon", "userName", RegistryValue::text("Олена")).ok());
    ASSERT_TRUE(
        tree.set("SOFTWARE\\Quarnel\\Tarvelon", "userPersonified", RegistryValue::binary("\x01")).ok());
    ASSERT_TRUE(tree.set("SOFTWARE\\Quarnel\\Tarvelon", "", RegistryValue::integer(3)).ok());
    std::string text = tree.serialize();
    // The search begins with the newline before the bracket, so the key has to start its line. The
    // three values must follow directly and in the order they were set, the default value last.
    EXPECT_NE(text.find("\n[SOFTWARE\\Quarnel\\Tarvelon]\n"
                        "\"userName\" = text \"Олена\"\n"
                        "\"userPersonified\" = binary 01\n"
                        "@ = integer 3\n"),
              std::string::npos)
        << text;
}

TEST(HiveText, NamesCompareWithoutCase) {
    HiveTree tree;
    ASSERT_TRUE(tree.set("Software\\Ключ", "Ім'я", RegistryValue::text("a")).ok());
    // Names the same key and value in another case, so it has to overwrite "a" and not add a
    // second value.
    ASSERT_TRUE(tree.set("SOFTWARE\\КЛЮЧ", "ІМ'Я", RegistryValue::text("b")).ok());
    EXPECT_EQ(tree.values("software\\ключ").size(), 1u);
    // A separator at the start of a lookup path is tolerated; one at the end of a path is refused
    // when setting a value.
    const RegistryValue* value = tree.find("\\sOfTwArE\\кЛюЧ", "ім'я");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->data(), "b");
    EXPECT_EQ(tree.subkeys("SOFTWARE"), std::vector<std::string>{"Ключ"});  // the case it was created with
    EXPECT_EQ(tree.find("Software\\Ключ", "Ім'я2"), nullptr);
}

TEST(HiveText, FoldingCoversTheLettersOfTheCourse) {
    // Capital and small letters are not one fixed distance apart in Unicode: А to а is 32, Є to є
    // is 80 and Ґ to ґ is 1. Ӂ and Ӑ also move by 1, but Ӂ has an odd code point and Ӑ an even
    // one, so a single rule by parity would miss one of them. Broken bytes must pass through as
    // they are, while an ASCII letter between them is still folded.
    const struct {
        const char* name;
        const char* folded;
    } cases[] = {
        {"SOFTWARE", "software"},
        {"ҐАНОК Ґанок", "ґанок ґанок"},
        {"ЄІЇЎЁ", "єіїўё"},
        {"АБВЮЯ", "абвюя"},
        {"ÀÉÞ", "àéþ"},
        {"×÷", "×÷"},
        {"Ӂ Ӑ", "ӂ ӑ"},
        {"\xFF"
         "A\xD0",
         "\xFF"
         "a\xD0"},
        {"ß€𝔸", "ß€𝔸"},
    };
    for (const auto& c : cases) {
        HiveTree tree;
        ASSERT_TRUE(tree.set("K", c.name, RegistryValue::integer(1)).ok());
        EXPECT_NE(tree.find("K", c.folded), nullptr) << c.name;
    }
    // × (U+00D7) and ÷ (U+00F7) lie 32 apart, just as À and à do, so folding that whole range
    // would make them one name. The row in the table cannot show this, because both sides of its
    // comparison would be folded alike.
    HiveTree tree;
    ASSERT_TRUE(tree.set("K", "×", RegistryValue::integer(1)).ok());
    EXPECT_EQ(tree.find("K", "÷"), nullptr);  // the multiplication sign is no letter
}

TEST(HiveText, KeysFormATree) {
    HiveTree tree;
    // Setting a value creates the missing keys on its path, here A, A\B and A\B\C.
    ASSERT_TRUE(tree.set("A\\B\\C", "v", RegistryValue::integer(1)).ok());
    ASSERT_TRUE(tree.create_key("A\\D").ok());
    ASSERT_TRUE(tree.set("AB", "w", RegistryValue::integer(2)).ok());
    EXPECT_TRUE(tree.has_key("a\\b"));
    // Lists one level only, and the empty path means the root.
    EXPECT_EQ(tree.subkeys(""), (std::vector<std::string>{"A", "AB"}));
    EXPECT_EQ(tree.subkeys("A"), (std::vector<std::string>{"B", "D"}));

    // A key goes together with its subtree, so C disappears too, while the parent A and its other
    // child D stay.
    ASSERT_TRUE(tree.remove_key("a\\b").ok());
    EXPECT_FALSE(tree.has_key("A\\B\\C"));
    EXPECT_TRUE(tree.has_key("A\\D"));
    EXPECT_NE(tree.find("AB", "w"), nullptr);  // a sibling whose name starts alike stays
    // Removing what is not there is an error for keys and values alike, so a caller can tell it
    // from a removal that took place.
    EXPECT_EQ(tree.remove_key("A\\B").code(), RegistryError::not_found);
    EXPECT_EQ(tree.remove_value("AB", "x").code(), RegistryError::not_found);
    ASSERT_TRUE(tree.remove_value("ab", "W").ok());
    EXPECT_EQ(tree.find("AB", "w"), nullptr);
}

TEST(HiveText, RemovingAKeyCanTakeItsEmptyParentsAlong) {
    HiveTree tree;
    ASSERT_TRUE(tree.set("CLSID\\{1}\\InprocServer32", "", RegistryValue::text("/a.so")).ok());
    ASSERT_TRUE(tree.set("Kept\\Sub", "", RegistryValue::text("x")).ok());
    ASSERT_TRUE(tree.set("Kept", "v", RegistryValue::integer(1)).ok());
    ASSERT_TRUE(tree.create_key("Kept\\Sibling").ok());

    // The removal climbs as long as the parent is left with neither values nor subkeys: {1} goes
    // after InprocServer32, then CLSID after {1}.
    ASSERT_TRUE(tree.remove_key_and_empty_parents("CLSID\\{1}\\InprocServer32").ok());
    EXPECT_FALSE(tree.has_key("CLSID"));
    // Here the climb stops at once, since Kept still has the subkey Sibling and the value v.
    ASSERT_TRUE(tree.remove_key_and_empty_parents("kept\\sub").ok());
    EXPECT_TRUE(tree.has_key("Kept\\Sibling"));
    // With Sibling gone Kept has no subkeys left, and its value alone holds it.
    ASSERT_TRUE(tree.remove_key_and_empty_parents("Kept\\Sibling").ok());
    EXPECT_TRUE(tree.has_key("Kept"));  // it holds a value
    // The named key itself must exist; for one already gone no climb begins, and the parent stays
    // untouched.
    EXPECT_EQ(tree.remove_key_and_empty_parents("Kept\\Sibling").code(), RegistryError::not_found);
}

TEST(HiveText, BadNamesAndSizesAreRefused) {
    // In the row for the long path, two halves and a separator exceed an even bound by one byte:
    // for a bound of 1024 that is 512 + 1 + 512 = 1025. The other size rows also go one byte over
    // their bounds.
    struct Case {
        const char* what;
        std::string key;
        std::string name;
        // The number of data bytes to store, 1 in the rows where the key or name is at fault.
        std::size_t size;
        RegistryError code;
    } cases[] = {
        {"empty key name", "A\\\\B", "v", 1, RegistryError::invalid_name},
        {"trailing separator", "A\\", "v", 1, RegistryError::invalid_name},
        {"control character in key", "A\nB", "v", 1, RegistryError::invalid_name},
        {"broken UTF-8 in key", "A\xFF", "v", 1, RegistryError::invalid_name},
        {"root holds no values", "", "v", 1, RegistryError::invalid_name},
        {"key name too long", std::string(kMaxKeyNameSize + 1, 'k'), "v", 1, RegistryError::too_large},
        {"key path too long",
         std::string(kMaxKeyPathSize / 2, 'k') + "\\" + std::string(kMaxKeyPathSize / 2, 'k'), "v", 1,
         RegistryError::too_large},
        {"value name too long", "A", std::string(kMaxValueNameSize + 1, 'n'), 1, RegistryError::too_large},
        {"value too large", "A", "v", kMaxValueSize + 1, RegistryError::too_large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HiveTree tree;
        RegistryStatus status = tree.set(c.key, c.name, RegistryValue::binary(std::string(c.size, 'x')));
        EXPECT_EQ(status.code(), c.code) << status.message();
        EXPECT_FALSE(status.message().empty());
        // A refused set must leave no trace. If the key were created before the value was checked,
        // the row with the large value would leave an empty key A behind.
        EXPECT_EQ(tree.subkeys(""), std::vector<std::string>());
    }
}

TEST(HiveText, MalformedTextsAreRefusedWithTheirLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* line;
    } cases[] = {
        {"value before a key", "\"v\" = integer 1\n", "line 1"},
        {"unclosed key line", "[A\n", "line 1"},
        {"unknown type", "[A]\n\"v\" = real 1.5\n", "line 2"},
        {"integer too large", "[A]\n\"v\" = integer 4294967296\n", "line 2"},
        {"negative integer", "[A]\n\"v\" = integer -1\n", "line 2"},
        {"odd hex digit", "[A]\n\"v\" = binary 0\n", "line 2"},
        {"hex without space", "[A]\n\"v\" = binary 0102\n", "line 2"},
        {"unclosed text", "[A]\n\"v\" = text \"abc\n", "line 2"},
        {"unknown escape", "[A]\n\"v\" = text \"a\\qb\"\n", "line 2"},
        {"short hex escape", "[A]\n\"v\" = text \"a\\x4\"\n", "line 2"},
        {"text after the quote", "[A]\n\"v\" = text \"a\" b\n", "line 2"},
        {"value twice without case", "[A]\n\"v\" = integer 1\n\"V\" = integer 2\n", "line 3"},
        {"key twice without case", "[A]\n[a]\n", "line 2"},
        {"missing equals sign", "[A]\n\"v\" integer 1\n", "line 2"},
        {"empty quoted name", "[A]\n\"\" = integer 1\n", "line 2"},
        {"empty key name", "[A\\\\B]\n", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(HiveTree::parse(c.text, &error));
        // Only the start of the message is fixed, so the wording after the line number can change
        // without touching the table.
        EXPECT_TRUE(error.starts_with(c.line)) << error;
    }
}

TEST(HiveText, ValueTextsAreReadExactlyAsWritten) {
    // Expected data with zero bytes is built with an explicit length, 8 and 5 here, because a
    // plain literal would end at its first zero byte.
    struct Case {
        std::string text;
        std::optional<RegistryValue> value;  // none when refused
    };
    // Exactly one space stands between the type and its content and before each hex pair, and
    // nothing may follow the end. The word "binary" alone is the zero-length value, while
    // "integer" and "text" alone are incomplete. Leading zeros are allowed, so 007 reads as 7, but
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold.
    const Case cases[] = {
        {"integer 0", RegistryValue::integer(0)},
        {"integer 4294967295", RegistryValue::integer(4294967295u)},
        {"integer 007", RegistryValue::integer(7)},
        {"integer 4294967296", std::nullopt},
        {"integer", std::nullopt},
        {"integer ", std::nullopt},
        {"integer  1", std::nullopt},
        {"integer -1", std::nullopt},
        {"integer +1", std::nullopt},
        {"integer 1 ", std::nullopt},
        {"integer 1x", std::nullopt},
        {"integer1", std::nullopt},
        {"binary", RegistryValue::binary("")},
        {"binary 00 09 0a 0f a0 f0 AF FA",
         RegistryValue::binary(std::string("\0\x09\x0a\x0f\xa0\xf0\xaf\xfa", 8))},
        {"binary 0", std::nullopt},
        {"binary 0102", std::nullopt},
        {"binary  01", std::nullopt},
        {"binary 01 ", std::nullopt},
        {"binary /0", std::nullopt},  // the characters beside the ranges of hex digits
        {"binary 0:", std::nullopt},
        {"binary @0", std::nullopt},
        {"binary 0G", std::nullopt},
        {"binary `0", std::nullopt},
        {"binary 0g", std::nullopt},
        {"binaryx", std::nullopt},
        {"text \"\"", RegistryValue::text("")},
        {"text \"a\\x41\\x7e\\xFF\\x00\"", RegistryValue::text(std::string("aA~\xff\0", 5))},
        {"text \"\\\\\\\"\\n\\r\\t\"", RegistryValue::text("\\\"\n\r\t")},
        {"text \"Ї \x7f\"", RegistryValue::text("Ї \x7f")},
        {"text", std::nullopt},
        {"text\"a\"", std::nullopt},
        {"text  \"a\"", std::nullopt},
        {"text a", std::nullopt},
        {"text \"a\" ", std::nullopt},
        {"text \"a", std::nullopt},
        {"text \"a\\", std::nullopt},
        {"text \"a\\q\"", std::nullopt},
        {"text \"\\x4\"", std::nullopt},
        {"text \"\\xg0\"", std::nullopt},
        {"text \"a\tb\"", std::nullopt},  // a control character as it is
        {"texts \"a\"", std::nullopt},
        {"real 1.5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<RegistryValue> value = read_value_text(c.text, &error);
        EXPECT_EQ(value, c.value) << c.text;
        // The error must be filled exactly when no value comes back, so a caller can rely on
        // either of them.
        EXPECT_EQ(error.empty(), c.value.has_value()) << c.text << ": " << error;
    }
}

TEST(HiveText, ValuesUpToTheBoundAreReadAndNoByteMore) {
    const std::string most(kMaxValueSize, 'x');
    std::string binary = "binary";
    // 78 is the hex code of 'x', so this holds the same data as the string above. Each byte takes
    // three characters, which shows that the bound applies to the decoded bytes and not to the
    // length of the text.
    for (std::size_t i = 0; i < kMaxValueSize; ++i) binary += " 78";
    // An escape counts as the one byte it stands for: kMaxValueSize - 1 plain bytes and \n make
    // exactly kMaxValueSize, though written with one character more. The refused texts go over the
    // bound by a plain byte, by an escape, by plain bytes after an escape and by a byte beyond
    // ASCII, so a bound kept in only one of these cases would be noticed.
    struct Case {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"largest binary", binary, true},
        {"binary one byte over", binary + " 78", false},
        {"largest text", "text \"" + most + "\"", true},
        {"text one byte over", "text \"" + most + "x\"", false},
        {"largest text ending in an escape", "text \"" + most.substr(1) + "\\n\"", true},
        {"text over by an escape", "text \"" + most + "\\n\"", false},
        {"text over by plain bytes after an escape", "text \"\\n" + most + "\"", false},
        {"text over by a byte beyond ASCII", "text \"" + most + "\xD0\"", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(read_value_text(c.text, &error).has_value(), c.read) << c.what << ": " << error;
    }
    const std::string name = "\"" + most + "x\"";
    // A view into name, which therefore has to outlive it.
    std::string_view quoted = name;
    std::string error;
    EXPECT_FALSE(read_quoted(&quoted, &error)) << "a quoted name is bounded too";
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(HiveText, AQuotedTextEndsAtItsClosingQuote) {
    // The escaped quotes around b belong to the text; the first quote without a backslash ends it.
    std::string_view line = "\"a \\\"b\\\"\" = integer 1";
    std::string error;
    EXPECT_EQ(read_quoted(&line, &error), "a \"b\"");
    // The view now starts right after the closing quote. The space is still there, so the caller
    // deals with blanks and the equals sign.
    EXPECT_EQ(line, " = integer 1");
    // Empty input, a missing opening quote and a blank before the quote: read_quoted skips no
    // blanks, so the view must begin at the quote.
    for (std::string_view bad : {"", "a\"", " \"a\""}) {
        std::string_view rest = bad;
        EXPECT_FALSE(read_quoted(&rest, &error)) << bad;
        EXPECT_EQ(rest, bad) << "a refused text leaves the rest where it was";
    }
}

TEST(HiveText, QuotingEscapesExactlyWhatIsNotPrintableUtf8) {
    // Writing is stricter than reading: the byte 7f is written as an escape, although the reader
    // also takes it as it is. In the last row \xD0 would need a continuation byte but meets a
    // space, so it alone is escaped and the space stays. \xC0\xAF has the shape of a two-byte
    // character but is an overlong form of the slash, which UTF-8 forbids.
    struct Case {
        std::string bytes;
        std::string quoted;
    } cases[] = {
        {"", "\"\""},
        {" ~az", "\" ~az\""},
        {"\"\\", "\"\\\"\\\\\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string("\0\x1f\x7f", 3), "\"\\x00\\x1f\\x7f\""},
        {"Ї€😀", "\"Ї€😀\""},
        {"\xD0 \xFF\xC0\xAF", "\"\\xd0 \\xff\\xc0\\xaf\""},  // broken UTF-8 byte by byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quote(c.bytes), c.quoted);
        // Reading the expected text back must give the original bytes, broken UTF-8 included, so
        // quoting loses nothing.
        std::string_view rest = c.quoted;
        std::string error;
        EXPECT_EQ(read_quoted(&rest, &error), c.bytes) << c.quoted << ": " << error;
    }
}

TEST(HiveText, CommentsBlankLinesAndLineEndsAreTolerated) {
    // The text mixes both kinds of line ends and has none after its last line. Blanks around a key
    // line and before a value are dropped, but those inside quotes belong to the value, so "x y "
    // keeps its last space.
    std::string error;
    std::optional<HiveTree> tree = HiveTree::parse(
        "; written by hand\r\n\r\n  [A\\B]  \r\n\t@ = text \"x y \"\r\n\"n\" = binary", &error);
    ASSERT_TRUE(tree) << error;
    EXPECT_EQ(*tree->find("A\\B", ""), RegistryValue::text("x y "));
    EXPECT_EQ(*tree->find("A\\B", "n"), RegistryValue::binary(""));
    // Only A\B has a line of its own; parsing has to create its parent A as well.
    EXPECT_TRUE(tree->has_key("A"));
}

}  // namespace
}  // namespace platform
