/*
 * Connects the two combo boxes to the completion and the login model. A key press tells the
 * completion whether to run, the text event that follows writes the completed text and selection
 * back, and a change of the class refills the user list. `changing_` marks the combo's own
 * changes, so that its text handler does not answer them. DoModal reads the users document before
 * showing, and OK closes the dialog only after a successful login.
 */
#include "personification_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <stdexcept>

namespace framework {
namespace {

wxString wx_text(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

std::string utf8(const wxString& text) {
    wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

// The identifiers of the dialog's controls.
enum : wxWindowID { kCategoryLabel = 1004, kClassBox = 1002, kNameLabel = 1005, kUserBox = 1003 };

}  // namespace

CAutoCompleteCombo::CAutoCompleteCombo(wxWindow* parent, wxWindowID id)
    : wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN) {
    Bind(wxEVT_KEY_DOWN, &CAutoCompleteCombo::on_key_down, this);
    Bind(wxEVT_TEXT, &CAutoCompleteCombo::on_text, this);
}

void CAutoCompleteCombo::SetItems(const std::vector<std::string>& items) {
    // Same order as the list, because on_text uses an index into items_ as a list position.
    items_ = items;
    changing_ = true;
    Clear();
    for (const std::string& item : items) Append(wx_text(item));
    changing_ = false;
}

void CAutoCompleteCombo::on_key_down(wxKeyEvent& event) {
    completion_.KeyDown(event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_BACK);
    // Without Skip the key would not reach the edit and nothing would be typed.
    event.Skip();
}

void CAutoCompleteCombo::on_text(wxCommandEvent& event) {
    event.Skip();
    if (changing_ || !completion_.Completing()) return;
    long start = 0;
    long end = 0;
    GetSelection(&start, &end);
    ComboEdit edit = completion_.EditChanged(items_, utf8(GetValue()), start, end);
    changing_ = true;
    if (edit.selected_item >= 0) SetSelection(edit.selected_item);
    ChangeValue(wx_text(edit.text));
    // The selection is set last, because changing the text resets it.
    SetSelection(edit.selection_start, edit.selection_end);
    changing_ = false;
}

CPersonification::CPersonification(wxWindow* parent, Personification& login, MessageSink& messages,
                                   const LanguageStrings& texts)
    : wxDialog(parent, wxID_ANY, "Personification"), login_(login), messages_(messages), texts_(texts) {
    category_label_ = new wxStaticText(this, kCategoryLabel, "Category");
    class_box_ = new CAutoCompleteCombo(this, kClassBox);
    name_label_ = new wxStaticText(this, kNameLabel, "Name");
    user_box_ = new CAutoCompleteCombo(this, kUserBox);
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(cancel);
    buttons->AddStretchSpacer();
    buttons->Add(ok);
    auto* column = new wxBoxSizer(wxVERTICAL);
    const int width = ConvertDialogToPixels(wxSize(172, 0)).x;
    column->Add(category_label_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(class_box_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(name_label_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(user_box_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(buttons, 0, wxEXPAND | wxALL, 10);
    column->SetMinSize(wxSize(width, -1));
    SetSizerAndFit(column);

    Bind(wxEVT_BUTTON, &CPersonification::on_ok, this, wxID_OK);
    class_box_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        event.Skip();
        fill_users();
    });
    // Handlers bound later run first, so this one runs before the combo's own on_text. CallAfter
    // waits until the completed text is in place, and Skip lets on_text run at all.
    class_box_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        CallAfter([this] { fill_users(); });
    });
}

int CPersonification::DoModal() {
    std::string message;
    if (!login_.Load(&message)) throw std::runtime_error(message);
    SetTitle(wx_text(texts_.GetLanguageString("personificDlgName")));
    FindWindow(wxID_CANCEL)->SetLabel(wx_text(texts_.GetLanguageString("buttonNo")));
    FindWindow(wxID_OK)->SetLabel(wx_text(texts_.GetLanguageString("buttonYes")));
    category_label_->SetLabel(wx_text(texts_.GetLanguageString("dlgStaticCategory")));
    name_label_->SetLabel(wx_text(texts_.GetLanguageString("dlgStaticName")));
    class_box_->SetItems(login_.Classes());
    // SetSelection sends no event, so fill_users has to be called directly below.
    if (int last = login_.LastClassIndex(); last >= 0) class_box_->SetSelection(last);
    fill_users();
    // The new labels may need other sizes than those the constructor fitted.
    Layout();
    return ShowModal();
}

void CPersonification::fill_users() {
    int class_index = class_box_->GetSelection();
    // The list may still report an item after its text was edited. With "7" selected and "7a" in
    // the box, the class counts as not chosen and the user list becomes empty.
    if (class_index >= 0 && utf8(class_box_->GetString(class_index)) != utf8(class_box_->GetValue()))
        class_index = wxNOT_FOUND;
    user_box_->SetItems(login_.Users(class_index));
    if (int last = login_.LastUserIndex(class_index); last >= 0) user_box_->SetSelection(last);
}

// The event is not skipped, so a refused login never reaches wxDialog's own OK handling, which
// would close the dialog.
void CPersonification::on_ok(wxCommandEvent&) {
    LoginOutcome outcome = login_.Login(utf8(class_box_->GetValue()), utf8(user_box_->GetValue()));
    if (!outcome.ok) {
        messages_.ShowMessage(outcome.message, texts_.GetLanguageString("messageTitle"));
        return;
    }
    EndModal(wxID_OK);
}

}  // namespace framework
