// The main of a window test: GoogleTest inside a wx application on the (virtual) display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/image.h>

// A failed wx assertion fails the running test instead of waiting on a modal box.
void fail_on_assert(const wxString& file, int line, const wxString& function, const wxString& condition,
                    const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion " << condition << " in " << function << ": " << message;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(fail_on_assert);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    wxInitAllImageHandlers();
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
