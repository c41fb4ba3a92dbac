// Icon buttons in a frame, lit and clicked by the real pointer of the display, and the buffered drawing
// they paint through.
#include <gtest/gtest.h>
#include <wx/dcps.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "buffered_dc.h"
#include "icon_button.h"
#include "window_testing.h"

namespace formulapad {
namespace {

using framework::testing::near;
using framework::testing::pixel;

// A single solid colour makes one pixel enough to tell which icon was painted.
wxBitmap Square(const wxColour& colour) {
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// Three buttons side by side; the last one has no "out" icon.
class IconButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(40, 40), wxSize(200, 80));
        auto* panel = new wxPanel(frame_);
        for (int i = 0; i < 3; ++i) {
            // The ids are 100 to 102 and the buttons start at x = 10, 40 and 70. At 24 pixels wide
            // they leave gaps of 6, so the pointer can rest on one button at a time.
            buttons_[i] = new CIconButton(panel, 100 + i, wxPoint(10 + 30 * i, 10), wxSize(24, 24));
            buttons_[i]->SetIcons(Square(*wxRED), i < 2 ? Square(*wxBLUE) : wxNullBitmap);
        }
        // Button events are command events and travel up to the parent, so one handler on the
        // panel hears all three.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { clicked_.push_back(event.GetId()); });
        frame_->Show();
        framework::testing::pump_until([this] { return buttons_[2]->IsShownOnScreen(); });
        framework::testing::pump_for(std::chrono::milliseconds(50));
    }
    void TearDown() override {
        frame_->Destroy();
        framework::testing::pump_for(std::chrono::milliseconds(20));
    }
    wxPoint Centre(int i) const { return buttons_[i]->GetScreenRect().GetPosition() + wxPoint(12, 12); }
    // Adds the three flags as 0 or 1, which shows a second lit button that a check of one button
    // would miss.
    int LitCount() const { return buttons_[0]->Lit() + buttons_[1]->Lit() + buttons_[2]->Lit(); }
    // Moves the pointer and waits until the buttons show the expected one lit (-1: none); a loaded machine
    // delivers the pointer's events late.
    void MoveTo(wxPoint at, int lit) {
        simulator_.MouseMove(at);
        // The result of the wait is dropped. If the state does not come about in time, the checks
        // after the call fail and name the button.
        framework::testing::pump_until([&] {
            for (int i = 0; i < 3; ++i) {
                if (buttons_[i]->Lit() != (i == lit)) return false;
            }
            return true;
        });
    }
    // The colour at the centre of a button's icon as the display shows it.
    wxColour IconColour(int i) {
        // Without a usable picture the colour is black, which matches neither icon, so the
        // comparison fails instead of reading a pixel from an invalid image.
        wxImage shot = framework::testing::window_shot(buttons_[i]);
        return shot.IsOk() ? pixel(shot, 12, 12) : *wxBLACK;
    }

    wxFrame* frame_ = nullptr;
    // The panel owns the buttons and deletes them with the frame; these pointers are for looking
    // at them.
    CIconButton* buttons_[3] = {};
    std::vector<int> clicked_;
    wxUIActionSimulator simulator_;
};

TEST_F(IconButtons, TheMouseLightsOneButtonAtATimeAndLeavingTurnsItDark) {
    for (int i = 0; i < 3; ++i) {
        MoveTo(Centre(i), i);
        EXPECT_TRUE(buttons_[i]->Lit()) << i;
        EXPECT_EQ(LitCount(), 1) << i;
        EXPECT_TRUE(near(IconColour(i), *wxRED)) << "the in icon while lit, button " << i;
        // The pointer went straight from the previous button to this one, so the previous one must
        // have gone back to its blue icon.
        if (i > 0) {
            EXPECT_TRUE(near(IconColour(i - 1), *wxBLUE)) << "the out icon once left, button " << i - 1;
        }
    }
    framework::testing::save_png(framework::testing::window_shot(frame_), SCREENSHOT_FOLDER, "icon-buttons");
    // A point 30 pixels past the frame's corner is over none of the buttons, which the -1 stands
    // for.
    MoveTo(frame_->GetScreenRect().GetBottomRight() + wxPoint(30, 30), -1);
    EXPECT_EQ(LitCount(), 0);
    EXPECT_TRUE(near(IconColour(0), *wxBLUE));
    EXPECT_TRUE(near(IconColour(2), *wxRED)) << "without an out icon the in icon shows dark too";
}

