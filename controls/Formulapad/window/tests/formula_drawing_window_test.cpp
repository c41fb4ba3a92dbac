// Formulas read from lexeme text, laid out and drawn on a window through the wx drawing surface: the
// screenshot must show ink inside every element's box, in the element's colour, and nothing outside.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "editor_core.h"
#include "formula_panel.h"
#include "window_testing.h"

namespace formulapad {
namespace {

using framework::testing::count_near;

const wxColour kOperator(150, 0, 0);
const wxColour kConstant(0, 0, 150);
const wxColour kInk(0, 0, 0);
// The operator and constant colours lie 150 apart in red and in blue, more than twice this
// tolerance, so a pixel near one is not counted for the other.
constexpr int kTolerance = 60;

// Pixels of the area that are not white.
int NotWhite(const wxImage& image, const wxRect& area) {
    // Clipping to the picture keeps the subtraction right for areas that reach past its edge;
    // pixels within 40 of white count as white, so faint smoothing is not ink.
    wxRect inside = area.Intersect(wxRect(image.GetSize()));
    return inside.width * inside.height - count_near(image, inside, *wxWHITE, 40);
}

std::vector<CLexem*> LineElements(CFormulaEditorCore& core) {
    // The line must hold at least its placeholder, since std::next steps over the first element
    // unconditionally.
    const auto& elements = core.Root().FirstLine()->Elements();
    return {std::next(elements.begin()), elements.end()};  // after the line's placeholder
}

class FormulaDrawing : public ::testing::Test {
  protected:
    void TearDown() override {
        if (frame_) frame_->Destroy();
        // Destroy only schedules a top-level window for deletion; running the event loop lets it
        // go while core_, which the panel refers to, still exists.
        framework::testing::pump_for(std::chrono::milliseconds(20));
    }

    // Shows the formula in the mode and answers the window's picture, saved under the name.
    wxImage Show(const std::string& text, EditorMode mode, const std::string& name) {
        // Each call replaces the core and overwrites frame_, so a test that shows several formulas
        // must destroy the previous frame first.
        core_ = std::make_unique<CFormulaEditorCore>();
        mode == EditorMode::editor ? core_->UseEditor() : core_->UseViewer();
        EXPECT_TRUE(core_->SetLexemText(text)) << text;
        core_->SetOrigin(10, 10);
        frame_ = new wxFrame(nullptr, wxID_ANY, "formula", wxPoint(0, 0), wxSize(400, 160));
        panel_ = new FormulaPanel(frame_, *core_);
        frame_->Show();
        // The picture is taken only after the first paint, otherwise it could catch a window
        // without its formula.
        EXPECT_TRUE(framework::testing::pump_until([&] { return panel_->Paints() > 0; })) << text;
        wxImage shot = framework::testing::window_shot(panel_);
        framework::testing::save_png(shot, SCREENSHOT_FOLDER, name);
        return shot;
    }

    std::unique_ptr<CFormulaEditorCore> core_;
    // Not owned here: wx deletes the frame after Destroy and the panel with it. Null tells
    // TearDown that nothing is left to destroy.
    wxFrame* frame_ = nullptr;
    FormulaPanel* panel_ = nullptr;
};

TEST_F(FormulaDrawing, FractionBarsInTheOperatorColourAndDigitsInTheConstantColour) {
    wxImage shot = Show("@hor_frac$1$2#+@hor_frac$1$3#", EditorMode::viewer, "fractions");
    ASSERT_TRUE(shot.IsOk());
    auto elements = LineElements(*core_);
    ASSERT_EQ(elements.size(), 3u);
    for (CLexem* element : {elements[0], elements[2]}) {
        auto* fraction = static_cast<CFracTemplate*>(element);
        const Box& box = fraction->GetBox();
        // Five rows around the axis allow for the bar's thickness and rounding: an axis at 40
        // gives rows 38 to 42. The count must reach the box's width, the equivalent of one full
        // row.
        wxRect bar(box.left, fraction->Axis() - 2, box.width, 5);
        EXPECT_GE(count_near(shot, bar, kOperator, kTolerance), box.width) << "bar at " << box.left;
        // The casts give both parts one pointer type, which the braced list needs.
        for (CRow* part :
             {static_cast<CRow*>(&fraction->Numerator()), static_cast<CRow*>(&fraction->Denominator())})
            EXPECT_GE(count_near(shot, ToWxRect(part->GetBox()), kConstant, kTolerance), 4)
                << "digit at " << box.left;
    }
    EXPECT_GE(count_near(shot, ToWxRect(elements[1]->GetBox()), kOperator, kTolerance), 4) << "plus sign";
}

TEST_F(FormulaDrawing, EveryElementInksItsBoxAndNothingLeavesTheFormula) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"letters", "x+y=1"},
        {"root", "@sqrroot$x+1#"},
        {"brackets", "@br_row_round$@hor_frac$a$b##"},
        {"power", "@index_up$x$2#-@index_dn$a$1#"},
        {"system", "@system$x=1$y=2#"},
        {"signs", "@spec$<=#@spec$blng#@spec_atom$inf#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        wxImage shot = Show(c.text, EditorMode::viewer, std::string("formula-") + c.name);
        ASSERT_TRUE(shot.IsOk());
        for (CLexem* element : LineElements(*core_)) {
            EXPECT_GT(NotWhite(shot, ToWxRect(element->GetBox())), 2)
                << "element at " << element->GetBox().left;
        }
        // One pixel of slack around the formula's box tolerates smoothed edges.
        wxRect formula = ToWxRect(core_->Root().GetBox()).Inflate(1);
        // Ink in the whole picture less ink in the formula's area leaves the ink that strayed
        // outside, which must be none.
        int outside = NotWhite(shot, wxRect(shot.GetSize())) - NotWhite(shot, formula);
        EXPECT_EQ(outside, 0);
        if (frame_) frame_->Destroy();
        // Cleared so that TearDown does not destroy the same frame again after the last case.
        frame_ = nullptr;
    }
}

TEST_F(FormulaDrawing, AnEmptyEditorShowsItsDottedPlaceholderAndAViewerDoesNot) {
    for (EditorMode mode : {EditorMode::editor, EditorMode::viewer}) {
        bool editor = mode == EditorMode::editor;
        wxImage shot = Show("", mode, editor ? "empty-editor" : "empty-viewer");
        ASSERT_TRUE(shot.IsOk());
        // Taken straight from the line, because LineElements skips this element.
        wxRect placeholder = ToWxRect(core_->Root().FirstLine()->Elements().front()->GetBox());
        // A tiny box would make the limits below meaningless.
        ASSERT_GT(placeholder.width, 4);
        int dots = count_near(shot, placeholder, kInk, kTolerance);
        if (editor) {
            // A dotted outline: some of its pixels inked, not all of them.
            EXPECT_GT(dots, placeholder.width / 2);
            // The upper limit is the box's perimeter: a box of 10 by 20 must show more than 5 and
            // fewer than 60 dark pixels, so neither a missing outline nor a solid one passes.
            EXPECT_LT(dots, 2 * (placeholder.width + placeholder.height));
        } else {
            EXPECT_EQ(dots, 0);
        }
        frame_->Destroy();
        frame_ = nullptr;
    }
}

}  // namespace
}  // namespace formulapad
