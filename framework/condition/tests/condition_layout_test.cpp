#include "condition_layout.h"

#include <gtest/gtest.h>

#include "fake_condition_parts.h"

namespace {

const char* kMath = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>";

std::vector<std::string> texts(const CConditionLayout& layout) {
    std::vector<std::string> out;
    for (auto* node = layout.items().head(); node != nullptr; node = node->next()) {
        const auto* text = std::get_if<CConditionTextItem>(&node->value());
        out.push_back(text != nullptr ? text->text : "<formula>");
    }
    return out;
}

// Each line as the texts of its items.
std::vector<std::vector<std::string>> lines(const CConditionLayout& layout) {
    std::vector<std::vector<std::string>> out;
    for (const ConditionLine& line : layout.lines()) {
        out.emplace_back();
        for (const ConditionItemNode* node : line.items) {
            const auto* text = std::get_if<CConditionTextItem>(&node->value());
            out.back().push_back(text != nullptr ? text->text : "<formula>");
        }
    }
    return out;
}

// A layout without margins, so that the width given is the available width.
class ConditionLayoutTest : public ::testing::Test {
  protected:
    ConditionLayoutTest() {
        layout.settings.left_margin = 0;
        layout.settings.right_margin = 0;
    }
    void add(std::initializer_list<const char*> words) {
        for (const char* word : words) layout.InsertItem(layout.items().tail(), CConditionTextItem{{}, word});
    }
    void add_formula(ItemSize size) {
        factory.next_size = size;
        layout.AddFormula(kMath, factory);
    }

    FakeMetrics metrics;
    FakeFormulaFactory factory;
    CConditionLayout layout;
};

TEST_F(ConditionLayoutTest, AddTextCutsWordsAndKeepsBlanksAsSpaceItems) {
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {" a b ", {"  ", "a", "  ", "b", "  "}},
        {"a b", {"a", "  ", "b"}},
        {"a   b", {"a", "  ", "b"}},
        {"a b\nc", {"a", "  ", "b", "  ", "c"}},
        {"a\nb c", {"a\nb", "  ", "c"}},  // the first word is cut at blanks only
        {"\n", {"\n"}},
        {"  ", {"  "}},
        {"x, y.", {"x,", "  ", "y."}},
    };
    for (const auto& c : cases) {
        CConditionLayout fresh;
        EXPECT_TRUE(fresh.AddText(c.text));
        EXPECT_EQ(texts(fresh), c.items) << c.text;
    }
    EXPECT_FALSE(layout.AddText(""));
    EXPECT_TRUE(layout.items().empty());
}

TEST_F(ConditionLayoutTest, GetTextGivesBlanksOnceAndFormulasAsTheirMathML) {
    layout.AddText("Solve ");
    add_formula({50, 30});
    layout.AddText(", then a b");
    add({"\n", "c"});
    EXPECT_EQ(layout.GetText(), std::string("Solve ") + kMath + ", then a b\nc");

    FakeFormula& formula = *factory.alive.at(0);
    EXPECT_EQ(factory.child_ids, std::vector<int>{kConditionFormulaId});
    EXPECT_FALSE(formula.editor);
    EXPECT_FALSE(formula.aggregate);
    EXPECT_EQ(formula.back, 0xFFFFFFu);
    layout.SetBackColor(0x123456);
    EXPECT_EQ(formula.back, 0x123456u);
    layout.RemoveAllItems();
    EXPECT_TRUE(factory.alive.empty());
    EXPECT_EQ(layout.GetText(), "");
}

TEST_F(ConditionLayoutTest, LinesBreakWhereTheNextItemDoesNotFit) {
    metrics.widths = {{"aaaa", 60}, {"  ", 10}, {"bb", 30}, {"wide", 150}, {"x", 10}, {"c", 10}};
    const struct {
        const char* name;
        std::vector<const char*> items;
        std::vector<std::vector<std::string>> lines;
    } cases[] = {
        // A width equal to what remains does not fit.
        {"exact fit", {"aaaa", "  ", "bb"}, {{"aaaa", "  "}, {"bb"}}},
        // The empty first line stays, and the item after the wide word starts another line.
        {"too wide", {"wide", "  ", "x"}, {{}, {"wide"}, {"  ", "x"}}},
        {"line break", {"c", "\n", "x"}, {{"c"}, {"\n", "x"}}},
        {"glued punctuation", {"aaaa", "  ", "x", "bb"}, {{"aaaa", "  "}, {"x", "bb"}}},
    };
    for (const auto& c : cases) {
        layout.RemoveAllItems();
        for (const char* item : c.items) add({item});
        layout.BreakLines(100, metrics, true);
        EXPECT_EQ(lines(layout), c.lines) << c.name;
    }
}

