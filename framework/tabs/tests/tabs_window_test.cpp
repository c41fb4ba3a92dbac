// Coloured tabs and a spin button on the virtual display: the tab colours on screen, draw modes, the
// shared settings left alone when a tab control goes, and a spin button following its edit field.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "en_tab_ctrl.h"
#include "module_settings.h"
#include "spin_button.h"
#include "window_testing.h"

namespace framework {
namespace {

using testing::near;
using testing::pixel;
using testing::pump_until;

// Keeps the rectangles of the tabs it draws, in the tab control's coordinates.
class RecordingTabs : public CEnTabCtrl {
  public:
    void DrawItem(wxDC& dc, const TabItem& item) override {
        drawn[item.index] = item;
        CEnTabCtrl::DrawItem(dc, item);
    }
    std::map<int, TabItem> drawn;
};

class TabsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(600, 300));
        frame->Show();
        ASSERT_TRUE(pump_until([&] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override {
        frame->Destroy();
        pump_until([] { return wxTopLevelWindows.empty(); });
        CEnTabCtrl::SetLook(false, 0);
    }
    void add_pages(wxAuiNotebook* tabs) {
        for (const char* title : {"Steps", "Guide", "A title much too long for the tab that shows it"}) {
            auto* page = new wxPanel(tabs);
            page->SetBackgroundColour(*wxWHITE);
            tabs->AddPage(page, title);
        }
    }

    // The width of the tab at `index` in the strip's first painting after `change`.
    static int width_after(RecordingTabs& tabs, const std::function<void()>& change, int index) {
        change();
        tabs.drawn.clear();
        tabs.GetActiveTabCtrl()->Refresh();
        EXPECT_TRUE(pump_until([&] { return tabs.drawn.count(index) != 0; }));
        return tabs.drawn[index].rect.width;
    }

    wxFrame* frame = nullptr;
};

TEST_F(TabsWindowTest, DrawModesOutsideTheRangeAreRefused) {
    CBaseTabCtrl tabs(2);
    EXPECT_FALSE(tabs.SetDrawMode(3));
    EXPECT_FALSE(tabs.SetDrawMode(-1));
    EXPECT_EQ(tabs.GetDrawMode(), 2);
    EXPECT_TRUE(tabs.SetDrawMode(0));
    EXPECT_EQ(tabs.GetDrawMode(), 0);
}

TEST_F(TabsWindowTest, LookFourteenShowsAGradedSelectedTabAndFrameColouredOthers) {
    CEnTabCtrl::SetLook(true, 14);
    auto* tabs = new RecordingTabs;
    tabs->SetDrawMode(2);
    tabs->SetBkColor(CModuleSettings::GetColor(1));
    ASSERT_TRUE(tabs->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 260),
                             wxAUI_NB_TOP | wxAUI_NB_TAB_FIXED_WIDTH | wxAUI_NB_SCROLL_BUTTONS));
    add_pages(tabs);
    frame->SendSizeEvent();
    ASSERT_TRUE(pump_until([&] { return tabs->drawn.size() == 3; }));
    wxImage shot = testing::window_shot(tabs);
    ASSERT_TRUE(shot.IsOk());
    testing::save_png(shot, SCREENSHOT_FOLDER, "tabs");

    // Tab rectangles are in the coordinates of the strip, which lies at the top of the control.
    const auto& selected = tabs->drawn[0];
    const auto& other = tabs->drawn[1];
    ASSERT_TRUE(selected.selected);
    ASSERT_FALSE(other.selected);
    wxPoint top_left(selected.rect.x + 3, selected.rect.y + 3);
    EXPECT_TRUE(near(pixel(shot, top_left.x, top_left.y), wxColour(214, 224, 234), 8))
        << pixel(shot, top_left.x, top_left.y).GetAsString();
    wxColour low = pixel(shot, selected.rect.x + 2, selected.rect.GetBottom() - 2);
    EXPECT_LT(low.Red(), 214 - 20) << low.GetAsString();
    EXPECT_TRUE(near(pixel(shot, other.rect.x + 2, other.rect.GetBottom() - 2), wxColour(159, 180, 198), 6));

