// The element protocol of the formula model, the empty placeholder and the row.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing.h"
#include "formula_context.h"

namespace formulapad {

enum LexemKind : int { kRowKind = 1, kPlaceholderKind = 2, kCharacterKind = 3, kSpecialKind = 4, kTemplateKind = 5 };

// Subkinds of elements that are not templates (templates carry their template code).
enum LexemSubkind : int { kDigitRowSub = 1, kNumberSub = 3, kBracketSub = 4, kCharSub = 5, kSignSub = 6, kAtomSub = 26 };

class CLexem;
class CCursorPath;
// Elements built by a reader, in order; a null entry is a line break.
using LexList = std::vector<std::unique_ptr<CLexem>>;

class CLexem {
public:
    CLexem(int kind, int subkind) : kind_(kind), subkind_(subkind) {}
    virtual ~CLexem() = default;
    CLexem(const CLexem&) = delete;
    CLexem& operator=(const CLexem&) = delete;

    virtual void SetHighlight(bool on) { highlighted_ = on; }
    // Computes the box with the left edge at x and the axis at the given y. Only LayoutWithFont calls it.
    virtual void Layout(DrawingSurface& dc, int x, int axis) = 0;
    virtual void Offset(int dx, int dy);
    virtual void SetContext(FormulaContext* core, CLexem* container);
    // The cursor comes into the element with a command (Left: from its right, Right: from its left, Up:
    // from below, Down: from above, or at a point): the element pushes itself and places the cursor.
    // Status 0 on success, 1 when it cannot take the cursor. A plain element is one cursor stop.
    virtual int CursorCommand(CCursorPath& cursor, int command, int& status);
    // The element on top of the path handles a move; 0 with status 1 lets the cursor leave it.
    virtual int MoveCursor(CCursorPath& cursor, int command, int& status);
    // A point inside the box (edges included) enters the element there; answers whether it did. A miss
    // leaves the cursor path as it was.
    virtual int HitTest(CCursorPath& cursor, int x, int y);
    // The structure pass; status becomes 1 on a structural error.
    virtual void PrepareTree(int& status) { (void)status; }
    virtual void Draw(DrawingSurface& dc) = 0;
    virtual void SelectFont(DrawingSurface& dc) { (void)dc; }
    virtual void RestoreFont(DrawingSurface& dc) { (void)dc; }

    // Lays the element out in its font; an element whose layout still holds (see MarkLayoutDirty) and which
    // meets the font it was laid out in is only moved to x and the axis, its texts not measured again.
    void LayoutWithFont(DrawingSurface& dc, int x, int axis);
    // The element changed in a way its size may show: it and every container up to the root are laid out
    // again at the next layout. Every change of an element's content, parts or layout options calls it.
    void MarkLayoutDirty();
    void DrawWithFont(DrawingSurface& dc);
    std::string GetLexemText() const;
    bool Contains(int x, int y) const {
        return x >= box_.left && x <= box_.left + box_.width && y >= box_.top && y <= box_.top + box_.height;
    }

    int Kind() const { return kind_; }
    int Subkind() const { return subkind_; }
    const Box& GetBox() const { return box_; }
    int Axis() const { return axis_; }
    bool Highlighted() const { return highlighted_; }
    CLexem* Container() const { return container_; }
    FormulaContext* Core() const { return core_; }

protected:
    void SetSubkind(int subkind) {
        subkind_ = subkind;
        MarkLayoutDirty();
    }
    void SetBox(const Box& box, int axis) {
        box_ = box;
        axis_ = axis;
    }
    // A box of the extent centred on the axis.
    void SetCentredBox(int x, int axis, Extent extent) { SetBox({x, axis - extent.height / 2, extent.width, extent.height}, axis); }

private:
    int kind_;
    int subkind_;
    Box box_;
    int axis_ = 0;
    bool highlighted_ = false;
    CLexem* container_ = nullptr;
    FormulaContext* core_ = nullptr;
    // What the last layout started from: the box equals a layout at (laid_x_, laid_axis_) in laid_font_
    // while the element is clean and the context's layout generation is still laid_generation_.
    bool layout_dirty_ = true;
    int laid_x_ = 0;
    int laid_axis_ = 0;
    int laid_generation_ = 0;
    FontSpec laid_font_;
};

// The placeholder of an empty row.
class CEmptyLexem : public CLexem {
public:
    CEmptyLexem() : CLexem(kPlaceholderKind, 0) {}
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    int CursorCommand(CCursorPath& cursor, int command, int& status) override;
    bool Visible() const { return visible_; }
    void SetVisible(bool on) {
        if (visible_ == on) return;
        visible_ = on;
        MarkLayoutDirty();
    }

private:
    bool visible_ = true;
};

class CRow : public CLexem {
public:
    using Node = std::list<CLexem*>::iterator;

