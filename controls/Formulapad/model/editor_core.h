// The editing state of one formula editor: the formula, its drawing context, and, by mode, the cursor, the
// row selection, the operation tree and the undo history. The control holds one core and calls it for
// every method, key and mouse event; the core speaks to the user only through its message sink.
#pragma once

#include <memory>
#include <string>

#include "fp_exception.h"
#include "lex_cursor.h"
#include "message_sink.h"
#include "multi_selection.h"
#include "row_selection.h"
#include "templates.h"
#include "undo_history.h"
#include "vertex_tree.h"

namespace formulapad {

class CFormulaEditorCore {
  public:
    // Key codes the core handles.
    enum Key : int {
        kBackspace = 8,
        kEnter = 13,
        kEnd = 35,
        kHome = 36,
        kLeft = 37,
        kUp = 38,
        kRight = 39,
        kDown = 40,
        kInsert = 45,
        kDelete = 46
    };
    struct KeyResult {
        bool modified = false;
        bool caret_moved = true;
        bool redraw = false;
    };

    // Both sinks may be null: messages are then dropped and no caret is shown.
    explicit CFormulaEditorCore(MessageSink* messages = nullptr, CaretSink* caret = nullptr);
    ~CFormulaEditorCore();
    CFormulaEditorCore(const CFormulaEditorCore&) = delete;
    CFormulaEditorCore& operator=(const CFormulaEditorCore&) = delete;

    // Text forms. A text that does not read leaves the formula as it is, answers false and copies the
    // reader's code and message into the error record when one is given.
    std::string GetLexemText() const;
    std::string GetOvlanText() const;
    std::string GetMathMLText() const;
    // In transformer mode a formula that reads but has no operation tree is kept without a tree; the answer
    // is then true and the record gets code 0 with "Cannot rebuild tree.".
    bool SetLexemText(const std::string& text, CFPException* error = nullptr);
    bool SetOvlanText(const std::string& text, CFPException* error = nullptr);
    bool SetMathMLText(const std::string& text, CFPException* error = nullptr);
    // Transformation results read into a list of elements (a null entry is a line break), with the debug
    // log around the reading when it is switched on.
    bool ParseEngineTextLogged(const std::string& text, LexList& list, CFPException* error = nullptr);
    bool ParseLexemTextLogged(const std::string& text, LexList& list, CFPException* error = nullptr);
    // The debug log "TestLog.txt" in the user's cache folder; off by default.
    void SetDebugLog(bool on) { debug_log_ = on; }

    // Modes; each answers true except a switch to transformer mode on a formula without an operation
    // tree, which keeps the previous mode.
    EditorMode Mode() const { return mode_; }
    bool UseNone();
    bool UseViewer();
    bool UseEditor();
    bool UseTransformer();
    // Switches the operation tree alone on or off, for checks that only ask whether the formula has one.
    void UseVertexTree(bool on);
    // Switches the multi-selection alone on (empty) or off; transformer mode has it, other modes not.
    void UseMultiSelection(bool on);

    // Editing at the cursor; without a cursor nothing happens. Each insertion answers whether the
    // element went in: too deep a cursor path shows "Cannot insert lexeme..." and drops it.
    bool InsertChar(char c);
    bool InsertLexem(CRow& row, CRow::Node node, std::unique_ptr<CLexem> element);
    bool InsertFunction(int index);
    bool InsertMixedFrac(bool with_integer_part);
    bool InsertFrac();
    bool InsertRoot();
    bool InsertIndex(bool upper, bool lower);
    bool InsertProgmem();
    bool InsertSystem();
    bool InsertUnion();
    // 2 square, 3 curly, 4 bars, any other round; 1 also makes the round brackets persistent.
    bool InsertBrackets(int kind);
    bool InsertBool(bool value);
    // Refused silently when the school grade does not admit the symbol.
    bool InsertSpecOperator(int code);
    bool InsertSpecAtom(int code);
    // Inserts the elements of the lexeme text after the cursor; a text that does not read inserts nothing.
    bool InsertLexemText(const std::string& text, CFPException* error = nullptr);
    // Splits the current line at the cursor; the cursor goes to the start of the new line.
    void NewLine();
    KeyResult HandleKey(int key);
    // Empties the formula to one empty line.
    void Clear();
    void SetCursor(std::unique_ptr<CLexCursor> cursor);
    bool IsSymbolAllowed(int code) const;

    // Every edit records the formula before it and after it, so the history's newest snapshot is the
    // formula as it stands and Undo goes back to the state before the last edit. Undo and Redo first
    // record a formula changed since (by a text set or read back), which then counts as a state.
    void PushUndoSnapshot();
    bool Undo();
    bool Redo();

