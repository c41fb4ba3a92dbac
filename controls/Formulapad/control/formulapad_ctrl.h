// The formula editor control without its window: every member a host calls, the properties it keeps and
// saves, the template commands and the keys its window forwards. It owns one editor core; it tells the host
// through its events, shows the user messages through its message sink and reaches its window, when it has
// one, through its view. A host with no window drives it all the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "drawing.h"
#include "editor_core.h"
#include "message_sink.h"
#include "transformer_session.h"
#include "window_painting.h"

namespace formulapad {

// What the control tells its host, the transformer's events among them; fired synchronously, so a handler
// may call back into the control.
class FormulapadEvents : public TransformerEvents {
  public:
    virtual void FormulaChanged() = 0;
    virtual void ToolsDialogClosed() = 0;
};

// The clipboard the control copies lexeme text to and pastes it from.
class FormulapadClipboard {
  public:
    virtual ~FormulapadClipboard() = default;
    // False when the text could not be put there.
    virtual bool SetText(const std::string& text) = 0;
    // Nothing when the clipboard holds no text or cannot be read.
    virtual std::optional<std::string> GetText() = 0;
};

// The control's window, as the control reaches it; a control without a window has no view.
class FormulapadView {
  public:
    virtual ~FormulapadView() = default;
    // Repaints the control at once.
    virtual void Redraw() = 0;
    // The size the control needs on its window: the formula with its margins below the caption.
    virtual Extent OptimalSize() = 0;
    // The process's template palette: aims it at this control, opening its window when there is none;
    // true when it opened one.
    virtual bool CreateToolsDialog() = 0;
    virtual void DestroyToolsDialog() = 0;
};

// Where the control's persisted properties go and come from, by name.
class FormulapadPropertyStore {
  public:
    virtual ~FormulapadPropertyStore() = default;
    virtual std::optional<std::string> ReadText(const std::string& name) = 0;
    virtual std::optional<std::int32_t> ReadNumber(const std::string& name) = 0;
    virtual void WriteText(const std::string& name, const std::string& value) = 0;
    virtual void WriteNumber(const std::string& name, std::int32_t value) = 0;
};

class CFormulapadCtrl {
  public:
    // Lexeme texts are refused beyond this length before they are read, whichever way they come in: the
    // host's call or operation result, the clipboard, a saved control.
    static constexpr std::size_t kMaxLexemText = 1 << 20;
    // Without a window the control reports this size.
    static constexpr int kSizeWithoutWindow = 10;
    // The clipboard, the sinks and the events must outlive the control.
    CFormulapadCtrl(FormulapadEvents& events, FormulapadClipboard& clipboard, MessageSink* messages,
                    CaretSink* caret = nullptr);
    ~CFormulapadCtrl();
    CFormulapadCtrl(const CFormulapadCtrl&) = delete;
    CFormulapadCtrl& operator=(const CFormulapadCtrl&) = delete;

    // The window comes and goes with in-place activation; null while there is none.
    void SetView(FormulapadView* view);
    CFormulaEditorCore& Core() { return core_; }
    // The transformer side, which takes the window's mouse in transformer mode.
    CTransformerSession& Transformer() { return transformer_; }

