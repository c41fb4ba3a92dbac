// The control as a host frame shows it: created by ProgID from a scratch install, activated in the frame,
// typed into with real keys, and what the display then shows.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>

#include "control_site.h"
#include "formulapad_fixture.h"
#include "formulapad_prop_page.h"
#include "window_testing.h"

namespace formulapad {
namespace {

using framework::testing::count_near;
using framework::testing::pump_for;
using framework::testing::pump_until;

namespace m = ids::member;

// The tests find fraction bars and the plus sign by this red, and digits by the blue below, so a
// picture can be checked without comparing it to a stored one.
const wxColour kBarRed(150, 0, 0);
const wxColour kDigitBlue(0, 0, 150);
constexpr int kTolerance = 60;

// The middle of the pixels near the colour; wxDefaultPosition when there are none.
wxPoint Centre(const wxImage& image, const wxColour& colour) {
    // Sums are kept apart from the count and divided only at the end, with whole-number division:
    // columns 10 and 13 give 23 / 2 = 11.
    long x = 0, y = 0, count = 0;
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int column = 0; column < image.GetWidth(); ++column) {
            if (!framework::testing::near(framework::testing::pixel(image, column, row), colour, kTolerance))
                continue;
            x += column;
            y += row;
            ++count;
        }
    }
    // The check for zero prevents a division by zero when no pixel matched.
    return count == 0 ? wxDefaultPosition : wxPoint(int(x / count), int(y / count));
}

class ControlWindowTest : public FormulapadFixture {
  protected:
    // The frame is wide enough for two controls side by side: the second starts at 10 + 320 = 330
    // and ends at 630, within the 660 of the frame. Focus and the screenshots need a window that
    // is really on screen, hence the wait.
    void SetUp() override {
        // These tests open controls of their own in the frame; the fixture's sink moves to the first.
        FormulapadFixture::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(660, 200));
        frame_->Show();
        ASSERT_TRUE(pump_until([&] { return frame_->IsShownOnScreen(); }));
    }
    // Sites close while their parent frame still exists. wxWidgets deletes a top-level window
    // later, from the event loop, so the pumping after Destroy is what lets the frame go before
    // the next test. frame_ is null when a test has destroyed it itself.
    void TearDown() override {
        for (auto& site : sites_) site->close();
        if (frame_ != nullptr) frame_->Destroy();
        pump_for(std::chrono::milliseconds(50));
        FormulapadFixture::TearDown();
    }

    // A control of 300 by 120 at the column of the frame, with the events of the first one recorded.
    com::IDispatch* Open(int column) {
        // Controls must be opened in the order 0, 1, because Window looks a column up as an index
        // into sites_. Each site is held by pointer so that its address survives growth of the
        // vector.
        auto& site = sites_.emplace_back(std::make_unique<com::ControlSite>());
        wxRect rect(10 + 320 * column, 10, 300, 120);
        EXPECT_EQ(site->open(*loader_, ids::kProgId, frame_, rect, wxID_HIGHEST + column), com::S_OK)
            << loader_->last_error();
        EXPECT_TRUE(
            pump_until([&] { return site->window() != nullptr && site->window()->IsShownOnScreen(); }));
        // Only the first control is connected to the recording sink, in place of the fixture's
        // windowless one. What a second control fires is therefore not seen by Fired, and the
        // palette test depends on that.
        if (sites_.size() == 1) {
            connection_.disconnect();
            EXPECT_EQ(connection_.connect(*site->dispatch(), ids::kEventsIid, *sink_), com::S_OK);
        }
        return site->dispatch();
    }
    wxWindow* Window(int column) const { return sites_.at(column)->window(); }

    // A real click gives the focus. It lands 10 pixels from the right and bottom edges of the 300
    // by 120 control, away from a short formula. The pointer has to arrive first, since simulated
    // moves take effect through the event loop; if it does not, the focus check reports it.
    void Focus(wxWindow* window) {
        wxPoint point = window->ClientToScreen(wxPoint(290, 110));
        simulator_.MouseMove(point);
        pump_until([&] { return wxGetMousePosition() == point; });
        simulator_.MouseClick();
        EXPECT_TRUE(pump_until([&] { return window->HasFocus(); }));
    }
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) {
            // The simulator types what a key gives without Shift: "+" is Shift and "=".
            if (key == '+')
                simulator_.Char('=', wxMOD_SHIFT);
            else
                simulator_.Char(key);
            // Each key is handled before the next is sent, so a key that moves the cursor has done
            // so when the following digit arrives.
            pump_for(std::chrono::milliseconds(10));
        }
        pump_for(std::chrono::milliseconds(50));
    }
    // The condition asks for at least one pixel that is not near white: of the 36000 pixels of a
    // 300 by 120 picture, 36000 white ones fail and 35999 pass. A blank window is thus not taken
    // for a painted one.
    wxImage Shot(wxWindow* window, const std::string& name) {
        window->Refresh();
        wxImage shot = framework::testing::window_shot(window, [](const wxImage& image) {
            return count_near(image, wxRect(image.GetSize()), *wxWHITE, 40) <
                   image.GetWidth() * image.GetHeight();
        });
        framework::testing::save_png(shot, SCREENSHOT_FOLDER, name);
        return shot;
    }

    wxFrame* frame_ = nullptr;
    std::vector<std::unique_ptr<com::ControlSite>> sites_;
    wxUIActionSimulator simulator_;
};

