/*
 * Shows a message as a wx box, decoding text and caption as UTF-8, and returns once it is
 * dismissed.
 */
#include "message_box_sink.h"

#include <wx/msgdlg.h>

namespace framework {

void MessageBoxSink::ShowMessage(std::string_view text, std::string_view caption) {
    std::string title = caption.empty() ? texts_.GetLanguageString("messageTitle") : std::string(caption);
    wxMessageBox(wxString::FromUTF8(text.data(), text.size()), wxString::FromUTF8(title), wxOK);
}

}  // namespace framework