TEST_F(ConditionLayoutTest, AFormulaAndItsCommaMoveToTheNextLineTogether) {
    metrics.widths = {{"aaaaaaa", 70}, {"  ", 10}, {",", 10}};
    add({"aaaaaaa", "  "});
    add_formula({15, 30});
    add({","});
    layout.BreakLines(100, metrics, true);
    EXPECT_EQ(lines(layout), (std::vector<std::vector<std::string>>{{"aaaaaaa", "  "}, {"<formula>", ","}}));

    layout.RemoveItem(layout.items().tail());  // the formula alone fits into what is left
    layout.BreakLines(100, metrics, false);
    EXPECT_EQ(lines(layout), (std::vector<std::vector<std::string>>{{"aaaaaaa", "  ", "<formula>"}}));
}

TEST_F(ConditionLayoutTest, CentredLinesGetHalfTheirSpaceAsIndent) {
    layout.settings.alignment = ConditionAlignment::centred;
    metrics.widths = {{"aaaa", 40}, {"  ", 10}, {"wide", 120}};
    add({"aaaa"});
    layout.BreakLines(100, metrics, true);
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(layout.lines()[0].indent, 30);

    add({"  ", "wide"});  // a line that does not fit gets no negative indent
    layout.BreakLines(100, metrics, true);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].indent, 25);
    EXPECT_EQ(layout.lines()[1].indent, 0);
}

TEST_F(ConditionLayoutTest, TheSameWidthWithoutForceMeasuresNothing) {
    layout.AddText("one two three");
    int height = layout.BreakLines(200, metrics, false);
    EXPECT_EQ(height, 10 + 16 + 5);  // top gap, one line, extra height
    int calls = metrics.calls;
    EXPECT_EQ(layout.BreakLines(200, metrics, false), height);
    EXPECT_EQ(layout.BreakLines(-5, metrics, false), height);  // nothing available: the lines stay
    EXPECT_EQ(metrics.calls, calls);
    layout.BreakLines(200, metrics, true);
    EXPECT_EQ(metrics.calls, 2 * calls);
    layout.BreakLines(50, metrics, false);
    EXPECT_EQ(metrics.calls, 3 * calls);
}

// Margins 20, top gap 10: items placed in their bands, a blank that begins a line hanging into the margin,
// and formulas given the grid of their host in spite of a negative top.
TEST_F(ConditionLayoutTest, LayoutPlacesItemsAndLinesUpTheFormulasGrid) {
    CConditionLayout placed;
    placed.settings.grid_colour = 0x00FF00;
    metrics.widths = {{"abcdefghijklmn", 140}, {"  ", 10}, {"x", 10}};
    placed.InsertItem(nullptr, CConditionTextItem{{}, "x"});
    placed.InsertItem(nullptr, CConditionTextItem{{}, "  "});
    placed.InsertItem(nullptr, CConditionTextItem{{}, "abcdefghijklmn"});
    factory.next_size = {50, 30};
    placed.AddFormula(kMath, factory);
    FakeFormula& formula = *factory.alive.at(0);

    // Available width 160: "abcdefghijklmn" and the blank, then "x" and the formula.
    EXPECT_EQ(placed.Layout(200, metrics, 0, true), 10 + 0 + 16 + 30 + 10);
    ASSERT_EQ(placed.lines().size(), 2u);
    auto rect_of = [&](int line, int item) {
        return std::get<CConditionTextItem>(placed.lines()[line].items[item]->value()).rect;
    };
    EXPECT_EQ(rect_of(0, 0), (ItemRect{20, 15, 160, 31}));  // centred in the band 10..36
    EXPECT_EQ(rect_of(1, 0), (ItemRect{20, 38, 30, 54}));   // band 26..66, line height 30
    EXPECT_EQ(formula.placed, (ItemRect{30, 31, 80, 61}));
    EXPECT_EQ(formula.grid, (FormulaGrid{10, 9, 20, 20, true, true, 0x00FF00}));

    placed.Layout(200, metrics, -37, true);
    EXPECT_EQ(formula.placed.top, -6);
    EXPECT_EQ(formula.grid.y, 6);  // the host's grid line at y = 0 lies 6 pixels into the formula

    placed.RemoveItem(placed.items().head());  // now the blank begins a line
    placed.Layout(100, metrics, 0, true);
    EXPECT_EQ(std::get<CConditionTextItem>(placed.items().head()->value()).rect.left, 10);
    placed.settings.grid_on = false;
    formula.grid = {};
    placed.Layout(100, metrics, 0, true);
    EXPECT_EQ(formula.grid, FormulaGrid{});
}

}  // namespace