TEST_F(ControlWindowTest, TypedKeysReachTheFormulaAndTellTheHost) {
    com::IDispatch& control = *Open(0);
    CallOn(control, m::UseEditor);
    // Drops whatever was recorded up to here, so that the later check sees only the events of the
    // typed keys.
    Fired();
    Focus(Window(0));
    // The slash starts a fraction with the cursor in the numerator, Down goes to the denominator
    // and Right leaves the fraction. Without that Right the plus would land in the denominator,
    // beside the 2.
    Keys({'/', '1', WXK_DOWN, '2', WXK_RIGHT, '+', '/', '1', WXK_DOWN, '3'});
    EXPECT_EQ(CallOn(control, m::GetLexemText), Variant("@hor_frac$1$2#+@hor_frac$1$3#"));
    EXPECT_EQ(CallOn(control, m::GetOvlanText), Variant("1//2+!1//3"));
    std::vector<std::string> fired = Fired();
    EXPECT_FALSE(fired.empty());
    // All recorded events must be FormulaChanged. The check for an empty list comes first because
    // 0 == 0 would pass here.
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "FormulaChanged"), std::ptrdiff_t(fired.size()));

    wxImage shot = Shot(Window(0), "formulapad-control-typed");
    wxRect whole(shot.GetSize());
    EXPECT_GT(count_near(shot, whole, kBarRed, kTolerance), 10) << "fraction bars";
    EXPECT_GT(count_near(shot, whole, kDigitBlue, kTolerance), 10) << "digits";

    // With a window the control measures its formula instead of answering the windowless size.
    Variant width, height;
    // The two results come back through by-reference arguments, not as the value of the call.
    CallOn(control, m::GetOptimalSize, {Variant::ref(width), Variant::ref(height)});
    EXPECT_GT(*width.as<std::int32_t>(), 40);
    EXPECT_GT(*height.as<std::int32_t>(), 30);
}

