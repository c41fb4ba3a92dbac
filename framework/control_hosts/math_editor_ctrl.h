// The host's wrapper of the formula editor control: made in a host window by the editor's class id, every
// member called by its dispatch identifier. Texts are UTF-8; colours 0x00BBGGRR. A call the control refuses,
// or a call before the control exists, throws control_hosts::DispatchError in the caller.
#pragma once

#include <cstdint>
#include <string>

#include "hosted_control.h"

class CMathEditorCtrl : public control_hosts::HostedControl {
  public:
    // Creates the editor control as a child of `parent`; false when it cannot be made (GetLastError).
    bool Create(com::ClassLoader& loader, wxWindow* parent, const wxRect& rect, int child_id);

    std::uint32_t GetBackColor() const;
    void SetBackColor(std::uint32_t colour);
    bool GetLocked() const;
    void SetLocked(bool locked);
    bool GetEliminateBrackets() const;
    void SetEliminateBrackets(bool eliminate);
    bool GetShowAggregativeSymbol() const;
    void SetShowAggregativeSymbol(bool show);

    void UseEditor();
    void UseViewer();
    bool UseTransformer();
    bool Paste();
    bool CopyAll();
    void Clear();
    bool CreateToolsDialog();
    void DestroyToolsDialog();

    std::string GetMathMLText() const;
    bool SetMathMLText(const std::string& mathml);
    // The formula as engine text.
    std::string GetOvlanText() const;
    bool SetOvlanText(const std::string& engine_text);
    std::string GetLexemText() const;
    void SetLexemText(std::string lexeme_text);
    // The lexeme text of the selection; false when nothing is selected.
    bool GetSelectedLexemText(std::string& text) const;
    void SetOperationResult(bool successful, const std::string& data);

    void GetOptimalSize(std::int32_t* width, std::int32_t* height) const;
    void SetGridData(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy, bool show_vertical,
                     bool show_horizontal, std::int32_t colour);

    bool Undo();
    bool CanUndo() const;
    bool Redo();
    bool CanRedo() const;

    bool IsFormulaValid() const;
    std::int32_t IsGraficFormulaValid(std::int32_t check_flags) const;
    std::int32_t CheckGraphicFormulaValid(std::int32_t check_flags) const;
    void SetLanguge(std::int32_t language);
    bool SetSchoolClass(std::int32_t grade);
};
