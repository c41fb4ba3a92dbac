/*
 * Builds the two modal dialogs with wxWidgets and carries their input into the models. The digits
 * dialog passes each edit to its model at once and lets the model decide whether OK is enabled,
 * while field and arrows follow each other. The name dialog writes to its model only when OK is
 * pressed.
 */
#include "calc_dialogs.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

#include <algorithm>

namespace calcdesk {
namespace {

wxString from_utf8(const std::string& text) { return wxString::FromUTF8(text); }

// The OK and Cancel row of both dialogs, in their language. OK is the default button: Enter in a field that
// does not take Enter itself (no wxTE_PROCESS_ENTER) presses it. Escape presses Cancel.
wxSizer* buttons_of(wxDialog& dialog, const DialogTexts& texts) {
    // The buttons are children of the dialog, which destroys them; the row belongs to the sizer it
    // is added to.
    auto* row = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(&dialog, wxID_OK, from_utf8(texts.ok));
    ok->SetDefault();
    row->AddButton(ok);
    row->AddButton(new wxButton(&dialog, wxID_CANCEL, from_utf8(texts.cancel)));
    row->Realize();
    return row;
}

// Whatever code is not wxID_OK counts as a cancel.
DialogOutcome outcome_of(int code) { return code == wxID_OK ? DialogOutcome::kOk : DialogOutcome::kCancel; }

}  // namespace

CExactDialog::CExactDialog(wxWindow* parent, ExactDialogModel& model)
    : wxDialog(parent, wxID_ANY, from_utf8(model.Texts().title)), model_(model) {
    digits_ = new wxTextCtrl(this, kDigitsId, from_utf8(model.GetDigits()), wxDefaultPosition, wxSize(80, -1),
                             wxTE_CENTRE, wxTextValidator(wxFILTER_DIGITS));
    arrows_ = new wxSpinButton(this, kArrowsId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    arrows_->SetRange(ExactDialogModel::kMinDigits, ExactDialogModel::kMaxDigits);
    arrows_->SetValue(model.Digits().value_or(ExactDialogModel::kMinDigits));

    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(digits_, 1, wxALIGN_CENTER_VERTICAL);
    field->Add(arrows_, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(field, 0, wxEXPAND | wxALL, 10);
    column->Add(buttons_of(*this, model.Texts()), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(column);
    CentreOnParent();

    // Bound once the buttons exist, because on_text looks up the OK button and uses the result
    // unchecked.
    digits_->Bind(wxEVT_TEXT, &CExactDialog::on_text, this);
    digits_->Bind(wxEVT_KEY_DOWN, &CExactDialog::on_key, this);
    arrows_->Bind(wxEVT_SPIN, &CExactDialog::on_spin, this);
    Bind(wxEVT_BUTTON, &CExactDialog::on_ok, this, wxID_OK);
    FindWindow(wxID_OK)->Enable(CanConfirm());
    digits_->SetFocus();
}

bool CExactDialog::CanConfirm() const { return model_.CanConfirm(); }

void CExactDialog::on_text(wxCommandEvent&) {
    // The model is updated first, since CanConfirm answers from it.
    model_.SetDigits(digits_->GetValue().utf8_string());
    FindWindow(wxID_OK)->Enable(CanConfirm());
    // With no number from the model the arrows keep their last value, and step counts on from
    // there: arrows at 12 and a step of 1 give 13.
    if (std::optional<int> digits = model_.Digits()) arrows_->SetValue(*digits);
}

void CExactDialog::set_value(int value) {
    value = std::clamp(value, ExactDialogModel::kMinDigits, ExactDialogModel::kMaxDigits);
    // ChangeValue sends no wxEVT_TEXT, so on_text does not run; the model and the OK button must
    // be updated here.
    digits_->ChangeValue(wxString::Format("%d", value));
    arrows_->SetValue(value);
    model_.SetDigits(digits_->GetValue().utf8_string());
    FindWindow(wxID_OK)->Enable(CanConfirm());
}

void CExactDialog::on_spin(wxSpinEvent& event) { set_value(event.GetPosition()); }

void CExactDialog::step(int by) { set_value(model_.Digits().value_or(arrows_->GetValue()) + by); }

void CExactDialog::on_key(wxKeyEvent& event) {
    // Up and Down are consumed here. Other keys are skipped on to the control, without which
    // nothing could be typed.
    switch (event.GetKeyCode()) {
        case WXK_UP:
            step(1);
            break;
        case WXK_DOWN:
            step(-1);
            break;
        default:
            event.Skip();
    }
}

void CExactDialog::on_ok(wxCommandEvent& event) {
    // Enter in the field presses OK even while it is greyed out.
    if (!CanConfirm()) return;
    // Skipping lets wxDialog's own handler close the dialog with wxID_OK; returning without it
    // keeps the dialog open.
    event.Skip();
}

CNameDialog::CNameDialog(wxWindow* parent, NameDialogModel& model)
    : wxDialog(parent, wxID_ANY, from_utf8(model.Texts().title)), model_(model) {
    name_ = new wxTextCtrl(this, kNameId, from_utf8(model.GetName()), wxDefaultPosition, wxSize(240, -1));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(name_, 0, wxEXPAND | wxALL, 10);
    column->Add(buttons_of(*this, model.Texts()), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(column);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &CNameDialog::on_ok, this, wxID_OK);
    // With the proposed name selected, the first key typed replaces it.
    name_->SelectAll();
    name_->SetFocus();
}

void CNameDialog::on_ok(wxCommandEvent& event) {
    // Stored before the dialog closes; Cancel does not come through here and leaves the model's
    // name unchanged.
    model_.SetName(name_->GetValue().utf8_string());
    event.Skip();
}

// The dialog keeps a reference to the model and changes it while open, so after kCancel the model
// may hold edited digits.
DialogOutcome ShowExactDialog(wxWindow* parent, ExactDialogModel& model) {
    CExactDialog dialog(parent, model);
    return outcome_of(dialog.ShowModal());
}

DialogOutcome ShowNameDialog(wxWindow* parent, NameDialogModel& model) {
    CNameDialog dialog(parent, model);
    return outcome_of(dialog.ShowModal());
}

}  // namespace calcdesk
