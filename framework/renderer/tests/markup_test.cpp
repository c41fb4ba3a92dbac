// The markup's pieces: tokens and tags, lengths, colours and the style sheet.
#include <gtest/gtest.h>

#include "colour_names.h"
#include "fake_canvas.h"
#include "lengths.h"
#include "markup_scanner.h"
#include "style_sheet.h"
#include "table_markup.h"

namespace framework {
namespace {

// Runs the scanner to its end and keeps a copy of each token, since the same Token object is
// filled again on every step.
std::vector<Token> tokens(std::string_view text) {
    std::vector<Token> list;
    MarkupScanner scanner(text);
    Token token;
    while (scanner.next(token)) list.push_back(token);
    return list;
}

// Neither form of "<" may split the run: the doubled one becomes a single character, and the last
// one opens no tag and stays as it is. The result is one token.
TEST(MarkupScanner, DoubledAndTrailingLessThanAreText) {
    auto list = tokens("a<<b<");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "a<b<");
}

// A control character is a token of its own and also ends the text before it, so seven tokens
// alternate between text and control.
TEST(MarkupScanner, LineFeedsTabsAndReturnsEndRuns) {
    auto list = tokens("ab\ncd\te\rf");
    std::vector<Token::Kind> kinds;
    for (const Token& token : list) kinds.push_back(token.kind);
    using K = Token::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::text, K::new_line, K::text, K::tab, K::text, K::carriage_return, K::text}));
}

// The argument is what stands between "<" and ">". Quotes let a value hold a space, and several
// spaces between attributes count as one. An attribute that is not there is empty, which differs
// from one with an empty value.
TEST(MarkupScanner, TagsAreLowerCasedWithTheirAttributes) {
    Tag tag = parse_tag("FONT Color=\"Dark Red\" size=3  Face=Arial");
    EXPECT_EQ(tag.name, "font");
    EXPECT_FALSE(tag.closing);
    EXPECT_EQ(tag.attribute("color"), "dark red");
    EXPECT_EQ(tag.attribute("size"), "3");
    EXPECT_EQ(tag.attribute("face"), "arial");
    EXPECT_FALSE(tag.attribute("weight"));

    Tag closing = parse_tag("/B");
    EXPECT_EQ(closing.name, "b");
    EXPECT_TRUE(closing.closing);

    // A value directly after the tag's name is kept apart from the attributes.
    Tag lines = parse_tag("br=3");
    EXPECT_EQ(lines.name, "br");
    EXPECT_EQ(lines.name_value, "3");
}