// A host may let the control go in its handler of the event a typed key fires, with or without taking its
// window down first; the key's handler must not go on with a freed window or object.
TEST_F(ControlWindowTest, AHostMayLetTheControlGoInTheEventOfATypedKey) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivated and released" : "released");
        // The control is created without a ControlSite, so the test itself holds the references
        // and the handler can drop them.
        com::ComPtr<com::IInPlaceControl> control;
        ASSERT_EQ(loader_->create(ids::kProgId, control), com::S_OK) << loader_->last_error();
        ASSERT_EQ(control->Activate(frame_, wxRect(10, 10, 300, 120), wxID_HIGHEST), com::S_OK);
        wxWindow* window = control->Window();
        ASSERT_TRUE(pump_until([&] { return window->IsShownOnScreen(); }));
        // This is a second reference to the same control; the handler must reset both to let it
        // go.
        com::ComPtr<com::IDispatch> dispatch = control.query<com::IDispatch>();
        CallOn(*dispatch, m::UseEditor);

        com::ComPtr<com::EventSink> sink = com::EventSink::create(ids::kEventsIid);
        com::EventConnection connection;
        // Proves that the handler ran. Without it the test would also pass if the key had never
        // reached the control.
        bool let_go = false;
        sink->on(ids::event::FormulaChanged, [&](std::span<Variant>) {
            // The connection is cut first, while the control is still held. The sink is a local of
            // the loop and outlives the call it is in.
            connection.disconnect();
            if (deactivate) control->Deactivate();
            dispatch.reset();
            control.reset();
            let_go = true;
        });
        ASSERT_EQ(connection.connect(*dispatch, ids::kEventsIid, *sink), com::S_OK);
        Focus(window);
        // From here on the window may be gone, so nothing below uses it.
        Keys({'1'});
        EXPECT_TRUE(let_go);
    }
}

TEST_F(ControlWindowTest, AViewerShowsEngineTextItWasGiven) {
    com::IDispatch& control = *Open(0);
    CallOn(control, m::UseViewer);
    EXPECT_EQ(CallOn(control, m::SetOvlanText, {Variant("simple_frac(5,6)")}), kTrue);
    // The list was not emptied before, so this also checks that switching to the viewer fires
    // nothing.
    EXPECT_EQ(Fired(), std::vector<std::string>{"FormulaChanged"});
    wxImage shot = Shot(Window(0), "formulapad-control-viewer");
    EXPECT_GT(count_near(shot, wxRect(shot.GetSize()), kDigitBlue, kTolerance), 10) << "the digits 5 and 6";
}

TEST_F(ControlWindowTest, ARightClickInTransformerModeWaitsForTheHostsResult) {
    com::IDispatch& control = *Open(0);
    CallOn(control, m::UseEditor);
    CallOn(control, m::SetLexemText, {Variant("1+2")});
    ASSERT_EQ(CallOn(control, m::UseTransformer), kTrue);
    // The plus sign is the only thing painted in the operator colour.
    wxImage shot = Shot(Window(0), "formulapad-control-transformer");
    wxPoint plus = Centre(shot, kBarRed);
    ASSERT_NE(plus, wxDefaultPosition);
    // Empties the list, so that the wait below ends with the event of the click and not with an
    // older one.
    Fired();

    simulator_.MouseMove(Window(0)->ClientToScreen(plus));
    pump_until([&] { return wxGetMousePosition() == Window(0)->ClientToScreen(plus); });
    simulator_.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(pump_until([&] { return !fired_.empty(); }));
    // The event carries a number and the operation as engine text, joined by Describe into one
    // string.
    EXPECT_EQ(Fired(), std::vector<std::string>{"OperationRClick 1 1+!2"});

    CallOn(control, m::SetOperationResult, {kTrue, Variant("3")});
    EXPECT_EQ(CallOn(control, m::GetLexemText), Variant("3"));
    EXPECT_EQ(CallOn(control, m::GetState), Variant(std::int16_t{3}));
    // A result handed in by the host changes the formula without a FormulaChanged event.
    EXPECT_EQ(Fired(), std::vector<std::string>{});
}

TEST_F(ControlWindowTest, ACaptionGoesAboveTheFormulaAndModeNoneShowsTheDesignText) {
    com::IDispatch& control = *Open(0);
    CallOn(control, m::UseViewer);
    CallOn(control, m::SetOvlanText, {Variant("5")});
    wxPoint plain = Centre(Shot(Window(0), "formulapad-control-plain"), kDigitBlue);
    std::int32_t plain_height = *CallOn(control, m::GetOptimalHeight).as<std::int32_t>();

    ASSERT_EQ(com::put_property(control, com::dispid::caption, Variant("Task")), com::S_OK);
    wxPoint captioned = Centre(Shot(Window(0), "formulapad-control-caption"), kDigitBlue);
    // A missing formula gives the point (-1, -1). Unchecked, a plain.y of -1 would let any
    // captioned.y above 9 pass the comparison below.
    ASSERT_NE(plain, wxDefaultPosition);
    ASSERT_NE(captioned, wxDefaultPosition);
    EXPECT_GT(captioned.y, plain.y + 10);
    EXPECT_GT(*CallOn(control, m::GetOptimalHeight).as<std::int32_t>(), plain_height + 10);

    CallOn(control, m::SetState, {Variant(std::int16_t{0})});
    wxImage none = Shot(Window(0), "formulapad-control-none");
    EXPECT_GT(count_near(none, wxRect(none.GetSize()), *wxBLACK, 100), 100) << "the design-mode text";
    EXPECT_EQ(count_near(none, wxRect(none.GetSize()), kDigitBlue, kTolerance), 0) << "no formula";
}

