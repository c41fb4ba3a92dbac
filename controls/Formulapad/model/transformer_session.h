// The transformer side of the formula editor control, without a window: the window forwards its mouse
// events here (client points and the Shift state) when the control is in transformer mode and not locked,
// the host's answers come in through the operation results, and the events go out through an interface.
#pragma once

#include <string>

#include "drag_session.h"

namespace formulapad {

class CFormulaEditorCore;
class CTreeVertex;

// The operation the control waits for the host to compute.
enum class PendingOperation : int { none = 0, double_click = 1, right_click = 2, drag_drop = 3 };

// The operation-kind code of a clicked vertex, derived from its element: 1 "+", 2 subtraction, 3 unary
// "-", 4 "*", 5 division, 6 power, 7 round brackets, 8 an order relation, 9 another relation, 10 a
// letter or lower index, 11 absolute value, 12 a system or union, 13 a number, 14 a root, 16 a
// progression member, 17 membership, 0 anything else.
int OperationKindCode(const CTreeVertex* vertex);
// The code of a drop the host computes: 12 for two lines of a system, else by the sign below the lowest
// common ancestor of source and target: 4 product, 1 sum, 8 relation, 0 anything else.
int DragDropKindCode(const CTreeVertex* source, const CTreeVertex* target, int move_kind);

// The events of transformer mode; the host may call back into the session from each of them.
class TransformerEvents {
  public:
    virtual ~TransformerEvents() = default;
    // The left button went down in transformer mode.
    virtual void OperationLClick() = 0;
    // A right click or a double click picked a part; `data` is its engine text.
    virtual void OperationRClick(int code, const std::string& data) = 0;
    virtual void OperationDblClick(int code, const std::string& data) = 0;
    // A drop the host must compute; both texts are engine text.
    virtual void OperationDragDrop(int code, const std::string& source_data,
                                   const std::string& destination_data) = 0;
    // The control carried a drop out itself.
    virtual void FormulaTransformed() = 0;
};

class CTransformerSession {
  public:
    // `events` may be null: the events are then dropped.
    CTransformerSession(CFormulaEditorCore& core, TransformerEvents* events);

    // Mouse handlers; each answers whether the control must redraw. The window captures the mouse while
    // Dragging() and releases it when the drag ends.
    bool OnLeftButtonDown(int x, int y, bool shift);
    bool OnMouseMove(int x, int y, bool shift);
    bool OnLeftButtonUp(int x, int y);
    bool OnLeftDoubleClick(int x, int y);
    bool OnRightButtonDown(int x, int y, bool shift);
    bool OnMouseLeave();
    // The captured mouse left or re-entered the window during a drag.
    void OnDragLeave();
    DropEffect OnDragEnter(int x, int y);
    bool Dragging() const { return drag_.Active(); }
    // The feedback of the last point of the drag, for the mouse cursor.
    DropEffect DragEffect() const { return drag_effect_; }

    // The control's operations behind the handlers.
    bool StartVertexDrag(const CTreeVertex* vertex);
    void OnVertexDropped(int x, int y);
    bool FireVertexDblClick(const CTreeVertex* vertex);
    bool FireVertexRClick(const CTreeVertex* vertex);

    // The host's answer to the pending operation, as engine text or as lexeme text.
    void SetOperationResult(bool successful, const std::string& data);
    bool SetLexemOperationResult(bool successful, const std::string& lexeme_text);
    // The appliers of a result, chosen by the pending operation.
    void ReplaceSelectionByResult(const std::string& text, bool engine_text);
    bool ReplaceMultiLineSelection(const std::string& text, bool engine_text);
    void ApplyDragDropResult(const std::string& text, bool engine_text);

    // Entering transformer mode forgets any pending operation and the hover.
    void ClearPending();
    // Removes superfluous brackets from the core's tree, when it has one.
    void EliminateBrackets();

    PendingOperation Pending() const { return pending_; }
    const CTreeVertex* PendingVertex() const;
    const CTreeVertex* HoverVertex() const;
    bool RightClickHeld() const { return right_click_; }
    const CDragSession& Drag() const { return drag_; }

  private:
    void SetResult(bool successful, const std::string& text, bool engine_text);
    bool ApplyResult(const std::string& text, bool engine_text);
    void RebuildAfterChange();
    void Highlight(const CTreeVertex* vertex);
    bool ClearHighlight();
    const CTreeVertex* HitTest(int x, int y) const;
    // Engine text of one vertex's range, as a one-part multi-selection gives it.
    std::string VertexOvlanText(const CTreeVertex* vertex);
    bool InTransformerMode() const;
    // Vertices kept across calls hold only while the tree they belong to stands.
    const CTreeVertex* Current(const CTreeVertex* vertex, int tree_version) const;

    CFormulaEditorCore& core_;
    TransformerEvents* events_;
    CDragSession drag_;
    DropEffect drag_effect_ = kDropNone;
    PendingOperation pending_ = PendingOperation::none;
    const CTreeVertex* pending_vertex_ = nullptr;
    int pending_version_ = -1;
    const CTreeVertex* hover_vertex_ = nullptr;
    int hover_version_ = -1;
    bool right_click_ = false;
};

}  // namespace formulapad