TEST(Lengths, UnitsAndNumbers) {
    // One ex is 7 pixels, one em 16 and one inch 96.
    LengthUnits units{7, 16, 96};
    struct Case {
        const char* value;
        int current;
        LengthKind kind;
        int expected;
    };
    // Fractions are cut off: 2cm is 2 × 96 / 2.54 = 75.6, so 75. Points are 1/72 inch, so 12pt is
    // 16. An empty value keeps the current length and a percentage is taken of it, but "abc" gives
    // 0. A leading 0 means octal, so "010" is 8, and a minus sign is dropped. A size step such as
    // "3" applies only to a font size without a unit: "3px" stays 3.
    const Case cases[] = {
        {"", 13, LengthKind::plain, 13},          {"50%", 30, LengthKind::plain, 15},
        {"12px", 0, LengthKind::plain, 12},       {"-12px", 0, LengthKind::plain, 12},
        {"2ex", 0, LengthKind::plain, 14},        {"2em", 0, LengthKind::plain, 32},
        {"1in", 0, LengthKind::plain, 96},        {"2cm", 0, LengthKind::plain, 75},
        {"10mm", 0, LengthKind::plain, 37},       {"12pt", 0, LengthKind::plain, 16},
        {"1pc", 0, LengthKind::plain, 16},        {"0x10", 0, LengthKind::plain, 16},
        {"010", 0, LengthKind::plain, 8},         {"abc", 5, LengthKind::plain, 0},
        {"3", 0, LengthKind::font_size, 12},      {"1", 0, LengthKind::font_size, 8},
        {"7", 0, LengthKind::font_size, 36},      {"8", 0, LengthKind::font_size, 8},
        {"3", 0, LengthKind::plain, 3},           {"3px", 0, LengthKind::font_size, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_length(c.value, c.current, units, c.kind), c.expected) << c.value;
}

// Each system colour comes back as the grey of its index, so {5, 5, 5} proves that "window" asked
// for index 5. Names that are unknown, "#" values of the wrong length and bad digits all return
// the current colour.
TEST(ColourNames, HexNumbersNamesAndSystemColours) {
    ColourNames names(testing::grey_system_colour);
    const Colour current{1, 2, 3};
    struct Case {
        const char* value;
        Colour expected;
    };
    const Case cases[] = {
        {"#ff0000", {255, 0, 0}},   {"#00ff7f", {0, 255, 127}}, {"255", {255, 0, 0}},
        {"0xff0000", {0, 0, 255}},  {"red", {255, 0, 0}},       {"lightgoldenrodyellow", {250, 250, 210}},
        {"window", {5, 5, 5}},      {"threedface", {15, 15, 15}}, {"", current},
        {"nosuchcolour", current},  {"#ff00", current},         {"#gg0000", current},
    };
    for (const Case& c : cases) EXPECT_EQ(names.parse(c.value, current), c.expected) << c.value;
}

TEST(StyleSheet, RulesByLowerCasedSelectorLaterRulesWin) {
    StyleSheet sheet;
    EXPECT_EQ(sheet.declarations("a:link"), "text-decoration:none; color:blue");
    EXPECT_NE(sheet.text().find("pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}\r\n"),
              std::string::npos);

    // The second "td" rule replaces the first although the case differs. Only the first word of
    // ".Note x" is kept as the selector. Rules may be separated by either kind of line end.
    sheet.set_text("TD {color: red}\r\n.Note x {font-size: 3}\ntd {color: blue}");
    EXPECT_EQ(sheet.declarations("td"), "color: blue");
    EXPECT_EQ(sheet.declarations(".note"), "font-size: 3");
    // Setting a text removes the default rules too, so "body" is gone until the default is
    // restored.
    EXPECT_TRUE(sheet.declarations("body").empty());
    sheet.restore_default();
    EXPECT_FALSE(sheet.declarations("body").empty());
}

// "broken" has no colon and the blank entry has no property, so both are dropped. "x:" stays with
// an empty value, which makes three.
TEST(StyleSheet, DeclarationsAreLowerCasedAndUnquoted) {
    auto declarations = parse_declarations(" Color : Red ; font-family:\"Courier New\";broken; ;x:");
    ASSERT_EQ(declarations.size(), 3u);
    EXPECT_EQ(declarations[0], (Declaration{"color", "red"}));
    EXPECT_EQ(declarations[1], (Declaration{"font-family", "courier new"}));
    EXPECT_EQ(declarations[2], (Declaration{"x", ""}));
}

// The nested table splits the first cell into three pieces: text, table, text. The second cell has
// no "/td" and is ended by "/tr", and the last table's tag is in capitals.
TEST(TableMarkup, PartsCellsAndNestedTables) {
    // The parts are views into this string, so it has to stay alive and unchanged while they are
    // used.
    std::string text =
        "before<table border=1><tr><td>a<table><tr><td>in</td></tr></table>b</td><td colspan=2>c</tr>"
        "</table>after<TABLE><tr><td>x</table>";
    auto parts = split_at_tables(text);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].text, "before");
    EXPECT_TRUE(parts[1].table);
    EXPECT_EQ(parts[2].text, "after");
    EXPECT_TRUE(parts[3].table);

    TableMarkup table = parse_table(parts[1].text);
    EXPECT_EQ(table.tag.attribute("border"), "1");
    ASSERT_EQ(table.rows.size(), 1u);
    ASSERT_EQ(table.rows[0].cells.size(), 2u);
    const CellMarkup& first = table.rows[0].cells[0];
    ASSERT_EQ(first.pieces.size(), 3u);
    EXPECT_EQ(first.pieces[0].flow, "a");
    ASSERT_TRUE(first.pieces[1].table);
    EXPECT_EQ(first.pieces[1].table->rows[0].cells[0].pieces[0].flow, "in");
    EXPECT_EQ(first.pieces[2].flow, "b");
    EXPECT_EQ(table.rows[0].cells[1].tag.attribute("colspan"), "2");
}

// Without a closing tag the table takes all the remaining text, and no empty flow part follows it.
TEST(TableMarkup, UnclosedTableRunsToTheEnd) {
    auto parts = split_at_tables("x<table><tr><td>a");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].text, "<table><tr><td>a");
}

}  // namespace
}  // namespace framework
