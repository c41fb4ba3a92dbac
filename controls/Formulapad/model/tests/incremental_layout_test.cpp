// Layout after an edit: only the changed rows and their containers are laid out again, and the result is
// exactly that of laying out the whole formula.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "core_actions.h"
#include "core_fixture.h"
#include "lex_text_generator.h"

namespace formulapad {
namespace {

// Every element's kind, box and axis, depth first.
void WriteGeometry(const CLexem& element, int depth, std::ostringstream& out) {
    const Box& box = element.GetBox();
    out << std::string(size_t(depth) * 2, ' ') << element.Kind() << '/' << element.Subkind() << " ("
        << box.left << ',' << box.top << ' ' << box.width << 'x' << box.height << ") axis " << element.Axis()
        << '\n';
    if (auto* row = dynamic_cast<const CRow*>(&element)) {
        for (const CLexem* inner : row->Elements()) WriteGeometry(*inner, depth + 1, out);
    } else if (auto* with_parts = dynamic_cast<const CTemplate*>(&element)) {
        for (const CRow* part : with_parts->Parts()) WriteGeometry(*part, depth + 1, out);
    }
}

std::string Geometry(const CFormulaEditorCore& core) {
    std::ostringstream out;
    WriteGeometry(core.Root(), 0, out);
    return out.str();
}

// Counts the texts measured through it.
class CountingSurface : public FixedMetricSurface {
  public:
    Extent TextExtent(std::string_view text) const override {
        ++measured[std::string(text)];
        return FixedMetricSurface::TextExtent(text);
    }
    mutable std::map<std::string, int> measured;
};

TEST(IncrementalLayout, RandomEditsLayOutAsTheWholeFormulaDoes) {
    TextGenerator generator(20261218);
    std::mt19937 random(44);
    const std::string actions = "ab12+-=;( LRUDHNBEKfrilbsumgZZYST";
    for (int i = 0; i < 120; ++i) {
        std::string text = generator.Row(0);
        // The same edits on two cores: one lays out what changed, the other the whole formula every time.
        EditedCore incremental;
        EditedCore whole;
        if (!incremental.core.SetLexemText(text) || !whole.core.SetLexemText(text)) continue;
        std::string done;
        for (int step = 0; step < 40; ++step) {
            char action = actions[std::uniform_int_distribution<size_t>(0, actions.size() - 1)(random)];
            done += action;
            ApplyCoreAction(incremental.core, action);
            ApplyCoreAction(whole.core, action);
            incremental.core.Layout(incremental.dc);
            whole.core.InvalidateLayout();
            whole.core.Layout(whole.dc);
            ASSERT_EQ(incremental.Text(), whole.Text())
                << "formula \"" << text << "\", actions \"" << done << '"';
            ASSERT_EQ(Geometry(incremental.core), Geometry(whole.core))
                << "formula \"" << text << "\", actions \"" << done << "\" giving \"" << whole.Text() << '"';
        }
    }
}

struct MeasuredEdit {
    const char* name;
    const char* typed_before;  // the formula, typed; '\n' starts a new line, '/' a fraction, 'r' a root
    char typed;                // then typed at the cursor
    const char* untouched;     // characters of the rows the edit leaves alone
};

// An edit measures the row it changes and nothing in the other rows: the other lines, the other part of a
// fraction, the row round a root.
TEST(IncrementalLayout, AnEditLeavesTheOtherRowsUnmeasured) {
    const MeasuredEdit cases[] = {
        {"second line", "ab\ncd", 'x', "ab"},
        {"denominator", "ab\nc/d", 'x', "abc"},
        {"inside a root", "a\nbr", 'x', "ab"},
    };
    for (const MeasuredEdit& edit : cases) {
        EditedCore edited;
        CountingSurface dc;
        for (const char* c = edit.typed_before; *c != 0; ++c) {
            if (*c == '\n') {
                edited.core.NewLine();
            } else if (*c == '/') {
                edited.core.InsertFrac();
            } else if (*c == 'r') {
                edited.core.InsertRoot();
            } else {
                edited.core.InsertChar(*c);
            }
        }
        edited.core.Layout(dc);
        dc.measured.clear();
        ASSERT_TRUE(edited.core.InsertChar(edit.typed)) << edit.name;
        edited.core.Layout(dc);
        EXPECT_EQ(dc.measured[std::string(1, edit.typed)], 1) << edit.name << ": " << edited.Text();
        for (const char* c = edit.untouched; *c != 0; ++c)
            EXPECT_EQ(dc.measured[std::string(1, *c)], 0)
                << edit.name << ": '" << *c << "' in " << edited.Text();

        // Other settings lay the whole formula out again.
        dc.measured.clear();
        edited.core.Context().Settings().formula_font.height += 2;
        edited.core.Layout(dc);
        EXPECT_EQ(dc.measured["a"], 1) << edit.name;
    }
}

}  // namespace
}  // namespace formulapad