    CRow() : CLexem(kRowKind, 0) {}
    ~CRow() override;

    void SetHighlight(bool on) override;
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Offset(int dx, int dy) override;
    void SetContext(FormulaContext* core, CLexem* container) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
    int CursorCommand(CCursorPath& cursor, int command, int& status) override;
    int MoveCursor(CCursorPath& cursor, int command, int& status) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    // Places the cursor on the element whose flat index (see FlatIndex) is given, entering it with the
    // command; answers whether the row holds that index.
    int EnterAt(CCursorPath& cursor, int flat_index, int command);

    // Inserts after the node (at the head when the node is End()); the row takes the element. Rows that
    // refuse the element destroy it and answer false.
    virtual bool InsertAfter(Node node, CLexem* element, Node* inserted = nullptr);
    virtual void Add(CLexem* element, bool at_tail = true);
    // Destroys the node's element; answers the neighbour. Status 2 tells that the row removed itself.
    virtual Node DeleteAt(Node node, bool backward, int& status);
    virtual bool NeedsBrackets() const;

    // One single-character element per character, after the node (at the head when End()).
    void InsertChars(std::string_view text, Node after);
    // Takes the elements of the list; a null entry is a line break when the row is a line of an aggregate,
    // else it is skipped.
    void AppendList(LexList& list);
    // Takes the elements of the list, inserting them after the node (after its predecessor unless `after`,
    // after the head when it has none); a null entry starts a new last line of the aggregate the row is a
    // line of, and is skipped in any other row.
    void InsertList(Node node, LexList& list, bool after);
    // Moves every element except placeholders to the end of the list, keeping their order.
    void ExtractAll(std::vector<CLexem*>& list);
    // Moves the elements strictly between the two nodes to the end of the list; placeholders stay.
    void ExtractBetween(Node from, Node to, std::vector<CLexem*>& list);
    // Moves the elements before the node (from the node itself when inclusive) to the front of the list,
    // keeping their order; placeholders stay.
    void ExtractBefore(Node node, std::vector<CLexem*>& list, bool inclusive);
    // Moves the elements after the node (from the node itself when inclusive) to the end of the list.
    void ExtractFrom(Node node, std::vector<CLexem*>& list, bool inclusive);
    // Appends, without moving, the elements from `from` to `to` (the ends left out unless inclusive);
    // a placeholder at the start is skipped.
    void CopyRange(std::vector<CLexem*>& list, Node from, Node to, bool inclusive);
    bool RemoveElement(CLexem* element);
    // Destroys every element except placeholders.
    void ClearElements();

    int FlatIndex(Node node) const;
    bool IsPlaceholderOnly() const;
    bool HasPlaceholder() const;
    bool IsSingleLatinLetter() const { return SingleElementMatches({kCharSub}, true); }
    bool IsSingleNumber() const { return SingleElementMatches({kNumberSub, 17, 18}, false); }
    bool IsSingleInteger() const { return SingleElementMatches({kNumberSub}, false); }
    // From the node (the first element after the placeholder when End()), past one sign, the element is
    // number-like; false when the stop node comes first.
    bool IsNumberLikeAt(Node node, Node stop);
    const CLexem* GetOperatorPrototype(int code) const { return Core() ? Core()->OperatorPrototype(code) : nullptr; }
    // The only element besides a leading placeholder, or null.
    CLexem* SingleElement() const;

    Node Begin() { return items_.begin(); }
    Node End() { return items_.end(); }
    const std::list<CLexem*>& Elements() const { return items_; }
    int RowType() const { return row_type_; }
    bool EngineBracketing() const { return engine_bracketing_; }
    void SetEngineBracketing(bool on) { engine_bracketing_ = on; }
    bool PlaceholderStop() const { return placeholder_stop_; }
    void SetPlaceholderStop(bool on) { placeholder_stop_ = on; }

protected:
    void SetRowType(int type) { row_type_ = type; }
    // The head placeholder is visible exactly when it is the only element.
    void ApplyPlaceholderRule();
    void Adopt(CLexem* element) { element->SetContext(Core(), this); }
    // The list handed out for a change: the row is laid out again.
    std::list<CLexem*>& Items() {
        MarkLayoutDirty();
        return items_;
    }

private:
    // Moves the elements of [from, to) except placeholders to the list, or destroys them without one.
    void MoveOut(Node from, Node to, std::vector<CLexem*>* list);
    bool SingleElementMatches(std::initializer_list<int> subkinds, bool latin) const;

    std::list<CLexem*> items_;
    int row_type_ = 0;
    bool engine_bracketing_ = false;
    bool placeholder_stop_ = false;
};

}  // namespace formulapad
