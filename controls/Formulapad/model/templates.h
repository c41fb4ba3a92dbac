// Templates: elements that hold argument rows (fractions, brackets, intervals, indexes, roots, functions,
// aggregates) and the logical constant. This header holds their data; each family's geometry, drawing,
// hit testing and cursor tables live in the family's own source file.
#pragma once

#include <array>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "arg_row.h"
#include "numbers.h"
#include "template_codes.h"

namespace formulapad {

// One step of a template's cursor table: place the cursor on a part (0: the template as one stop) and
// enter that part with a command.
struct CursorStep {
    static constexpr int kLeave = -1;  // let the cursor leave the template
    static constexpr int kNone = -2;   // no further alternative
    int part = kNone;
    int command = 0;
};
// The alternatives of one case, tried in order: the first whose part exists is taken.
using CursorCell = std::array<CursorStep, 3>;
// How the cursor enters a template (by command) and moves inside it (by position and command).
struct CursorTable {
    std::array<CursorCell, 5> entry;
    std::array<std::array<CursorCell, 4>, 4> move;
};

class CTemplate : public CLexem {
public:
    enum Family { kGenericFamily = 0, kFractionFamily, kIndexFamily, kAggregateFamily, kBracketFamily,
                  kIntervalFamily, kFunctionFamily };

    CTemplate(int code, int family) : CLexem(kTemplateKind, code), family_(family) {}
    int Family() const { return family_; }
    int Code() const { return Subkind(); }

    // The argument rows that exist, in the order lexeme text writes them.
    virtual std::vector<CRow*> Parts() const = 0;

    void SetHighlight(bool on) override;
    void SetContext(FormulaContext* core, CLexem* container) override;
    void Offset(int dx, int dy) override;
    // Draws the parts in order.
    void Draw(DrawingSurface& dc) override;
    // Passes the structure pass to the parts; an empty part is an error.
    void PrepareTree(int& status) override;
    // Entering and moving follow the family's cursor table.
    int CursorCommand(CCursorPath& cursor, int command, int& status) override;
    int MoveCursor(CCursorPath& cursor, int command, int& status) override;

