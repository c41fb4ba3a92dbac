// The control's window paints formulas of every kind pixel for pixel as the pictures kept beside this test,
// whether it paints the whole window at once or strip by strip, and whether the formula fits the window or
// runs past both of its edges.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>

#include "test_window_owner.h"
#include "window_testing.h"

namespace formulapad {
namespace {

using framework::testing::pump_for;
using framework::testing::pump_until;

constexpr int kWidth = 640;
constexpr int kHeight = 120;

struct Case {
    const char* name;  // of the picture
    std::string text;
    int origin_x;
};

// 40 groups of a letter, a sign, a fraction and a number: about three times as wide as the window.
std::string LongFormula() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "a+@hor_frac$x$2#*" + std::to_string(i + 10);
    return text;
}

const Case kCases[] = {
    {"fractions", "@hor_frac$1$2#+@diag_frac$a$b#-@mixed_frac$2$1$3#+@simple_frac$3$4#", 10},
    {"roots", "@sqrroot$x+1#*@sqrroot$@hor_frac$a$b##", 10},
    {"indexes", "@index_up$x$2#-@index_dn$a$1#+@index_up$@br_row_round$x+1#$@hor_frac$1$2##", 10},
    {"brackets", "@br_row_round$@hor_frac$a$b##*@br_row_abs$x#+@br_row_figur$1;2#+@br_row_square$c#", 10},
    {"system", "@system$x+y=1$@hor_frac$x$2#-y=2#", 10},
    {"functions", "@func$1$x#+@func$0$2x#+@spec$<=#@spec_atom$inf#", 10},
    {"long-cut-on-the-right", LongFormula(), 10},
    {"long-cut-on-both-sides", LongFormula(), -700},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Pixels that differ in any channel by more than the tolerance.
int Differences(const wxImage& shot, const wxImage& reference, int tolerance = 0) {
    if (!shot.IsOk() || !reference.IsOk() || shot.GetSize() != reference.GetSize()) {
        return shot.GetWidth() * shot.GetHeight() + 1;
    }
    const unsigned char* a = shot.GetData();
    const unsigned char* b = reference.GetData();
    int differences = 0;
    for (int i = 0; i < 3 * shot.GetWidth() * shot.GetHeight(); i += 3) {
        for (int channel = i; channel < i + 3; ++channel) {
            if (std::abs(a[channel] - b[channel]) > tolerance) {
                ++differences;
                break;
            }
        }
    }
    return differences;
}

class FormulaPixels : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // The window fills the frame, its only child.
        frame_ = new wxFrame(nullptr, wxID_ANY, "pixels", wxPoint(0, 0), wxSize(kWidth, kHeight));
        owner_.core.UseViewer();
        owner_.window =
            new FormulapadWindow(frame_, owner_, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
        frame_->Show();
        ASSERT_TRUE(pump_until([&] { return owner_.window->IsShownOnScreen(); }));
        pump_for(std::chrono::milliseconds(50));
        // A missing picture fails the test below, not in a message box.
        wxLogNull quiet;
        reference_.LoadFile(
            wxString::FromUTF8(std::string(REFERENCE_FOLDER) + "/" + GetParam().name + ".png"),
            wxBITMAP_TYPE_PNG);
    }
    void TearDown() override {
        frame_->Destroy();
        pump_for(std::chrono::milliseconds(20));
    }

    void ShowFormula() {
        ASSERT_TRUE(owner_.core.SetLexemText(GetParam().text)) << GetParam().text;
        owner_.core.SetOrigin(GetParam().origin_x, 10);
    }
    // The window's picture once it matches the reference, or the last one after a while; saved in the build
    // tree under the case's name and the suffix.
    wxImage Shot(const std::string& suffix, int tolerance) {
        wxImage shot = framework::testing::window_shot(
            owner_.window,
            [&](const wxImage& image) { return Differences(image, reference_, tolerance) == 0; },
            std::chrono::seconds(2));
        framework::testing::save_png(shot, SCREENSHOT_FOLDER, GetParam().name + suffix);
        return shot;
    }

    TestWindowOwner owner_;
    wxFrame* frame_ = nullptr;
    wxImage reference_;
};

TEST_P(FormulaPixels, TheWholeWindowPaintedAtOnce) {
    ShowFormula();
    owner_.window->RepaintNow();
    wxImage shot = Shot("", 0);
    ASSERT_TRUE(reference_.IsOk()) << "no reference picture for " << GetParam().name;
    EXPECT_EQ(Differences(shot, reference_), 0);
}

// Each strip is painted alone, so every element that meets it must be drawn in it, in its place.
TEST_P(FormulaPixels, TheWindowPaintedStripByStrip) {
    owner_.window->RepaintNow();
    ShowFormula();
    constexpr int kStrip = 70;  // not a divisor of the width: the last strip is narrower
    wxSize size = owner_.window->GetClientSize();
    for (int x = 0; x < size.x; x += kStrip) {
        owner_.window->RefreshRect(wxRect(x, 0, kStrip, size.y), false);
        owner_.window->Update();
    }
    // A glyph cut by a strip's edge is smoothed there a shade apart; a missing or misplaced element differs
    // by far more.
    constexpr int kEdgeShade = 4;
    wxImage shot = Shot("-strips", kEdgeShade);
    ASSERT_TRUE(reference_.IsOk()) << "no reference picture for " << GetParam().name;
    EXPECT_EQ(Differences(shot, reference_, kEdgeShade), 0);
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaPixels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace formulapad
