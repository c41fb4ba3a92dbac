#include "lexeme_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace formulapad {

bool PutLexemTextOnClipboard(const std::string& text) {
    if (!wxTheClipboard->Open()) return false;
    bool set = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
    return set;
}

std::optional<std::string> LexemTextFromClipboard() {
    if (!wxTheClipboard->Open()) return std::nullopt;
    std::optional<std::string> text;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText().ToStdString(wxConvUTF8);
    }
    wxTheClipboard->Close();
    return text;
}

bool ClipboardHoldsText() {
    if (!wxTheClipboard->Open()) return false;
    bool holds = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
    wxTheClipboard->Close();
    return holds;
}

}  // namespace formulapad