    // The row at a cursor position (1 and up), or null when the template has no such part.
    virtual CRow* PartAt(int position) const = 0;

protected:
    void SetCode(int code) { SetSubkind(code); }
    void Bind(CRow& row) { row.SetContext(Core(), this); }
    // The family's cursor table; by default the template is one stop that every move leaves.
    virtual const CursorTable& Cursor() const;
    // With the template on top of the path: the position becomes the part, which is entered with the
    // command (position 0 is the template itself).
    int PlaceAt(CCursorPath& cursor, int part, int command, int& status);
    // With the template on top of the path: the position becomes the part, whose hit test places the
    // cursor, or, when no element there takes the point, the part is entered at the point.
    void HitPart(CCursorPath& cursor, int part, int x, int y);
    // Pushes the template with position 0; false when the path is full.
    bool PushSelf(CCursorPath& cursor);
    // A point inside: the template is pushed and the first of parts 1 to 3 whose box holds the point
    // takes it (position 0 when none does). Answers whether the point was inside.
    int HitFirstPart(CCursorPath& cursor, int x, int y);
    // Takes the first alternative of the cell that applies.
    int Follow(CCursorPath& cursor, const CursorCell& cell, int& status);

private:
    int family_;
};

class CFracTemplate : public CTemplate {
public:
    CFracTemplate() : CFracTemplate(kHorFrac) {}
    std::vector<CRow*> Parts() const override { return {numerator_.get(), denominator_.get()}; }
    CArgRow& Numerator() { return *numerator_; }
    CArgRow& Denominator() { return *denominator_; }
    bool IsNumeric() const { return numerator_->IsSingleInteger() && denominator_->IsSingleInteger(); }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override;

protected:
    explicit CFracTemplate(int code);
    const CursorTable& Cursor() const override;

private:
    std::unique_ptr<CArgRow> numerator_ = std::make_unique<CArgRow>();
    std::unique_ptr<CArgRow> denominator_ = std::make_unique<CArgRow>();
};

class CDiagFracTemplate : public CFracTemplate {
public:
    CDiagFracTemplate() : CFracTemplate(kDiagFrac) {}
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;

protected:
    const CursorTable& Cursor() const override;
};

class CMixedFracTemplate : public CTemplate {
public:
    CMixedFracTemplate();
    std::vector<CRow*> Parts() const override;
    void PrepareTree(int& status) override;
    void SetIntegerPart(bool on);
    CRealNumLexem* IntegerPart() { return integer_.get(); }
    CRealNumLexem& Numerator() { return *numerator_; }
    CRealNumLexem& Denominator() { return *denominator_; }
    int SetLowerIndex(bool) { return 0; }
    int SetUpperIndex(bool) { return 0; }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override;

protected:
    const CursorTable& Cursor() const override;

private:
    std::unique_ptr<CRealNumLexem> numerator_ = std::make_unique<CRealNumLexem>();
    std::unique_ptr<CRealNumLexem> denominator_ = std::make_unique<CRealNumLexem>();
    std::unique_ptr<CRealNumLexem> integer_;
};

class CBracketTemplate : public CTemplate {
public:
    enum BracketKind { kRoundKind = 1, kSquareKind = 2, kCurlyKind = 3, kBarsKind = 4 };
    CBracketTemplate(int kind, bool persistent);
    std::vector<CRow*> Parts() const override { return {content_.get()}; }
    CArgRow& Content() { return *content_; }
    int BracketKind() const { return kind_; }
    bool Persistent() const { return persistent_; }
    void SetPersistent(bool on) { persistent_ = on; }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override { return position == 1 ? content_.get() : nullptr; }

protected:
    CBracketTemplate(int code, int family, int kind, bool persistent);
    CArgRow* ContentRow() const { return content_.get(); }
    const CursorTable& Cursor() const override;
    // The glyphs of a bracket kind; other kinds draw the fallback.
    static const char* Glyph(int kind, bool opening, const char* fallback);
    // Outputs the glyphs in the stretched font; `cw` is the width of "#".
    virtual void DrawGlyphs(DrawingSurface& dc, int cw) const;

private:
    bool persistent_;
    std::unique_ptr<CArgRow> content_ = std::make_unique<CArgRow>();
    int kind_;
};

class CRangeTemplate : public CBracketTemplate {
public:
    CRangeTemplate() : CBracketTemplate(kCurlyKind, true) {}
    // The content must be a list of numbers: items separated by ";", an item being a number or a
    // numeric fraction, optionally after "-".
    void PrepareTree(int& status) override;
};

class CIntervalTemplate : public CBracketTemplate {
public:
    CIntervalTemplate(int left_kind, int right_kind, bool persistent);
    std::vector<CRow*> Parts() const override { return {ContentRow(), right_.get()}; }
    CArgRow& LeftEnd() { return Content(); }
    CArgRow& RightEnd() { return *right_; }
    int LeftKind() const { return BracketKind(); }
    int RightKind() const { return right_kind_; }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override;

protected:
    const CursorTable& Cursor() const override;
    void DrawGlyphs(DrawingSurface& dc, int cw) const override;

private:
    std::unique_ptr<CArgRow> right_ = std::make_unique<CArgRow>();
    int right_kind_;
};

class CIndexTemplate : public CTemplate {
public:
    CIndexTemplate() : CIndexTemplate(kIndexNone) {}
    std::vector<CRow*> Parts() const override;
    // Creates or removes an index; the code follows (9 none, 10 upper, 11 lower, 12 both).
    int SetUpperIndex(bool on);
    int SetLowerIndex(bool on);
    CIndexBaseRow& Base() { return *base_; }
    CExponentRow* UpperIndex() const { return upper_.get(); }
    CRow* LowerIndex() const { return lower_.get(); }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override;

protected:
    explicit CIndexTemplate(int code) : CTemplate(code, kIndexFamily) {}
    const CursorTable& Cursor() const override;
    // A number for an index template, a bracketed row for a progression member.
    virtual std::unique_ptr<CRow> NewLowerIndex() const;

private:
    void UpdateCode();

    std::unique_ptr<CRow> lower_;
    std::unique_ptr<CExponentRow> upper_;
    std::unique_ptr<CIndexBaseRow> base_ = std::make_unique<CIndexBaseRow>();
};

class CProgmemTemplate : public CIndexTemplate {
public:
    CProgmemTemplate() : CIndexTemplate(kProgmem) {}

protected:
    std::unique_ptr<CRow> NewLowerIndex() const override;
};

class CRootTemplate : public CTemplate {
public:
    explicit CRootTemplate(int code);
    std::vector<CRow*> Parts() const override { return {radicand_.get()}; }
    CArgRow& Radicand() { return *radicand_; }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override { return position == 1 ? radicand_.get() : nullptr; }

protected:
    const CursorTable& Cursor() const override;

private:
    std::unique_ptr<CArgRow> radicand_ = std::make_unique<CArgRow>();
};

// The functions of the function template, by their numbers; the names the engine text gives them too.
inline constexpr std::array<const char*, 8> kFunctionNames = {"sin",    "cos",    "tg",    "ctg",
                                                              "arcsin", "arccos", "arctg", "arcctg"};

class CFuncTemplate : public CTemplate {
public:
    explicit CFuncTemplate(int number);
    std::vector<CRow*> Parts() const override { return {argument_.get()}; }
    CArgRow& Argument() { return *argument_; }
    int Number() const { return number_; }
    // "sin" to "arcctg" for the numbers 0 to 7; empty for any other number.
    std::string Name() const;
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override { return position == 1 ? argument_.get() : nullptr; }

protected:
    const CursorTable& Cursor() const override;

private:
    std::unique_ptr<CArgRow> argument_ = std::make_unique<CArgRow>();
    int number_;
};

// Lines handed between aggregates, owned while they are out of one.
using LineList = std::vector<std::unique_ptr<CLineRow>>;

class CAggregatTemplate : public CTemplate {
public:
    CAggregatTemplate() : CTemplate(0, kAggregateFamily) {}
    ~CAggregatTemplate() override;
    std::vector<CRow*> Parts() const override;
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void PrepareTree(int& status) override;
    // Positions are 0 for the aggregate as one stop and k for its line k (counted from 1).
    int CursorCommand(CCursorPath& cursor, int command, int& status) override;
    int MoveCursor(CCursorPath& cursor, int command, int& status) override;
    int HitTest(CCursorPath& cursor, int x, int y) override;
    CRow* PartAt(int position) const override { return LineAt(position - 1); }