    // Methods, in the order of their dispatch identifiers.
    void AboutBox() {}
    void UseEditor();
    bool Copy();
    bool Paste();
    void Clear();
    bool DeleteSelection();
    bool Cut();
    bool CreateToolsDialog();
    void DestroyToolsDialog();
    std::string GetMathMLText() const;
    std::string GetOvlanText() const;
    bool SetOvlanText(const std::string& text);
    void UseViewer();
    // The host's answer to the pending transformer operation, in engine text or in lexeme text.
    void SetOperationResult(bool successful, const std::string& data);
    void SetDefultFontSize(int width, int height);
    int GetDefaulFontWidth();
    int GetDefaultFontHeight();
    void SetTopLeftPosition(int x, int y);
    Extent GetOptimalSize();
    bool Undo();
    bool CanUndo() const;
    bool Redo();
    bool CanRedo() const;
    // False with message 1008 for a type outside the table, and outside editor mode.
    bool AddLexem(int type);
    void SetGridData(const GridData& grid);
    const GridData& Grid() const { return grid_; }
    bool AddTool(int) { return true; }
    bool AddToolsGroup(int) { return true; }
    // Whether the formula builds an operation tree; the control's mode and its parts stay as they were.
    bool IsFormulaValid();
    void RemoveAllTools() {}
    void SetLanguge(int id);
    int GetLanguage() const;
    // 0, 7, 8 or 9 (0 clears the grade); any other value changes nothing and answers false.
    bool SetSchoolClass(int grade);
    bool GetSelectedLexemText(std::string& text) const;
    bool GetValidOvlanText(std::string& text);
    bool CopyAll();
    // Copies the whole formula, then empties it in editor mode.
    bool CutAll();
    // Pastes and gives the pasted text; false when nothing came.
    bool PasteAll(std::string& text);
    bool UseTransformer();
    bool SetLexemOperationResult(bool successful, const std::string& lexeme_text);
    bool SetMathMLText(const std::string& text);
    int CheckGraphicFormulaValid(int flags);

    // Properties.
    std::string GetLexemText() const;
    bool SetLexemText(const std::string& text);
    // The mode 0 to 3; a value outside changes nothing.
    int GetState() const;
    void SetState(int state);
    Colour GetBackColor() const { return back_colour_; }
    void SetBackColor(Colour colour);
    bool GetLocked() const { return locked_; }
    void SetLocked(bool on);
    bool GetScrollingLocked() const { return scrolling_locked_; }
    void SetScrollingLocked(bool on);
    bool GetEliminateBrackets() const { return eliminate_brackets_; }
    void SetEliminateBrackets(bool on);
    bool GetShowAggregativeSymbol() const { return show_aggregative_symbol_; }
    void SetShowAggregativeSymbol(bool on);
    Colour GetColorAggregativeSymbol() const { return colour_aggregative_symbol_; }
    void SetColorAggregativeSymbol(Colour colour);
    const std::string& GetCaption() const { return caption_; }
    void SetCaption(const std::string& caption);
    std::int16_t GetBorderStyle() const { return border_style_; }
    void SetBorderStyle(std::int16_t style);
    std::int16_t GetAppearance() const { return appearance_; }
    void SetAppearance(std::int16_t appearance);
    // Set by every property change; a saved control starts unmodified.
    bool Modified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }

    // Persistence: the formula's lexeme text and the mode, the colours and flags; loading applies the text
    // before the mode. A saved text that does not read, or is too long, leaves the formula empty.
    void Save(FormulapadPropertyStore& store) const;
    void Load(FormulapadPropertyStore& store);
    // The container's reset: unlocked, mode none.
    void ResetState();

    // A palette command or an AddLexem row: editor mode only; an id outside the table shows "Unknown
    // template".
    void InsertTemplateCommand(int id);

  private:
    void Redraw();
    void Changed();
    bool HasRowSelection() const;
    void ShowError(const CFPException& error) const;

    FormulapadEvents& events_;
    FormulapadClipboard& clipboard_;
    MessageSink* messages_;
    CFormulaEditorCore core_;
    CTransformerSession transformer_;
    FormulapadView* view_ = nullptr;
    GridData grid_;
    Colour back_colour_ = 0xFFFFFF;
    bool locked_ = false;
    bool scrolling_locked_ = false;
    bool eliminate_brackets_ = false;
    bool show_aggregative_symbol_ = true;
    Colour colour_aggregative_symbol_ = 0;
    std::string caption_;
    std::int16_t border_style_ = 0;
    std::int16_t appearance_ = 0;
    bool modified_ = false;
};

}  // namespace formulapad
