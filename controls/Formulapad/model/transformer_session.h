// The transformer side of the formula editor control, without a window: the window forwards its mouse
// events here (client points and the Shift state) when the control is in transformer mode and not locked,
// the host's answers come in through the operation results, and the events go out through an interface.
#pragma once

#include <string>

#include "drag_session.h"
#include "templates.h"

namespace formulapad {

class CFormulaEditorCore;
class CFPException;
class CRowMultySel;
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

    // Mouse handlers; each answers whether the control must redraw. A press on a vertex may begin a
    // drag: the window then captures the mouse while Dragging() and releases it when the drag ends.
    bool OnLeftButtonDown(int x, int y, bool shift);
    bool OnMouseMove(int x, int y, bool shift);
    bool OnLeftButtonUp(int x, int y);
    bool OnLeftDoubleClick(int x, int y);
    bool OnRightButtonDown(int x, int y, bool shift);
    bool OnMouseLeave();
    // Gives a drag up without a drop, as when the window loses the mouse capture.
    void CancelDrag();
    // From a press on a vertex until the release: the window holds the mouse capture meanwhile.
    bool Dragging() const { return armed_ || drag_.Active(); }
    // How far the mouse moves from the press before the drag begins.
    static constexpr int kDragStartDistance = 2;
    // The feedback of the last point of the drag, for the mouse cursor.
    DropEffect DragEffect() const { return drag_effect_; }

    // The control's operations behind the handlers; each refuses while an operation is pending. A drag
    // of the vertex pressed at the point begins once the mouse moves away from it.
    bool StartVertexDrag(const CTreeVertex* vertex, int x, int y);
    // The drag was dropped on the vertex under the release point.
    void OnVertexDropped();
    bool FireVertexDblClick(const CTreeVertex* vertex);
    bool FireVertexRClick(const CTreeVertex* vertex);

    // The host's answer to the pending operation, as engine text or as lexeme text. The control redraws
    // after each.
    void SetOperationResult(bool successful, const std::string& data);
    bool SetLexemOperationResult(bool successful, const std::string& lexeme_text);
    // The appliers of a result, chosen by the pending operation; each answers whether the formula changed.
    // A result that does not read shows "Error: Maybe, wrong syntax." and changes nothing; one whose
    // templates would nest deeper in its place than the lexeme-text reader takes shows message 1035 and
    // changes nothing. The second is for lines picked with Shift.
    bool ReplaceSelectionByResult(const std::string& text, bool engine_text);
    bool ReplaceMultiLineSelection(const std::string& text, bool engine_text);
    bool ApplyDragDropResult(const std::string& text, bool engine_text);

    // Entering transformer mode forgets any pending operation and the hover.
    void ClearPending();
    // Removes superfluous brackets from the core's tree, when it has one.
    void EliminateBrackets();

    PendingOperation Pending() const { return pending_; }
    // Vertices kept across calls; null once the tree they belong to is rebuilt.
    const CTreeVertex* PendingVertex() const;
    const CTreeVertex* HoverVertex() const;
    bool RightClickHeld() const { return right_click_; }
    const CDragSession& Drag() const { return drag_; }

  private:
    void SetResult(bool successful, const std::string& text, bool engine_text);
    // Answers whether the formula changed.
    bool ApplyResult(const std::string& text, bool engine_text);
    bool ReadResult(const std::string& text, bool engine_text, LexList& list, CFPException* error);
    bool FireClick(PendingOperation operation, const CTreeVertex* vertex);
    // After the formula changed: a new tree without superfluous brackets, or "Cannot rebuild tree.".
    void RebuildAfterChange();
    void BeginArmedDrag();
    void Highlight(const CTreeVertex* vertex);
    bool ClearHighlight();
    bool HasHighlight() const;
    // The multi-selection when it holds parts.
    CRowMultySel* Parts() const;
    const CTreeVertex* HitTest(int x, int y) const;
    // The nearest operation above the vertex written without a sign (factors side by side), within its
    // template argument; the vertex itself when there is none.
    static const CTreeVertex* ImpliedOperationAbove(const CTreeVertex* vertex);
    // The engine text of one part as a multi-selection of that part alone gives it.
    std::string VertexOvlanText(const CTreeVertex* vertex);
    bool InTransformerMode() const;
    void SetPendingVertex(const CTreeVertex* vertex);
    void SetHoverVertex(const CTreeVertex* vertex);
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
    // A press that becomes a drag when the mouse moves.
    bool armed_ = false;
    const CTreeVertex* armed_vertex_ = nullptr;
    int armed_version_ = -1;
    int press_x_ = 0;
    int press_y_ = 0;
};

}  // namespace formulapad
