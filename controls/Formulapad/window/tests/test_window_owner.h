// A small owner of the control's window for window tests: an editor core with a recording message sink,
// the clipboard of the system, and counts of the events the window fires.
#pragma once

#include <string>
#include <vector>

#include "formulapad_window.h"
#include "lexeme_clipboard.h"
#include "recording_transformer_events.h"
#include "template_commands.h"

namespace formulapad {

struct RecordingMessageSink : MessageSink {
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

// Stands in for the control that owns the window. The window reads its state from the public
// fields, which a test may set directly, and the editing commands work on the real core. A command
// that goes through reports to Changed, which counts it and repaints.
class TestWindowOwner : public FormulapadWindowOwner {
  public:
    // The order of these members matters: the core takes the addresses of the sink and the caret,
    // and the session takes the core, so each is constructed before its user and destroyed after
    // it.
    RecordingMessageSink messages;
    WindowCaret caret;
    CFormulaEditorCore core{&messages, &caret};
    RecordingTransformerEvents transformer_events;
    CTransformerSession session{core, &transformer_events};
    // Null until a test sets it. HasWindow answers from it and Changed skips the repaint while it
    // is null.
    FormulapadWindow* window = nullptr;

    bool locked = false;
    bool scrolling_locked = false;
    bool design_mode = false;
    Colour back_colour = Rgb(255, 255, 255);
    GridData grid;
    std::string caption;
    int formula_changed = 0;
    int tools_dialog_closed = 0;

    CFormulaEditorCore& Core() override { return core; }
    WindowCaret& Caret() override { return caret; }
    CTransformerSession* Transformer() override { return &session; }
    bool Locked() const override { return locked; }
    bool ScrollingLocked() const override { return scrolling_locked; }
    Colour BackColor() const override { return back_colour; }
    GridData Grid() const override { return grid; }
    std::string Caption() const override { return caption; }
    bool DesignMode() const override { return design_mode; }
    // Shares its counter with Changed, so the count covers changes reported by the window and
    // those made by the commands below.
    void FormulaChanged() override { ++formula_changed; }

    // True only when something was selected and its text reached the clipboard; the selection
    // itself may be null, so that is tested first.
    bool Copy() override {
        CRowSelection* selection = core.Selection();
        return selection != nullptr && selection->HasSelection() &&
               PutLexemTextOnClipboard(selection->GetLexemText());
    }
    bool Cut() override {
        // Copying comes first, so a failed copy deletes nothing. Its success also shows that the
        // selection is not null.
        if (!Copy()) return false;
        core.Selection()->DeleteSelected();
        Changed();
        return true;
    }
    bool Paste() override {
        if (core.Mode() != EditorMode::editor) return false;
        std::optional<std::string> text = LexemTextFromClipboard();
        // Returns before the selection is deleted, so a clipboard without usable text leaves the
        // formula as it was.
        if (!text) return false;
        if (core.Selection()->HasSelection()) core.Selection()->DeleteSelected();
        core.InsertLexemText(*text);
        Changed();
        return true;
    }
    void Clear() override {
        if (core.Mode() != EditorMode::editor) return;
        core.Clear();
        Changed();
    }
    bool CopyAll() override { return PutLexemTextOnClipboard(core.GetLexemText()); }

    void InsertTemplateCommand(int id) override {
        // Ignored and unknown commands neither count as a change nor repaint.
        if (formulapad::InsertTemplateCommand(core, id) == CommandOutcome::inserted) Changed();
    }
    void ToolsDialogClosed() override { ++tools_dialog_closed; }
    bool HasWindow() const override { return window != nullptr; }

  private:
    void Changed() {
        ++formula_changed;
        if (window != nullptr) window->RepaintNow();
    }
};

}  // namespace formulapad
