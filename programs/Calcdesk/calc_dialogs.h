// The calculator's two dialogs over their models: the number of decimal digits of approximate answers (an
// edit box of digits with arrows from 0 to 33), and a new task's name.
#pragma once

#include <wx/dialog.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "task_dialogs.h"

namespace calcdesk {

class CExactDialog final : public wxDialog {
  public:
    static constexpr int kDigitsId = 1000;
    static constexpr int kArrowsId = 1002;

    CExactDialog(wxWindow* parent, ExactDialogModel& model);

    wxTextCtrl* Digits() const { return digits_; }
    wxSpinButton* Arrows() const { return arrows_; }
    // OK is offered only while the field holds a number of the range.
    bool CanConfirm() const;

  private:
    void on_text(wxCommandEvent& event);
    void on_spin(wxSpinEvent& event);
    void on_key(wxKeyEvent& event);
    void on_ok(wxCommandEvent& event);
    // Steps the number in the field, or puts one there; always within the range.
    void step(int by);
    void set_value(int value);

    ExactDialogModel& model_;
    wxTextCtrl* digits_;
    wxSpinButton* arrows_;
};

class CNameDialog final : public wxDialog {
  public:
    static constexpr int kNameId = 1005;

    CNameDialog(wxWindow* parent, NameDialogModel& model);

    wxTextCtrl* Name() const { return name_; }

  private:
    void on_ok(wxCommandEvent& event);

    NameDialogModel& model_;
    wxTextCtrl* name_;
};

// Run the dialogs modally over a model; the model holds what was typed after OK.
DialogOutcome ShowExactDialog(wxWindow* parent, ExactDialogModel& model);
DialogOutcome ShowNameDialog(wxWindow* parent, NameDialogModel& model);

}  // namespace calcdesk
