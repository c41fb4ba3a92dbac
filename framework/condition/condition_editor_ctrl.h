// The condition editor's window: a child window in which the user types a task condition or a step
// description, with a caret between items, Return for a line break, Alt+M for a new formula, the mouse
// wheel and a scroll indicator at the right edge. The editing itself is ConditionEditor's; this window
// forwards its events there, measures text with its font and draws the items into an off-screen bitmap.
#pragma once

#include <wx/window.h>

#include <string>
#include <unordered_map>

#include "condition_editor.h"

namespace com {
class ClassLoader;
}

class CConditionEditorCtrl : public wxWindow, private ConditionFormulaFactory, private TextMetrics {
  public:
    // With `controls`, formulas are formula editor controls made through it; without it, or when a control
    // cannot be made, island windows that keep the formula's MathML.
    CConditionEditorCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, com::ClassLoader* controls = nullptr);
    ~CConditionEditorCtrl() override;

    // Appends the text at the caret, MathML islands as formulas; true.
    bool SetConditionText(const std::string& text);
    std::string GetConditionText() const { return editor_.GetConditionText(); }
    // Inserts a formula at the caret, read from the MathML or empty; true.
    bool InsertFormula(const std::string* mathml);
    void SetBackColor(const wxColour& colour);
    void SetReadOnly(bool read_only);
    void RemoveAllItems();
    void RecalcLayout() { editor_.RecalcLayout(); }

    const ConditionEditor& editor() const { return editor_; }

  private:
    std::unique_ptr<ConditionFormula> CreateFormula(int child_id) override;
    ItemSize TextExtent(const std::string_view& text) override;

    void UpdateCaret();
    void Paint(wxDC& target);
    void ClickAt(wxPoint at);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);

    // Typed text repeats its characters: each text is measured once.
    com::ClassLoader* controls_;
    std::unordered_map<std::string, ItemSize> extents_;
    wxColour text_colour_ = *wxBLACK;
    wxColour accent_colour_;
    ConditionEditor editor_;
};
