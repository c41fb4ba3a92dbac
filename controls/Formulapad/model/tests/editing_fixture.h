// A formula being edited: its cursor, selection and a caret that records where it was put, laid out
// again after every step with fixed metrics (every character 10 wide and 20 high).
#pragma once

#include <string>

#include "caret_sink.h"
#include "formula_fixture.h"
#include "lex_cursor.h"
#include "messages.h"

namespace formulapad {

struct RecordingCaret : CaretSink {
    int x = -1, y = -1, height = -1;
    bool shown = false;
    void Place(int at_x, int at_y) override { x = at_x, y = at_y; }
    void SetHeight(int h) override { height = h; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
};

struct Edited : Formula {
    CRowSelection selection;
    RecordingCaret caret;
    CLexCursor cursor{context, selection, &caret};
    FixedMetricSurface dc;

    // The cursor starts at the end of the formula, as after any text change.
    explicit Edited(const std::string& text) : Formula(text) {
        SetSchoolGrade(9);
        LayOut();
        cursor.Reset(root.get(), kMoveLeft);
        LayOut();
    }
    void LayOut() {
        root->LayoutWithFont(dc, 0, 100);
        cursor.UpdateCaret();
    }
    void Move(int command, int times = 1) {
        for (int i = 0; i < times; ++i) cursor.Move(command);
        LayOut();
    }
    bool Type(const std::string& text) {
        bool changed = false;
        for (char c : text) changed = cursor.InsertChar(c) || changed;
        LayOut();
        return changed;
    }
    void Backspace() {
        cursor.Backspace();
        LayOut();
    }
    void Delete() {
        cursor.Delete(true);
        LayOut();
    }
    CLexem* Top() const { return cursor.TopElement(); }
    // The position the cursor holds in an element on its path; -1 when the element is not on it.
    int PartIn(const CLexem& element) const {
        for (int i = 1; i <= cursor.Depth(); ++i) {
            if (cursor.At(i).element == &element) return cursor.At(i).part;
        }
        return -1;
    }
    bool OnPath(const CLexem& element) const { return PartIn(element) >= 0; }
    // What stands before the caret in its row: "" at the start of a row, else that element's text.
    std::string Behind() const {
        if (Top()->Kind() == kPlaceholderKind) return "";
        return Top()->GetLexemText();
    }
};

}  // namespace formulapad
