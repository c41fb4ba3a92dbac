// Argument rows: every template argument and every line of a formula. They keep a placeholder at their
// head and carry the structure pass that turns typed brackets, intervals and mixed numbers into templates.
#pragma once

#include "lexem.h"

namespace formulapad {

class CArgRow : public CRow {
public:
    CArgRow();
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    Node DeleteAt(Node node, bool backward, int& status) override;
    void PrepareTree(int& status) override;

    // Puts the element in the node's place; the old element is not destroyed.
    void ReplaceAt(Node node, CLexem* element);
    // The closing bracket that matches the opening one at the node, or End().
    Node FindClosingBracket(Node opening);
    // Turns a typed interval starting at the node into an interval template; true when it did.
    bool MakeInterval(Node node, Node& before_interval);

    bool AlwaysBracketed() const { return always_bracketed_; }
    void SetAlwaysBracketed(bool on) {
        always_bracketed_ = on;
        MarkLayoutDirty();
    }
    bool BracketsWhenNeeded() const { return brackets_when_needed_; }

protected:
    void SetBracketsWhenNeeded(bool on) {
        brackets_when_needed_ = on;
        MarkLayoutDirty();
    }
    bool Bracketed() const;

private:
    bool TidySigns(Node previous, Node& node);
    bool UnwrapBrackets(Node& previous, Node& node, int& status);
    bool MakeMixedNumber(Node previous, Node& node);
    bool ConvertBrackets(Node& node, int& status);

    bool brackets_when_needed_ = false;
    bool always_bracketed_ = false;
};

// A line of an aggregate. Deleting at its placeholder reports status 4 and deletes nothing: the editor
// joins the line with the one before it. Deleting at no node in an empty line takes the line out of its
// aggregate and destroys it (status 3; the root keeps an only line).
class CLineRow : public CArgRow {
public:
    Node DeleteAt(Node node, bool backward, int& status) override;
};

class CIndexBaseRow : public CArgRow {
public:
    CIndexBaseRow() {
        SetEngineBracketing(true);
        SetBracketsWhenNeeded(true);
    }
    bool NeedsBrackets() const override;
    void SelectFont(DrawingSurface&) override {}
    void RestoreFont(DrawingSurface&) override {}
};

class CExponentRow : public CArgRow {
public:
    void SelectFont(DrawingSurface& dc) override;
};

}  // namespace formulapad