    // The unselected tab's text is drawn at half the background's brightness.
    EXPECT_GT(testing::count_near(shot, other.rect, wxColour(79, 90, 99), 12), 0);

    // The long title's tab is narrower than its text, so it was shortened.
    wxClientDC dc(tabs);
    dc.SetFont(tabs->GetFont());
    EXPECT_LT(tabs->drawn[2].rect.width, dc.GetTextExtent(tabs->drawn[2].text).x);
}

// Many tabs overflow the strip; whichever tab becomes selected is scrolled fully into view, in the selected
// tab's colour, between the scroll arrows.
TEST_F(TabsWindowTest, TheSelectedTabStaysInViewAmongAHundredTabs) {
    CEnTabCtrl::SetLook(true, 14);
    auto* tabs = new RecordingTabs;
    tabs->SetDrawMode(2);
    tabs->SetBkColor(CModuleSettings::GetColor(1));
    ASSERT_TRUE(tabs->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 260)));
    frame->SendSizeEvent();
    // As the calculator adds its tasks: each new tab selected at once.
    for (int number = 1; number <= 100; ++number)
        tabs->AddPage(new wxPanel(tabs), wxString::FromUTF8("Задача ") << number, true);

    struct Case {
        const char* name;
        std::function<void()> select;
        int selected;
    };
    const Case cases[] = {
        {"the last tab added", [] {}, 99},
        {"back to the first", [&] { tabs->SetSelection(0); }, 0},
        {"one in the middle", [&] { tabs->SetSelection(50); }, 50},
        {"the last without events", [&] { tabs->ChangeSelection(99); }, 99},
        {"the leftmost shown one", [&] { tabs->SetSelection(95); }, 95},
    };
    // Tab rectangles are in the strip's coordinates; the strip lies at the top of the control.
    wxWindow* strip = tabs->GetActiveTabCtrl();
    const int strip_width = strip->GetClientSize().x;
    constexpr int kArrowWidth = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        tabs->drawn.clear();
        strip->Refresh();
        ASSERT_TRUE(pump_until([&] { return tabs->drawn.count(c.selected) != 0; }));
        const CBaseTabCtrl::TabItem& selected = tabs->drawn[c.selected];
        ASSERT_TRUE(selected.selected);
        EXPECT_GE(selected.rect.x, kArrowWidth);
        EXPECT_LT(selected.rect.GetRight(), strip_width - kArrowWidth);

        wxRect shown = selected.rect;
        shown.Offset(strip->GetPosition());
        const int left = shown.x + 3, right = shown.GetRight() - 3, top = shown.y + 3;
        wxImage shot = testing::window_shot(tabs, [&](const wxImage& image) {
            return near(pixel(image, left, top), wxColour(214, 224, 234), 8) &&
                   near(pixel(image, right, top), wxColour(214, 224, 234), 8);
        });
        ASSERT_TRUE(shot.IsOk());
        testing::save_png(shot, SCREENSHOT_FOLDER, "hundred_tabs_" + std::to_string(c.selected));
        for (int x : {left, right})
            EXPECT_TRUE(near(pixel(shot, x, top), wxColour(214, 224, 234), 8))
                << "x " << x << ": " << pixel(shot, x, top).GetAsString();
    }
}

// Tab sizes are remembered by caption: a renamed tab is measured anew, and its old width is not reused for
// the tab that later gets its old name.
TEST_F(TabsWindowTest, RenamedTabsAreMeasuredAnew) {
    CEnTabCtrl::SetLook(true, 14);
    auto* tabs = new RecordingTabs;
    tabs->SetDrawMode(2);
    ASSERT_TRUE(tabs->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 260)));
    frame->SendSizeEvent();
    for (const char* title : {"Steps", "Guide"}) tabs->AddPage(new wxPanel(tabs), title);
    const int short_width = width_after(
        *tabs, [] {}, 1);
    const int long_width = width_after(
        *tabs, [&] { tabs->SetPageText(1, "Guide to the equation"); }, 1);
    EXPECT_GT(long_width, short_width + 40);
    EXPECT_EQ(width_after(
                  *tabs, [&] { tabs->SetPageText(0, "Guide to the equation"); }, 0),
              long_width);
    EXPECT_EQ(width_after(
                  *tabs, [&] { tabs->SetPageText(1, "Guide"); }, 1),
              short_width);
}