TEST_F(ControlWindowTest, ThePropertyPageShowsItsOneText) {
    com::ControlSite page;
    ASSERT_EQ(page.open(*loader_, ids::kPropPageProgId, frame_, wxRect(10, 10, 300, 120), wxID_HIGHEST),
              com::S_OK)
        << loader_->last_error();
    ASSERT_TRUE(pump_until([&] { return page.window() != nullptr && page.window()->IsShownOnScreen(); }));
    EXPECT_EQ(page.window()->GetName(), CFormulapadPropPage::kCaption);
    ASSERT_EQ(page.window()->GetChildren().size(), 1u);
    EXPECT_EQ(page.window()->GetChildren().front()->GetLabel(), CFormulapadPropPage::kText);

    wxImage shot = Shot(page.window(), "formulapad-property-page");
    // The text must lie in the top 40 rows, and rows 60 to 119 must be free of it; the rows
    // between are not checked.
    EXPECT_GT(count_near(shot, wxRect(0, 0, 300, 40), *wxBLACK, 100), 30) << "the page's text";
    EXPECT_EQ(count_near(shot, wxRect(0, 60, 300, 60), *wxBLACK, 100), 0) << "nothing below it";
    // This site is not in sites_, so TearDown does not close it.
    page.close();
}

TEST_F(ControlWindowTest, ThePaletteTellsTheControlItServedLastWhenItCloses) {
    com::IDispatch& first = *Open(0);
    com::IDispatch& second = *Open(1);
    EXPECT_EQ(CallOn(first, m::CreateToolsDialog), kTrue);
    // Open already: the second control takes it over, so closing it concerns the second.
    EXPECT_EQ(CallOn(second, m::CreateToolsDialog), kFalse);
    CallOn(first, m::DestroyToolsDialog);
    // Gives a wrongly sent event time to arrive; an empty list checked at once would prove little.
    pump_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Fired(), std::vector<std::string>{});

    EXPECT_EQ(CallOn(first, m::CreateToolsDialog), kTrue);
    // Now the first control was served last, so it gets the event although the second asked for
    // the closing.
    CallOn(second, m::DestroyToolsDialog);
    pump_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Fired(), std::vector<std::string>{"ToolsDialogClosed"});
}

TEST_F(ControlWindowTest, AHostClosingWithThePaletteOpenTakesThePaletteAlong) {
    com::IDispatch& control = *Open(0);
    EXPECT_EQ(CallOn(control, m::CreateToolsDialog), kTrue);
    // frame_ is set to null in the same step, so TearDown cannot destroy the frame twice should an
    // assertion end the test early.
    std::exchange(frame_, nullptr)->Destroy();
    pump_for(std::chrono::milliseconds(100));
    EXPECT_EQ(sites_.front()->dispatch(), nullptr) << "the control went with the host's window";
    // A control created afterwards opens a palette of its own.
    frame_ = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(660, 200));
    frame_->Show();
    ASSERT_TRUE(pump_until([&] { return frame_->IsShownOnScreen(); }));
    // Empties the list so that the next Open counts as the first again: column 0 means the new
    // control, and the sink moves to it.
    sites_.clear();
    // kTrue means a palette was opened anew; kFalse would mean the old one was still there.
    EXPECT_EQ(CallOn(*Open(0), m::CreateToolsDialog), kTrue);
}

}  // namespace
}  // namespace formulapad