    // Runs the structure pass and builds the operation tree; false without a tree or when the formula has
    // none (the tree is then empty).
    bool RebuildTree();
    // Moves the lines of a union that stands alone in a line of a union into that union, at every depth
    // below the aggregate (the formula root when null).
    void ExpandNestedUnions(CAggregatTemplate* aggregate = nullptr);

    // Selects the formula font, saving the previous one on the drawing-tool stack.
    void PushFormulaFont(DrawingSurface& dc);
    // Lays out again only what changed since the last layout and the containers up to the root, as long
    // as the settings and the surface's text measures stay the same; otherwise the whole formula.
    void Layout(DrawingSurface& dc);
    // The next layout lays out the whole formula.
    void InvalidateLayout() { context_.InvalidateLayouts(); }
    // Lays the formula out first when it changed; shows the selection highlighted and places the caret.
    void Draw(DrawingSurface& dc);

    CFormulaRoot& Root() { return root_; }
    const CFormulaRoot& Root() const { return root_; }
    FormulaContext& Context() { return context_; }
    CLexCursor* Cursor() const { return cursor_.get(); }
    CRowSelection* Selection() const { return selection_.get(); }
    CVertexTree* Tree() const { return tree_.get(); }
    CRowMultySel* MultiSelection() const { return multi_selection_.get(); }
    // Counts the trees built and dropped: a vertex kept from an earlier count is gone.
    int TreeVersion() const { return tree_version_; }
    CUndoHistory* UndoHistory() const { return undo_.get(); }
    bool Changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }
    void ShowMessage(int id) const { context_.ShowMessage(id); }
    // Shows a text of its own, such as a reader's error.
    void ShowText(const std::string& text) const {
        if (messages_ != nullptr) messages_->Show(text);
    }

    // Where Layout puts the formula: its top-left corner at the origin (the default), or else the left end
    // of its axis.
    bool OriginAtTop() const { return origin_at_top_; }
    void SetOriginAtTop(bool on) { origin_at_top_ = on; }
    int OriginX() const { return origin_x_; }
    int OriginY() const { return origin_y_; }
    void SetOrigin(int x, int y) {
        origin_x_ = x;
        origin_y_ = y;
    }
    int Margin() const { return margin_; }
    void SetMargin(int margin) { margin_ = margin; }

  private:
    // The parts a mode has; the undo history may also be kept as it is.
    struct Parts {
        enum Undo { kOff, kOn, kKeep };
        bool cursor, selection, tree;
        Undo undo;
        bool multi_selection = false;
    };

    void SetMode(EditorMode mode);
    void UseParts(const Parts& parts);
    bool SetConvertedText(std::string (*to_lexeme_text)(std::string_view), const std::string& text,
                          const char* unknown_error, CFPException* error);
    void UseCursor(bool on);
    void UseSelection(bool on);
    void UseUndoHistory(bool on);
    // Places the cursor at the end of the formula.
    void ResetCursor();
    void ResetSelection(bool clear_highlights);
    // Replaces the formula by the elements of the list.
    void ReplaceFormula(LexList& list);
    bool InsertAtCursor(std::unique_ptr<CLexem> element);
    // Before an edit at the cursor: false without a cursor; else the selection is cleared first, since the
    // edit may move or destroy the elements it points to, and the formula recorded for undo.
    bool Editing();
    // After an insertion that went in: the formula changed and its snapshot is pushed.
    bool Inserted(bool inserted);
    // Undo (back) or redo; the cursor goes to the end of the restored formula.
    bool StepThroughHistory(bool back);
    void LayOutAtOrigin(DrawingSurface& dc);
    bool ParseLogged(const std::string& text, bool engine_text, LexList& list, CFPException* error);

    FormulaContext context_;
    MessageSink* messages_;
    CaretSink* caret_;
    CFormulaRoot root_;
    std::unique_ptr<CUndoHistory> undo_;
    std::unique_ptr<CRowSelection> selection_;
    std::unique_ptr<CLexCursor> cursor_;
    std::unique_ptr<CVertexTree> tree_;
    // Its parts point into the tree and the formula: it goes before either changes.
    std::unique_ptr<CRowMultySel> multi_selection_;
    int tree_version_ = 0;
    // What the last layout was made with.
    DrawingSettings laid_out_settings_;
    const void* laid_out_measures_ = nullptr;
    EditorMode mode_ = EditorMode::none;
    bool changed_ = true;
    bool debug_log_ = false;
    bool origin_at_top_ = true;
    int origin_x_ = 2;
    int origin_y_ = 2;
    int margin_ = 2;
};

}  // namespace formulapad