// Tabs of fixed width share the strip: each one more narrows them all, down to 100 pixels.
TEST_F(TabsWindowTest, FixedWidthTabsNarrowAsTabsAreAdded) {
    auto* tabs = new RecordingTabs;
    tabs->SetDrawMode(2);
    ASSERT_TRUE(tabs->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 260),
                             wxAUI_NB_TOP | wxAUI_NB_TAB_FIXED_WIDTH | wxAUI_NB_SCROLL_BUTTONS));
    frame->SendSizeEvent();
    auto add_pages = [&](int count) {
        for (int page = 0; page < count; ++page) tabs->AddPage(new wxPanel(tabs), "Steps");
    };
    const int three = width_after(
        *tabs, [&] { add_pages(3); }, 0);
    const int five = width_after(
        *tabs, [&] { add_pages(2); }, 0);
    EXPECT_LT(five, three);
    EXPECT_EQ(width_after(
                  *tabs, [&] { add_pages(10); }, 0),
              100);
}

TEST_F(TabsWindowTest, DestroyingATabControlLeavesTheSharedBrushes) {
    auto* first = new CEnTabCtrl;
    auto* second = new CEnTabCtrl;
    ASSERT_TRUE(first->Create(frame, wxID_ANY));
    ASSERT_TRUE(second->Create(frame, wxID_ANY));
    const wxBrush* brush = CModuleSettings::Instance()->GetBrush(1);
    ASSERT_NE(brush, nullptr);
    first->Destroy();
    pump_until([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(CModuleSettings::Instance()->GetBrush(1), brush);
    EXPECT_TRUE(brush->IsOk());
}

TEST_F(TabsWindowTest, SpinFollowsTypingInItsEditField) {
    auto* panel = new wxPanel(frame);
    auto* field = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 10), wxSize(100, 30));
    auto* spin = new CLBSpinButtonCtrl(panel, 77, wxPoint(110, 10), wxSize(20, 30));
    spin->Attach(field, 1);
    spin->SetRange(0, 10);
    frame->SendSizeEvent();
    std::vector<int> positions;
    panel->Bind(wxEVT_SPIN, [&](wxSpinEvent& event) {
        EXPECT_EQ(event.GetId(), 77);
        positions.push_back(event.GetPosition());
    });
    field->SetValue(wxString::FromUTF8("1\u00A0234"));
    field->SetValue("x");
    EXPECT_EQ(positions, (std::vector<int>{1234, 0}));

    wxImage shot = testing::window_shot(
        spin, [](const wxImage& image) { return near(pixel(image, 4, 8), wxColour(159, 180, 198), 4); });
    ASSERT_TRUE(shot.IsOk());
    testing::save_png(shot, SCREENSHOT_FOLDER, "spin");
    EXPECT_TRUE(near(pixel(shot, 4, 8), wxColour(159, 180, 198), 4)) << pixel(shot, 4, 8).GetAsString();
    EXPECT_TRUE(near(pixel(shot, 10, 7), wxColour(128, 128, 128), 30)) << pixel(shot, 10, 7).GetAsString();

    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(10, 5));
    spin->HandleWindowEvent(press);
    EXPECT_EQ(spin->GetValue(), 1);
    EXPECT_EQ(positions.back(), 1);

    // The field outlives the spin: typing after the spin is gone reaches no handler of it.
    spin->Destroy();
    pump_until([] { return false; }, std::chrono::milliseconds(50));
    positions.clear();
    field->SetValue("5");
    EXPECT_TRUE(positions.empty());
}

}  // namespace
}  // namespace framework
