/*
 * The outlet is chosen anew on each call: the modal box needs a running main loop, so earlier or
 * later messages go to std::clog.
 */
#include "window_message_sink.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <iostream>

namespace formulapad {

void WindowMessageSink::Show(const std::string& text) {
    if (wxTheApp != nullptr && wxTheApp->IsGUI() && wxApp::IsMainLoopRunning()) {
        wxMessageBox(wxString::FromUTF8(text), wxEmptyString, wxOK | wxICON_INFORMATION);
        return;
    }
    std::clog << text << '\n';
}

}  // namespace formulapad