    void AddLine(CLineRow* line, bool at_tail = true);
    // A new empty line after (or before) the given one; at the tail (or head) when the line is not here.
    CLineRow* InsertLine(const CLineRow* line, bool after);
    // With two or more lines, unlinks the line without destroying it (the caller owns it then). With one,
    // the aggregate takes itself out of the row that holds it, and the caller owns the aggregate; an
    // aggregate in no row (the formula root) empties its only line instead. Answers whether something was
    // taken out.
    bool RemoveLine(CLineRow* line);
    // Destroys a line that asked to go: with other lines left it is unlinked and destroyed; an only line
    // destroys the aggregate with it, taken out of its row; the root keeps its only line, emptied.
    void DropLine(CLineRow* line);
    // Moves the lines in order behind the given one (at the head when it is null); the list is emptied.
    void InsertLines(LineList& lines, const CLineRow* after);
    // Moves every line out in order; the aggregate is left without lines.
    LineList TakeLines();
    // Destroys the lines from the tail until one is left, and empties that one down to its placeholder.
    void KeepFirstLine();
    // Adds the element to the last line (a first line is made when there is none); without an element it
    // starts a new last line and answers it.
    CLineRow* AppendToLastLine(CLexem* element, bool at_tail = true);
    // With one line, empties it and answers null; with more, destroys the line and answers the next one
    // (forward) or the previous one.
    CLineRow* DeleteLine(CLineRow* line, bool forward);
    // Deletes the lines that hold the selected elements, front first, while more than one element is
    // selected (more than none when deleting all); each line's element leaves the selection. Answers the
    // line of the element left first, or null.
    CLineRow* DeleteLines(std::deque<const CLexem*>& selection, bool delete_all);
    // The index of the line, or -1.
    int FindLine(const CLineRow* line) const;
    CLineRow* LineAt(int index) const;
    int LineCount() const { return int(lines_.size()); }
    CLineRow* FirstLine() const { return lines_.empty() ? nullptr : lines_.front(); }
    CLineRow* LastLine() const { return lines_.empty() ? nullptr : lines_.back(); }

protected:
    CAggregatTemplate(int code) : CTemplate(code, kAggregateFamily) {}
    // The room at the left for a brace, a bracket or a bar.
    virtual int MarkWidth() const { return 0; }
    // The position of the widest line (the first of equally wide ones); 0 without lines.
    int WidestLine() const;

private:
    std::list<CLineRow*>::iterator NodeOf(const CLineRow* line);

    std::list<CLineRow*> lines_;
};

class CSystemTemplate : public CAggregatTemplate {
public:
    CSystemTemplate(bool system, bool without_lines);
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;

protected:
    int MarkWidth() const override { return 10; }
};

// The outermost element of a formula: its lines, with an optional coloured bar at the left. It is never
// a cursor stop of its own: entered from the left it goes to the start of the first line, otherwise to
// the end of the last.
class CFormulaRoot : public CSystemTemplate {
public:
    CFormulaRoot() : CSystemTemplate(true, true) {}
    void Draw(DrawingSurface& dc) override;
    int CursorCommand(CCursorPath& cursor, int command, int& status) override;
    bool BarShown() const { return bar_shown_; }
    void SetBarShown(bool on) { bar_shown_ = on; }
    Colour BarColour() const { return bar_colour_; }
    void SetBarColour(Colour colour) { bar_colour_ = colour; }

private:
    bool bar_shown_ = true;
    Colour bar_colour_ = Rgb(173, 191, 191);
};

class CBoolLexem : public CTemplate {
public:
    explicit CBoolLexem(bool value) : CTemplate(kBool, kGenericFamily), value_(value) {}
    std::vector<CRow*> Parts() const override { return {}; }
    CRow* PartAt(int) const override { return nullptr; }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
    bool Value() const { return value_; }
    std::string Caption() const { return value_ ? "True" : "False"; }

private:
    bool value_;
};

}  // namespace formulapad
