// The login dialog of the teacher's and the pupil's programs: two editable combo boxes that complete what
// is typed, for the class and the user. It only shows and forwards; Personification does the work.
#pragma once

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "auto_completion.h"
#include "message_sink.h"
#include "personification.h"

namespace framework {

class CAutoCompleteCombo : public wxComboBox {
  public:
    CAutoCompleteCombo(wxWindow* parent, wxWindowID id);

    // Replaces the list; the texts are UTF-8.
    void SetItems(const std::vector<std::string>& items);

  private:
    void on_key_down(wxKeyEvent& event);
    void on_text(wxCommandEvent& event);

    std::vector<std::string> items_;
    AutoCompletion completion_;
    bool changing_ = false;
};

class CPersonification : public wxDialog {
  public:
    // Messages (empty or refused names, failures) go to the sink; the dialog stays open after them.
    CPersonification(wxWindow* parent, Personification& login, MessageSink& messages,
                     const LanguageStrings& texts);

    // Shows the dialog modally: wxID_OK once a user was chosen and recorded, wxID_CANCEL otherwise. Throws
    // std::runtime_error with `erLoadFile` and the path when the users document cannot be read.
    int DoModal();

    CAutoCompleteCombo* ClassBox() const { return class_box_; }
    CAutoCompleteCombo* UserBox() const { return user_box_; }

  private:
    void fill_users();
    void on_ok(wxCommandEvent& event);

    Personification& login_;
    MessageSink& messages_;
    const LanguageStrings& texts_;
    wxStaticText* category_label_;
    wxStaticText* name_label_;
    CAutoCompleteCombo* class_box_;
    CAutoCompleteCombo* user_box_;
};

}  // namespace framework
