// How a main window comes up on the virtual display: laid out before it is shown, and marked once painted.
#include "main_window_start.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "window_testing.h"

// X's headers last: their macros clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace framework {
namespace {

// A window without a GdkWindow is not realized yet and counts as unpainted.
bool has_painted_mark(wxWindow& window) {
    GdkWindow* native = gtk_widget_get_window(window.GetHandle());
    if (native == nullptr) return false;
    Display* display = GDK_WINDOW_XDISPLAY(native);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Xlib returns Success for a missing property too, with a count of 0, so the item count below
    // decides. One 32-bit unit is requested and the property is not deleted.
    if (XGetWindowProperty(display, GDK_WINDOW_XID(native), XInternAtom(display, kPaintedProperty, False), 0,
                           1, False, AnyPropertyType, &type, &format, &count, &left, &data) != Success)
        return false;
    if (data != nullptr) XFree(data);
    return count == 1;
}

TEST(MainWindowStart, LaidOutBeforeItIsShownAndMarkedOncePainted) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(400, 300));
    auto* client = new wxPanel(frame);
    // The default size marks that no size event has come yet, so just the first one is recorded.
    wxSize client_when_first_sized;
    // Starts true so that the test fails if no size event arrives during ShowMainWindow.
    bool shown_when_first_sized = true;
    client->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
        if (client_when_first_sized == wxSize()) {
            client_when_first_sized = event.GetSize();
            shown_when_first_sized = frame->IsShown();
        }
        event.Skip();
    });

    ShowMainWindow(*frame);
    EXPECT_FALSE(shown_when_first_sized);
    EXPECT_EQ(client_when_first_sized, frame->GetClientSize());
    // No events have been pumped since the call, so the mark must still be absent; pumping then
    // lets the paint happen.
    EXPECT_FALSE(has_painted_mark(*frame));
    EXPECT_TRUE(testing::pump_until([&] { return has_painted_mark(*frame); }));

    frame->Destroy();
    // Destroy is deferred, and the size handler refers to locals of this test, so the frame has to
    // go before they do.
    testing::pump_until([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
}  // namespace framework
