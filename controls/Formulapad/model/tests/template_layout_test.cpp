// Template geometry, drawing and hit tests with fixed metrics: every character of the formula font is
// 10 wide and 20 high.
#include <gtest/gtest.h>

#include "cursor_path.h"
#include "formula_fixture.h"

namespace formulapad {
namespace {

// Height of the middle of the main row, passed to the layout. A character 20 high centred on it
// runs from 90 to 110, and the hit tests use the same value to click at mid-height.
constexpr int kAxis = 100;

// A formula laid out at x 0 on the axis and drawn once, without the root's bar.
struct Drawn : Formula {
    FixedMetricSurface dc;
    // The bar is switched off before layout and drawing, so the line calls recorded here come from
    // the templates alone. Drawing uses the boxes that the layout sets, so the layout comes first.
    explicit Drawn(const std::string& text) : Formula(text) {
        root->SetBarShown(false);
        root->LayoutWithFont(dc, 0, kAxis);
        root->DrawWithFont(dc);
    }
    // Where the first line starts: the root keeps room for its bar.
    int X() { return Line().GetBox().left; }
    template <typename T>
    T& First() {
        // At counts without the placeholder. The cast to a reference throws std::bad_cast when the
        // element is of another type, so a test cannot go on with the wrong one.
        return dynamic_cast<T&>(*At(0));
    }
    std::vector<FixedMetricSurface::Call> CallsOf(const std::string& what) const {
        std::vector<FixedMetricSurface::Call> calls;
        for (const auto& call : dc.Calls()) {
            if (call.what == what) calls.push_back(call);
        }
        return calls;
    }
};

// The narrower part is moved in by half the difference: with ab over cde, (30 - 20) / 2 = 5. The
// width is that of the wider part, with nothing added.
TEST(FractionLayout, TheNarrowerPartIsCentredOverTheWider) {
    struct Case {
        const char* text;
        int numerator_dx, denominator_dx, width;
    } cases[] = {
        {"@hor_frac$abc$d#", 0, 10, 30},
        {"@hor_frac$a$bcd#", 10, 0, 30},
        {"@hor_frac$ab$cd#", 0, 0, 20},
        {"@hor_frac$ab$cde#", 5, 0, 30},
    };
    for (const auto& c : cases) {
        Drawn formula(c.text);
        auto& fraction = formula.First<CFracTemplate>();
        const Box& box = fraction.GetBox();
        EXPECT_EQ(fraction.Numerator().GetBox().left - box.left, c.numerator_dx) << c.text;
        EXPECT_EQ(fraction.Denominator().GetBox().left - box.left, c.denominator_dx) << c.text;
        EXPECT_EQ(box.width, c.width) << c.text;
        // The numerator stands on the bar, the denominator hangs from it.
        const Box& n = fraction.Numerator().GetBox();
        EXPECT_EQ(n.top + n.height, fraction.Axis()) << c.text;
        EXPECT_EQ(fraction.Denominator().GetBox().top, fraction.Axis()) << c.text;
        EXPECT_EQ(box.height, 40) << c.text;
        EXPECT_EQ(box.top, n.top) << c.text;
    }
}

TEST(FractionLayout, TheBarIsDrawnWithTheBarPenAcrossTheFraction) {
    Drawn formula("@hor_frac$abc$d#");
    auto& fraction = formula.First<CFracTemplate>();
    auto lines = formula.CallsOf("line");
    ASSERT_EQ(lines.size(), 1u);
    const Box& box = fraction.GetBox();
    // For a line the recorded box holds two points: left and top are the start, width and height
    // are the x and y of the end. This bar therefore runs from 2 inside the left edge to 1 short
    // of the right edge, 27 long in a fraction 30 wide.
    EXPECT_EQ(lines[0].box.left, box.left + 2);
    EXPECT_EQ(lines[0].box.width, box.left + box.width - 1);
    EXPECT_EQ(lines[0].box.top, fraction.Axis());
    EXPECT_EQ(lines[0].pen, formula.context.Settings().bar_pen);
    EXPECT_EQ(formula.context.Tools().Depth(), 0);
}

TEST(FractionLayout, ADiagonalFractionIsTenWiderThanItsParts) {
    Drawn formula("@diag_frac$ab$c#");
    auto& fraction = formula.First<CDiagFracTemplate>();
    const Box& n = fraction.Numerator().GetBox();
    const Box& d = fraction.Denominator().GetBox();
    EXPECT_EQ(fraction.GetBox().width, 20 + 10 + 10);
    EXPECT_EQ(n.top + n.height, fraction.Axis());
    EXPECT_EQ(d.top, fraction.Axis());
    EXPECT_EQ(d.left, n.left + n.width + 10);
    auto lines = formula.CallsOf("line");
    ASSERT_EQ(lines.size(), 1u);  // the stroke rises across the gap
    // The stroke goes from the denominator's bottom at the left side of the gap up to the
    // numerator's top at its right side: 10 across and 40 up.
    EXPECT_EQ(lines[0].box.left, n.left + n.width);
    EXPECT_EQ(lines[0].box.top, d.top + d.height);
    EXPECT_EQ(lines[0].box.width, d.left);
    EXPECT_EQ(lines[0].box.height, n.top);
}

TEST(FractionLayout, AMixedNumberPutsItsIntegerPartBeforeTheBar) {
    Drawn formula("@mixed_frac$2$3$45#");
    auto& mixed = formula.First<CMixedFracTemplate>();
    EXPECT_EQ(mixed.GetBox().width, 10 + 20);
    EXPECT_EQ(mixed.Numerator().GetBox().left, mixed.GetBox().left + 10 + 5);
    auto lines = formula.CallsOf("line");
    ASSERT_EQ(lines.size(), 1u);
    // Unlike the bar of a plain fraction, this one spans the whole width of the fraction without
    // an inset and uses a pen of width 1 in the line colour instead of bar_pen.
    EXPECT_EQ(lines[0].box.left, mixed.GetBox().left + 10);
    EXPECT_EQ(lines[0].box.width, mixed.GetBox().left + 30);
    EXPECT_EQ(lines[0].pen, (PenSpec{PenStyle::solid, 1, formula.context.Settings().line_colour}));
}

// With a base from 90 to 110 the exponent ends at 101 and starts at 84, so the template is 26 high
// and starts where the exponent does.
TEST(IndexLayout, TheExponentsBottomLiesElevenBelowTheBasesTop) {
    Drawn formula("@index_up$x$2#");
    auto& power = formula.First<CIndexTemplate>();
    const Box& base = power.Base().GetBox();
    const Box& upper = power.UpperIndex()->GetBox();
    EXPECT_EQ(upper.top + upper.height, base.top + 11);
    EXPECT_EQ(upper.height, 17);  // 85 percent of the formula font
    EXPECT_EQ(upper.left, base.left + base.width);
    EXPECT_EQ(power.GetBox().top, upper.top);
    EXPECT_EQ(power.GetBox().height, base.top + base.height - upper.top);
}

TEST(IndexLayout, TheLowerIndexTopLiesTenAboveTheBasesBottom) {
    Drawn formula("@index_dn$a$1#");
    auto& indexed = formula.First<CIndexTemplate>();
    const Box& base = indexed.Base().GetBox();
    const Box& lower = indexed.LowerIndex()->GetBox();
    EXPECT_EQ(lower.top, base.top + base.height - 10);
    EXPECT_EQ(indexed.GetBox().top, indexed.Axis() - base.height / 2);
    EXPECT_EQ(indexed.GetBox().width, base.width + lower.width);
}

// The radicand ab is 20 wide and 20 high; the sign adds 15 to the width and 3 to the height. The
// two codes share this geometry and differ in the pen.
TEST(RootDrawing, TheSignsPenAndTailFollowTheCode) {
    struct Case {
        const char* text;
        int width;
        bool operator_colour;
    } cases[] = {{"@sqrroot$ab#", 2, true}, {"@sqrtcan$ab#", 1, false}};
    for (const auto& c : cases) {
        Drawn formula(c.text);
        auto& root = formula.First<CRootTemplate>();
        const Box& box = root.GetBox();
        EXPECT_EQ(box.width, 20 + 15) << c.text;
        EXPECT_EQ(box.height, 20 + 3) << c.text;
        const DrawingSettings& settings = formula.context.Settings();
        auto lines = formula.CallsOf("line");
        ASSERT_EQ(lines.size(), 4u) << c.text;
        for (const auto& line : lines) {
            EXPECT_EQ(line.pen.width, c.width) << c.text;
            EXPECT_EQ(line.pen.colour, c.operator_colour ? settings.operator_colour : settings.line_colour)
                << c.text;
        }
        const auto& tail = lines.back();
        // The tail is the last of the four strokes and goes down from the right end by a seventh
        // of the height in whole numbers: 23 / 7 = 3.
        EXPECT_EQ(tail.box.height - tail.box.top, box.height / 7) << c.text;
        EXPECT_EQ(tail.box.left, box.left + box.width) << c.text;
    }
}

// The root and the fraction take their pens from the same settings. A root that changed the colour
// inside thin_pen for its own strokes would alter what is drawn later, so the record must still be
// black afterwards and the fraction after the root must get its own bar pen.
TEST(RootDrawing, TheSharedPenRecordKeepsItsColour) {
    Drawn formula("@sqrtcan$a#@hor_frac$b$c#");
    EXPECT_EQ(formula.context.Settings().thin_pen.colour, Rgb(0, 0, 0));
    EXPECT_EQ(formula.CallsOf("line").back().pen, formula.context.Settings().bar_pen);
}

TEST(BracketDrawing, GlyphsAreStretchedToTheTemplateEvenRoundAnEmptyRow) {
    struct Case {
        const char* text;
        const char* opening;
        const char* closing;
    } cases[] = {
        {"@br_row_round$#", "(", ")"},
        {"@br_row_square$a#", "[", "]"},
        {"@br_row_abs$a#", "|", "|"},
        {"@br_row_figur$1#", "{", "}"},
        {"@interval$0$1$1$2#", "(", "]"},
    };
    for (const auto& c : cases) {
        Drawn formula(c.text);
        auto& brackets = formula.First<CBracketTemplate>();
        const Box& box = brackets.GetBox();
        std::vector<FixedMetricSurface::Call> glyphs;
        for (const auto& call : formula.CallsOf("text")) {
            if (call.text == c.opening || call.text == c.closing) glyphs.push_back(call);
        }
        ASSERT_EQ(glyphs.size(), 2u) << c.text;
        EXPECT_EQ(glyphs[0].box.left, box.left) << c.text;
        // Whole-number division makes 10 / 3 equal 3: the closing glyph starts 7 before the right
        // edge and its cell of 10 reaches 3 past it.
        EXPECT_EQ(glyphs[1].box.left, box.left + box.width + 10 / 3 - 10) << c.text;
        for (const auto& glyph : glyphs) {
            EXPECT_EQ(glyph.font.height, box.height) << c.text;
            EXPECT_EQ(glyph.colour, formula.context.Settings().bracket_colour) << c.text;
        }
    }
}

// Kind 0 draws a percent sign on both sides and kind 7 a question mark, while kind 1 is the round
// bracket. The order in the final text is that of drawing: both brackets of the interval come
// before its semicolon.
TEST(BracketDrawing, KindsOutsideTheTableDrawTheirFallbackAndHighlightingColoursTheGlyphs) {
    FormulaContext context;
    FixedMetricSurface dc;
    CBracketTemplate unknown(0, false);
    CIntervalTemplate interval(1, 7, true);
    for (CBracketTemplate* brackets :
         {static_cast<CBracketTemplate*>(&unknown), static_cast<CBracketTemplate*>(&interval)}) {
        // These templates belong to no formula, so they get the context with the settings here,
        // before layout and drawing.
        brackets->SetContext(&context, nullptr);
        brackets->SetHighlight(true);
        brackets->LayoutWithFont(dc, 0, kAxis);
        brackets->DrawWithFont(dc);
    }
    std::string glyphs;
    for (const auto& call : dc.Calls()) {
        if (call.what != "text") continue;
        glyphs += call.text;
        EXPECT_EQ(call.colour, context.Settings().selection_colour) << call.text;
    }
    EXPECT_EQ(glyphs, "%%(?;");
}

TEST(BracketLayout, AnIntervalRunsFromTwoBeforeItsStart) {
    Drawn formula("@interval$0$1$1$23#");
    auto& interval = formula.First<CIntervalTemplate>();
    const Box& box = interval.GetBox();
    // x - 2 to x + left width + right width + 2w + 8, with w the width of ";"
    EXPECT_EQ(box.left, formula.X() - 2);
    EXPECT_EQ(box.left + box.width, formula.X() + 10 + 20 + 2 * 10 + 8);
    EXPECT_EQ(interval.RightEnd().GetBox().left, interval.LeftEnd().GetBox().left + 10 + 10);
}

TEST(AggregateDrawing, TheBraceOfASystemFortyHighHasItsMiddleTwentyBelowItsTop) {
    Drawn formula("@system$a$b#");
    auto& system = formula.First<CSystemTemplate>();
    const Box& box = system.GetBox();
    ASSERT_EQ(box.height, 40);
    // For an arc the recorded box is a real one, with top plus height as its bottom. Arcs 1 and 2
    // are the two middle pieces and meet at the point of the brace, 20 down.
    auto arcs = formula.CallsOf("arc");
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[1].box.top + arcs[1].box.height, box.top + 20);  // ends on the middle point
    EXPECT_EQ(arcs[2].box.top, box.top + 20);                          // starts on it
    // The lines sit 10 to the right of the brace.
    EXPECT_EQ(system.FirstLine()->GetBox().left, box.left + 10);
    EXPECT_EQ(system.LineAt(1)->GetBox().top, system.FirstLine()->GetBox().top + 20);
}

// Uses a plain Formula because Drawn hides the root's bar. One stroke for the bar and three for
// the bracket make four.
TEST(AggregateDrawing, AUnionDrawsASquareBracketAndTheRootItsBar) {
    Formula formula("@union$a$b#@#c");
    FixedMetricSurface dc;
    formula.root->LayoutWithFont(dc, 0, kAxis);
    formula.root->DrawWithFont(dc);
    std::vector<FixedMetricSurface::Call> lines;
    for (const auto& call : dc.Calls()) {
        if (call.what == "line") lines.push_back(call);
    }
    ASSERT_EQ(lines.size(), 4u);  // the root's bar, then the union's bracket
    EXPECT_EQ(lines[0].pen, (PenSpec{PenStyle::solid, 2, formula.root->BarColour()}));
    EXPECT_EQ(lines[0].box.height - lines[0].box.top, formula.root->GetBox().height);
    EXPECT_EQ(lines[2].box.left, lines[2].box.width);  // the bracket's upright

    Drawn without("a@#b@#c");
    EXPECT_TRUE(without.CallsOf("line").empty());
}

TEST(FunctionLayout, TheNameStandsBeforeTheBracketedArgument) {
    Drawn formula("@func$1$x#");
    auto& function = formula.First<CFuncTemplate>();
    EXPECT_EQ(function.Name(), "cos");
    EXPECT_EQ(function.Argument().GetBox().left, formula.X() + 30 + 3);
    EXPECT_EQ(function.GetBox().width, 33 + 30);  // the argument's brackets are as wide as the font
    // Code 9 gives no name, and the argument still keeps its brackets: 10 for x and 10 for each
    // bracket.
    Drawn nameless("@func$9$x#");
    EXPECT_EQ(nameless.First<CFuncTemplate>().Name(), "");
    EXPECT_EQ(nameless.First<CFuncTemplate>().Argument().GetBox().width, 30);
}

// Where a click at the point puts the cursor: the top element and the position of every template met.
struct Hit {
    CCursorPath path;
    bool taken;
    Hit(Formula& formula, int x, int y) { taken = formula.root->HitTest(path, x, y); }
    // Gives the part recorded at the outermost path entry of this element: 0 stands for the
    // element itself, 1 and up for its rows, -1 for an element that is not on the path. Entries
    // run from 1 to Depth inclusive.
    int PartOf(const CLexem& element) const {
        for (int i = 1; i <= path.Depth(); ++i) {
            if (path.At(i).element == &element) return path.At(i).part;
        }
        return -1;
    }
};

// The bar takes clicks up to 1 above or below the axis; from 2 away the click goes to the
// numerator, part 1, or the denominator, part 2.
TEST(HitTest, TheBarTakesTheFractionTheRestItsParts) {
    Drawn formula("@hor_frac$ab$cd#");
    auto& fraction = formula.First<CFracTemplate>();
    int x = fraction.GetBox().left + 5;
    int axis = fraction.Axis();
    struct Case {
        int dy;
        int part;
    } cases[] = {{0, 0}, {-1, 0}, {1, 0}, {-2, 1}, {-15, 1}, {2, 2}, {15, 2}};
    for (const auto& c : cases) {
        Hit hit(formula, x, axis + c.dy);
        ASSERT_TRUE(hit.taken) << c.dy;
        EXPECT_EQ(hit.PartOf(fraction), c.part) << c.dy;
        if (c.part == 0) {
            EXPECT_EQ(hit.path.TopElement(), &fraction) << c.dy;
        }
    }
    Hit numerator(formula, x, axis - 2);
    EXPECT_EQ(numerator.path.TopElement()->GetLexemText(), "a");
}

TEST(HitTest, ABracketGlyphTakesTheTemplateTheContentItsElement) {
    Drawn formula("@br_row_round$ab#");
    auto& brackets = formula.First<CBracketTemplate>();
    Hit glyph(formula, brackets.GetBox().left + 2, kAxis);
    EXPECT_EQ(glyph.path.TopElement(), &brackets);
    EXPECT_EQ(glyph.PartOf(brackets), 0);
    Hit inside(formula, brackets.GetBox().left + 25, kAxis);
    EXPECT_EQ(inside.PartOf(brackets), 1);
    EXPECT_EQ(inside.path.TopElement()->GetLexemText(), "b");
}

// Parts are numbered by the template and not from left to right: the upper index is 1, the lower 2
// and the base 3, and a mixed number has its integer part as 3, after numerator and denominator.
TEST(HitTest, PartsOfIndexesRootsAndLines) {
    Drawn formula("@index_updn$x$2$3#@sqrroot$y#@#z");
    auto& index = formula.First<CIndexTemplate>();
    Hit upper(formula, index.UpperIndex()->GetBox().left + 1, index.UpperIndex()->GetBox().top + 1);
    EXPECT_EQ(upper.PartOf(index), 1);
    // Taken 16 down because the two indexes can overlap: by the rules tested above, the upper one
    // ends 11 below the base's top and the lower one starts 10 below it.
    Hit lower(formula, index.LowerIndex()->GetBox().left + 1, index.LowerIndex()->GetBox().top + 16);
    EXPECT_EQ(lower.PartOf(index), 2);
    Hit base(formula, index.Base().GetBox().left + 1, kAxis);
    EXPECT_EQ(base.PartOf(index), 3);
    auto& root = dynamic_cast<CRootTemplate&>(*formula.At(1));
    Hit sign(formula, root.GetBox().left + 3, root.GetBox().top + 5);
    EXPECT_EQ(sign.path.TopElement(), &root);
    Hit radicand(formula, root.Radicand().GetBox().left + 3, kAxis);
    EXPECT_EQ(radicand.PartOf(root), 1);
    // A click in the second line lands there; outside the formula nothing is hit.
    Drawn mixed("@mixed_frac$1$2$3#");
    auto& number = mixed.First<CMixedFracTemplate>();
    Hit integer(mixed, number.IntegerPart()->GetBox().left + 1, number.Axis());
    EXPECT_EQ(integer.PartOf(number), 3);
    Hit denominator(mixed, number.Denominator().GetBox().left + 1, number.Axis() + 5);
    EXPECT_EQ(denominator.PartOf(number), 2);
    const Box& second = formula.root->LineAt(1)->GetBox();
    Hit line(formula, second.left + 12, second.top + 5);
    EXPECT_EQ(line.PartOf(*formula.root), 2);
    EXPECT_EQ(line.path.TopElement()->GetLexemText(), "z");
    EXPECT_FALSE(Hit(formula, -50, kAxis).taken);
}

TEST(HitTest, APointInALineButOnNoElementEntersTheLineOnce) {
    Drawn formula("@system$a@hor_frac$b$c#$d#");
    auto& system = formula.First<CSystemTemplate>();
    CLineRow& first = *system.FirstLine();
    const Box& a = (*std::next(first.Begin()))->GetBox();
    Hit hit(formula, a.left + 1, first.GetBox().top + 2);  // above the "a", inside the taller line
    ASSERT_TRUE(hit.taken);
    EXPECT_EQ(hit.PartOf(system), 1);
    EXPECT_EQ(hit.path.TopElement(), first.Elements().back());  // the line's end
    // Counts the entries for the system, since a line searched for an element and then entered as
    // a whole must not be recorded twice.
    int entries_of_system = 0;
    for (int i = 1; i <= hit.path.Depth(); ++i) entries_of_system += hit.path.At(i).element == &system;
    EXPECT_EQ(entries_of_system, 1);
}

// What stands between semicolons must be one number, with an optional minus; simple and mixed
// fractions count as numbers. A missing item, a lone minus, a letter or two numbers side by side
// give 1.
TEST(RangePass, AListOfNumbersSeparatedBySemicolons) {
    struct Case {
        const char* text;
        int status;
    } cases[] = {
        {"@br_row_figur$1;2;3#", 0},
        {"@br_row_figur$-1;2#", 0},
        {"@br_row_figur$1;@simple_frac$1$2#;-@mixed_frac$1$2$3##", 0},
        {"@br_row_figur$1;;2#", 1},
        {"@br_row_figur$1;2;#", 1},
        {"@br_row_figur$#", 1},
        {"@br_row_figur$1;x#", 1},
        {"@br_row_figur$-#", 1},
        {"@br_row_figur$1 2#", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Formula(c.text).Prepare(), c.status) << c.text;
}

}  // namespace
}  // namespace formulapad