TEST_F(IconButtons, AClickReportsTheButtonsId) {
    // Waiting until the button is lit makes sure the click lands on it. The list must then hold
    // 101 exactly once, 100 plus the index 1.
    MoveTo(Centre(1), 1);
    simulator_.MouseClick();
    EXPECT_TRUE(framework::testing::pump_until([&] { return !clicked_.empty(); }));
    EXPECT_EQ(clicked_, std::vector<int>{101});
    EXPECT_FALSE(buttons_[1]->Pressed());
}

TEST(IconButton, ATransparentButtonShowsItsParentsBackground) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "transparent", wxPoint(40, 140), wxSize(120, 60));
    auto* panel = new wxPanel(frame);
    const wxColour green(0, 160, 0);
    panel->SetBackgroundColour(green);
    auto* transparent = new CIconButton(panel, 1, wxPoint(10, 10), wxSize(24, 24));
    // The styles are set before the frame is shown, so the first paint already uses them. Neither
    // button has an icon, so the pixel in the middle is pure background.
    transparent->Style().transparent = true;
    auto* filled = new CIconButton(panel, 2, wxPoint(50, 10), wxSize(24, 24));
    filled->Style().background_out = Rgb(200, 0, 200);
    frame->Show();
    framework::testing::pump_until([&] { return filled->IsShownOnScreen(); });
    auto centre = [](wxWindow* button) { return pixel(framework::testing::window_shot(button), 12, 12); };
    EXPECT_TRUE(near(centre(transparent), green));
    EXPECT_TRUE(near(centre(filled), wxColour(200, 0, 200)));
    frame->Destroy();
    framework::testing::pump_for(std::chrono::milliseconds(20));
}

TEST(BufferedDC, DrawsInMemoryAndShowsTheClipBoxInOneStep) {
    wxBitmap target_bitmap(40, 30);
    wxMemoryDC target(target_bitmap);
    target.SetBackground(*wxWHITE_BRUSH);
    target.Clear();
    // The clip box covers x from 10 to 29 and y from 5 to 24, a part of the 40 by 30 bitmap.
    target.SetClippingRegion(10, 5, 20, 20);
    {
        // The inner block ends the buffer's life before the bitmap is read, because the drawing
        // reaches the target when the buffer is destroyed.
        CBufferedDC buffered(target);
        EXPECT_TRUE(buffered.Buffered());
        buffered.Dc().SetBrush(*wxRED_BRUSH);
        buffered.Dc().SetPen(*wxTRANSPARENT_PEN);
        // The rectangle fills the whole bitmap on purpose; what stays white afterwards was held
        // back by the clip box.
        buffered.Dc().DrawRectangle(0, 0, 40, 30);
    }
    // The bitmap has to be released from the memory DC before it is converted.
    target.SelectObject(wxNullBitmap);
    wxImage image = target_bitmap.ConvertToImage();
    EXPECT_TRUE(near(pixel(image, 20, 15), *wxRED));
    // The first pixel inside the clip box. It would stay white if the buffer were copied back with
    // a wrong offset.
    EXPECT_TRUE(near(pixel(image, 10, 5), *wxRED));
    EXPECT_TRUE(near(pixel(image, 2, 2), *wxWHITE)) << "outside the clip box";
    EXPECT_TRUE(near(pixel(image, 35, 27), *wxWHITE)) << "outside the clip box";
}

TEST(BufferedDC, APrintingTargetIsDrawnOnDirectly) {
    wxPrintData print;
    std::string file = std::string(SCREENSHOT_FOLDER) + "/buffered.ps";
    print.SetFilename(wxString::FromUTF8(file));
    // Prints to a file, so no printer is needed.
    print.SetPrintMode(wxPRINT_MODE_FILE);
    wxPostScriptDC printer(print);
    ASSERT_TRUE(printer.IsOk());
    printer.StartDoc("buffered");
    printer.StartPage();
    {
        CBufferedDC buffered(printer);
        // For a printing target Dc() must be the very object passed in, so that the drawing goes
        // to the printer as commands and not as a bitmap.
        EXPECT_FALSE(buffered.Buffered());
        EXPECT_EQ(&buffered.Dc(), &printer);
    }
    // The page and the document are closed after the buffered object is gone, and the output file
    // is removed since its content is not examined.
    printer.EndPage();
    printer.EndDoc();
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace formulapad
