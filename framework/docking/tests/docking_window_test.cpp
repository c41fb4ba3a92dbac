// A frame with a pane docked at the left and one at the bottom, on the virtual display: sizes, the drawn
// gripper, resizing by the inner edge, and the close button.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "cool_dialog_bar.h"
#include "gripper.h"
#include "window_testing.h"

namespace framework {
namespace {

using testing::pump_until;

class DockFrame : public wxFrame {
  public:
    DockFrame() : wxFrame(nullptr, wxID_ANY, "docking", wxPoint(0, 0), wxSize(800, 600)), manager(this) {
        auto* centre = new wxPanel(this);
        centre->SetBackgroundColour(*wxWHITE);
        manager.AddPane(centre, wxAuiPaneInfo().CenterPane());
        left_child = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(200, 120));
        left_child->SetBackgroundColour(wxColour(255, 0, 0));
        left->Create(manager, left_child, "left", 101, DockSide::left);
        bottom->Create(manager, nullptr, "bottom", 102, DockSide::bottom);
        bottom->child()->SetBackgroundColour(wxColour(0, 0, 255));
        manager.Update();
    }
    ~DockFrame() override { manager.UnInit(); }

    CoolDockManager manager;
    wxPanel* left_child;
    CCoolDialogBar* left = new CCoolDialogBar;
    CCoolDialogBar* bottom = new CCoolDialogBar;
};

// ProcessEvent runs the handlers before it returns, so direct effects can be checked at once. The
// left button counts as held for a press or a motion, which makes the motion a drag, and as up for
// the release.
void send_mouse(wxEvtHandler* target, wxEventType type, wxPoint at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = type != wxEVT_LEFT_UP;
    target->ProcessEvent(event);
}

class DockingWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new DockFrame;
        frame->Show();
        // A width above 0 shows that the layout has run; if the wait fails, the assertion keeps
        // the test body from running.
        ASSERT_TRUE(pump_until([&] { return frame->IsShownOnScreen() && frame->left->GetSize().x > 0; }));
    }
    void TearDown() override {
        // Destroy only queues a top-level window for deletion, so events are pumped until the
        // frame is gone and cannot reach into the next test.
        frame->Destroy();
        pump_until([] { return wxTopLevelWindows.empty(); });
    }

    DockFrame* frame = nullptr;
};

TEST_F(DockingWindowTest, PanesTakeTheirChildsSizeAndDrawTheirGrippers) {
    EXPECT_EQ(frame->left->side(), DockSide::left);
    EXPECT_EQ(frame->bottom->side(), DockSide::bottom);
    // 200 for the child plus 9 for the bar; the bottom pane's height follows the same sum, 150 + 9
    // = 159.
    EXPECT_EQ(frame->left->GetSize().x, 209);
    EXPECT_EQ(frame->left_child->GetSize().x, 200);
    EXPECT_EQ(frame->bottom->GetSize().y, 159);  // the plain child is 300 × 150
    EXPECT_EQ(frame->bottom->child()->GetName(), "Guide");

    wxImage shot = testing::window_shot(frame);
    ASSERT_TRUE(shot.IsOk());
    testing::save_png(shot, SCREENSHOT_FOLDER, "docking");
    // Gripper rectangles count from the frame's client area, the shot from the frame's outer
    // corner; origin is the offset between them.
    wxPoint origin = frame->ClientToScreen(wxPoint(0, 0)) - frame->GetScreenPosition();
    // The bottom pane's band is vertical: column 0 light, stepping towards the frame colour.
    wxRect band = frame->bottom->GripperRect();
    ASSERT_EQ(band.width, 20);
    int y = origin.y + band.y + band.height - 4;
    EXPECT_TRUE(testing::near(testing::pixel(shot, origin.x + band.x, y), wxColour(214, 224, 234)))
        << testing::pixel(shot, origin.x + band.x, y).GetAsString();
    // Column 10 lies 10/19 of the way from column 0 to column 19: for red, 214 - 52 * 10 / 19 is
    // about 187.
    EXPECT_TRUE(testing::near(testing::pixel(shot, origin.x + band.x + 10, y - 1), wxColour(187, 202, 216)));
    EXPECT_TRUE(testing::near(testing::pixel(shot, origin.x + band.x + 19, y), wxColour(162, 183, 200)));
    // The left pane's band lies across its top.
    wxRect top_band = frame->left->GripperRect();
    EXPECT_TRUE(testing::near(testing::pixel(shot, origin.x + top_band.x + 50, origin.y + top_band.y),
                              wxColour(214, 224, 234)));
    // The children show.
    wxPoint child = frame->left_child->GetScreenPosition() - frame->GetScreenPosition();
    EXPECT_TRUE(testing::near(testing::pixel(shot, child.x + 100, child.y + 60), wxColour(255, 0, 0)));
}

TEST_F(DockingWindowTest, DraggingTheInnerEdgeWidensThePane) {
    // 3 pixels inside the right edge of a pane 209 wide. Moving 30 to the right gives 239, and the
    // child stays 9 narrower at 230; the 5 pixels downwards do not matter.
    wxPoint edge(206, frame->left->GetSize().y / 2);
    send_mouse(frame->left, wxEVT_LEFT_DOWN, edge);
    send_mouse(frame->left, wxEVT_MOTION, edge + wxPoint(30, 5));
    send_mouse(frame->left, wxEVT_LEFT_UP, edge + wxPoint(30, 5));
    EXPECT_TRUE(pump_until([&] { return frame->left->GetSize().x == 239; })) << frame->left->GetSize().x;
    EXPECT_EQ(frame->left_child->GetSize().x, 230);

    // The release lands at 236 - 500 = -264, far past the pane's left side, and the width stops at
    // 50. No motion is sent, so the release alone has to apply the size.
    edge = wxPoint(frame->left->GetSize().x - 3, 10);
    send_mouse(frame->left, wxEVT_LEFT_DOWN, edge);
    send_mouse(frame->left, wxEVT_LEFT_UP, edge - wxPoint(500, 0));
    EXPECT_TRUE(pump_until([&] { return frame->left->GetSize().x == 50; })) << frame->left->GetSize().x;
}

TEST_F(DockingWindowTest, CloseButtonHidesThePaneAndFloatButtonFloatsIt) {
    wxRect band = frame->left->GripperRect();
    GripperLayout layout = gripper_layout(band, false);
    wxPoint close = layout.close_button.GetPosition() + wxPoint(5, 5);
    // Sent to the top of the frame's handler chain, where the manager has pushed itself; an event
    // processed by the frame object directly would bypass it.
    send_mouse(frame->GetEventHandler(), wxEVT_LEFT_DOWN, close);
    EXPECT_FALSE(frame->left->IsPaneShown());
    EXPECT_TRUE(pump_until([&] { return !frame->left->IsShown(); }));

    band = frame->bottom->GripperRect();
    // The flag is true for a vertical band such as this one and false for the left pane's, which
    // lies across the top.
    layout = gripper_layout(band, true);
    send_mouse(frame->GetEventHandler(), wxEVT_LEFT_DOWN, layout.float_button.GetPosition() + wxPoint(5, 5));
    EXPECT_EQ(frame->bottom->side(), DockSide::floating);
    EXPECT_TRUE(frame->bottom->GripperRect().IsEmpty());
    frame->bottom->Dock(DockSide::top);
    EXPECT_EQ(frame->bottom->side(), DockSide::top);
    EXPECT_TRUE(pump_until([&] { return frame->bottom->GetSize().y == 159; }));
}

}  // namespace
}  // namespace framework
