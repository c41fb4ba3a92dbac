// The splitter on the virtual display: panes in their slots, the minimum kept when the window shrinks, a bar
// dragged with the mouse, and the bars painted.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "pane_splitter.h"
#include "window_testing.h"

namespace framework {
namespace {

using testing::pump_until;

// Runs layouts and drags through live windows; the tests compute expected positions from the
// client height actually granted, not from the 305 requested.
class PaneSplitterWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxPoint(0, 0), wxSize(400, 300));
        splitter = new CPaneSplitter(2, 2, 30, 5);
        ASSERT_TRUE(splitter->Create(frame, CPaneSplitter::kFirstPaneId));
        ASSERT_TRUE(splitter->CreatePane(0, [](wxWindow* parent, wxWindowID id, const wxRect& slot) {
            auto* pane = new wxPanel(parent, id, slot.GetPosition(), slot.GetSize());
            pane->SetBackgroundColour(*wxWHITE);
            return pane;
        }));
        // Enters through SetPane where the first pane came from a factory, so both ways in are
        // exercised; the colours tell the panes apart in the painting test.
        auto* answer = new wxPanel(splitter, wxID_ANY);
        answer->SetBackgroundColour(*wxBLUE);
        splitter->SetPane(1, answer);
        frame->Show();
        ASSERT_TRUE(pump_until([&] { return frame->IsShownOnScreen(); }));
        frame->SetClientSize(400, 305);
        ASSERT_TRUE(pump_until([&] { return splitter->GetClientSize().y > 250; }));
        splitter->SetPaneSizes({1, 1});
    }
    void TearDown() override {
        // A top-level window is deleted later, from the event loop, so pumping goes on until it is
        // gone and cannot reach into the next test.
        frame->Destroy();
        pump_until([] { return wxTopLevelWindows.empty(); });
    }
    // Calls the handler directly, so the result can be checked without pumping; x does not matter,
    // since stacked panes are measured along y.
    void mouse(wxEventType type, int y) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(50, y));
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(splitter);
        splitter->GetEventHandler()->ProcessEvent(event);
    }
    int client_height() const { return splitter->GetClientSize().y; }

    wxFrame* frame = nullptr;
    CPaneSplitter* splitter = nullptr;
};

TEST_F(PaneSplitterWindowTest, PanesFillTheirSlotsAcrossTheWholeWidth) {
    const int width = splitter->GetClientSize().x;
    const int half = (client_height() - 5) / 2;
    EXPECT_EQ(splitter->GetPane(0)->GetId(), CPaneSplitter::kFirstPaneId);
    EXPECT_EQ(splitter->GetPane(0)->GetRect(), wxRect(0, 0, width, half));
    EXPECT_EQ(splitter->GetPane(1)->GetRect(), splitter->GetPaneRect(1));
    EXPECT_EQ(splitter->GetPaneRect(1).GetBottom() + 1, client_height());
}

TEST_F(PaneSplitterWindowTest, ShrinkingKeepsThePaneAtTheMinimum) {
    // At a height of 150, 145 pixels remain after the bar and a share of 1 in 21 is about 6, so
    // the second pane is held at 30 and the first gets 115.
    splitter->SetPaneSizes({20, 1});
    frame->SetClientSize(400, 150);
    ASSERT_TRUE(pump_until([&] { return client_height() < 160; }));
    EXPECT_EQ(splitter->GetPane(1)->GetSize().y, 30);
    EXPECT_EQ(splitter->GetPane(0)->GetSize().y, client_height() - 35);
}

TEST_F(PaneSplitterWindowTest, DraggingABarMovesItWithinTheMinimum) {
    // If pane 1 starts at 155, the bar covers 150 to 154 and the press lands 3 pixels into it. The
    // tracker keeps that distance from the pointer: 100 gives 97, while 3 would give 0 and is held
    // at 30.
    const int bar = splitter->GetPaneRect(1).y - 2;
    mouse(wxEVT_LEFT_DOWN, bar);
    ASSERT_NE(splitter->Tracker(), nullptr);
    mouse(wxEVT_MOTION, 3);
    EXPECT_EQ(splitter->Tracker()->GetRect().y, 30);
    mouse(wxEVT_MOTION, 100);
    EXPECT_EQ(splitter->Tracker()->GetRect().y, 100 - 3);
    mouse(wxEVT_LEFT_UP, 100);
    EXPECT_EQ(splitter->Tracker(), nullptr);
    EXPECT_EQ(splitter->GetPane(0)->GetSize().y, 100 - 3);
    EXPECT_EQ(splitter->GetPane(1)->GetRect().y, 100 + 2);
    EXPECT_EQ(splitter->GetPaneRect(1).GetBottom() + 1, client_height());
}

TEST_F(PaneSplitterWindowTest, BarIsPaintedInTheButtonFace) {
    frame->Refresh();
    // y + 2 is the bar's last row, just above pane 1; 20 pixels either way falls inside the white
    // and the blue pane.
    const int y = splitter->GetPaneRect(1).y - 3;
    wxImage shot = testing::window_shot(splitter, [&](const wxImage& image) {
        return testing::near(testing::pixel(image, 200, y + 2),
                             wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    });
    EXPECT_TRUE(
        testing::near(testing::pixel(shot, 200, y + 2), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    EXPECT_TRUE(testing::near(testing::pixel(shot, 200, y - 20), *wxWHITE));
    EXPECT_TRUE(testing::near(testing::pixel(shot, 200, y + 20), *wxBLUE));
}

}  // namespace
}  // namespace framework
