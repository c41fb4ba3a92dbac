// A task window of plain text fields in place of the two formula editors: the condition field holds an
// engine text as typed (valid when not empty), the answer field what the calculator shows. It records the
// palette and the pane calls, and how often a text was built.
#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "task_window.h"

namespace calcdesk::testing {

class StandInTaskWindow final : public wxPanel, public TaskWindow {
  public:
    explicit StandInTaskWindow(wxWindow* parent) : wxPanel(parent) {
        condition = new wxTextCtrl(this, 101);
        answer = new wxTextCtrl(this, 102, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(condition, 1, wxEXPAND);
        column->Add(answer, 1, wxEXPAND);
        SetSizer(column);
    }

    wxWindow* Window() override { return this; }
    void Activate() override { condition->SetFocus(); }
    bool GetCondition(std::string& engine_text) override {
        engine_text = GetConditionText();
        return !engine_text.empty();
    }
    std::string GetConditionText() override {
        ++text_reads;
        return condition->GetValue().utf8_string();
    }
    void SetAnswer(std::string_view engine_text) override {
        answer->ChangeValue(wxString::FromUTF8(engine_text.data(), engine_text.size()));
    }
    std::string GetAnswerText() override {
        ++text_reads;
        return answer->GetValue().utf8_string();
    }
    bool HasCondition() override { return !condition->IsEmpty(); }
    bool HasAnswer() override { return !answer->IsEmpty(); }
    void ShowTools() override { tools = true; }
    void HideTools() override { tools = false; }
    void Undo() override { condition->Undo(); }
    void Redo() override { condition->Redo(); }
    bool CanUndo() override { return condition->CanUndo(); }
    bool CanRedo() override { return condition->CanRedo(); }
    void CopyAnswer() override {}
    void PasteCondition() override { condition->Paste(); }
    void SplitEvenly(int) override { ++even_splits; }

    wxTextCtrl* condition;
    wxTextCtrl* answer;
    bool tools = false;
    int even_splits = 0;
    // How often the condition's or the answer's text was built.
    int text_reads = 0;
};

}  // namespace calcdesk::testing
