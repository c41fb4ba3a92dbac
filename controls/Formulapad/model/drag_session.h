// A transformer drag inside the control's own window: the control captures the mouse when a drag begins
// on a vertex and feeds the session the points the mouse passes, then the point where the button goes up.
// The session answers the feedback effect of each point and highlights the vertex under it.
#pragma once

namespace formulapad {

class CFormulaEditorCore;
class CTreeVertex;

// The feedback of a point during a drag, with the values of the system's drop effects.
enum DropEffect : int { kDropNone = 0, kDropCopy = 1, kDropMove = 2, kDropLink = 4 };

class CDragSession {
  public:
    explicit CDragSession(CFormulaEditorCore& core) : core_(core) {}

    // A drag begins on the source vertex: nothing is accepted until the mouse enters over a vertex.
    void Begin(const CTreeVertex* source);
    // The drag takes up the press point as the first point over the window.
    DropEffect Enter(int x, int y);
    // The mouse moves over the window: highlights the vertex under it; `redraw` tells when the vertex
    // hovered before was neither the source nor this one.
    DropEffect Over(int x, int y, bool& redraw);
    // The button went up over the window: answers whether the control handles the drop at the point,
    // which it does when the last feedback accepted one.
    bool Drop(int x, int y);
    // The drag ends without a drop (the capture was lost or Escape pressed).
    void Cancel();
    // Forgets the source, the hover and the kind of the last drop.
    void Reset();

    bool Active() const { return active_; }
    // The vertices of the drag; null once the tree they belong to is rebuilt.
    const CTreeVertex* Source() const { return Held(source_); }
    const CTreeVertex* Target() const { return Held(target_); }
    // The move kind of the last drop that the host must compute.
    int DropKind() const { return drop_kind_; }
    void SetDropKind(int kind) { drop_kind_ = kind; }
    // The vertex under a point, or null when there is no tree.
    const CTreeVertex* VertexAt(int x, int y) const;

  private:
    bool ReadyForFeedback() const;
    const CTreeVertex* Held(const CTreeVertex* vertex) const;

    CFormulaEditorCore& core_;
    bool active_ = false;
    bool accepting_ = false;
    const CTreeVertex* source_ = nullptr;
    const CTreeVertex* target_ = nullptr;
    const CTreeVertex* last_hovered_ = nullptr;
    int drop_kind_ = 0;
    int version_ = -1;
    DropEffect last_effect_ = kDropNone;
};

}  // namespace formulapad
