// Templates: elements that hold argument rows (fractions, brackets, intervals, indexes, roots, functions,
// aggregates) and the logical constant. Their own geometry, cursor movement and operation tree are added
// with the editor; here they lay their parts out side by side.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "arg_row.h"
#include "numbers.h"
#include "template_codes.h"

namespace formulapad {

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
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    // Passes the structure pass to the parts; an empty part is an error.
    void PrepareTree(int& status) override;

protected:
    void SetCode(int code) { SetSubkind(code); }
    void Bind(CRow& row) { row.SetContext(Core(), this); }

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

protected:
    explicit CFracTemplate(int code);

private:
    std::unique_ptr<CArgRow> numerator_ = std::make_unique<CArgRow>();
    std::unique_ptr<CArgRow> denominator_ = std::make_unique<CArgRow>();
};

class CDiagFracTemplate : public CFracTemplate {
public:
    CDiagFracTemplate() : CFracTemplate(kDiagFrac) {}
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

protected:
    CBracketTemplate(int code, int family, int kind, bool persistent);
    CArgRow* ContentRow() const { return content_.get(); }

private:
    bool persistent_;
    std::unique_ptr<CArgRow> content_ = std::make_unique<CArgRow>();
    int kind_;
};

class CRangeTemplate : public CBracketTemplate {
public:
    CRangeTemplate() : CBracketTemplate(kCurlyKind, true) {}
};

class CIntervalTemplate : public CBracketTemplate {
public:
    CIntervalTemplate(int left_kind, int right_kind, bool persistent);
    std::vector<CRow*> Parts() const override { return {ContentRow(), right_.get()}; }
    CArgRow& LeftEnd() { return Content(); }
    CArgRow& RightEnd() { return *right_; }
    int LeftKind() const { return BracketKind(); }
    int RightKind() const { return right_kind_; }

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

protected:
    explicit CIndexTemplate(int code) : CTemplate(code, kIndexFamily) {}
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

private:
    std::unique_ptr<CArgRow> radicand_ = std::make_unique<CArgRow>();
};

class CFuncTemplate : public CTemplate {
public:
    explicit CFuncTemplate(int number);
    std::vector<CRow*> Parts() const override { return {argument_.get()}; }
    CArgRow& Argument() { return *argument_; }
    int Number() const { return number_; }

private:
    std::unique_ptr<CArgRow> argument_ = std::make_unique<CArgRow>();
    int number_;
};

class CAggregatTemplate : public CTemplate {
public:
    CAggregatTemplate() : CTemplate(0, kAggregateFamily) {}
    ~CAggregatTemplate() override;
    std::vector<CRow*> Parts() const override;
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void PrepareTree(int& status) override;

    void AddLine(CLineRow* line, bool at_tail = true);
    // A new empty line after the given one; answers it.
    CLineRow* InsertLineAfter(CRow* line);
    // Adds the element to the last line, or starts a new line when there is no element.
    void AppendToLastLine(CLexem* element);
    // Destroys the lines from the tail until one is left, and empties that one down to its placeholder.
    void KeepFirstLine();
    // With one line, empties it and answers null; with more, destroys the line and answers the next one
    // (forward) or the previous one.
    CLineRow* DeleteLine(CLineRow* line, bool forward);
    int LineCount() const { return int(lines_.size()); }
    CLineRow* FirstLine() const { return lines_.empty() ? nullptr : lines_.front(); }

protected:
    CAggregatTemplate(int code) : CTemplate(code, kAggregateFamily) {}

private:
    std::list<CLineRow*> lines_;
};

class CSystemTemplate : public CAggregatTemplate {
public:
    CSystemTemplate(bool system, bool without_lines);
};

class CFormulaRoot : public CSystemTemplate {
public:
    CFormulaRoot() : CSystemTemplate(true, true) {}
};

class CBoolLexem : public CTemplate {
public:
    explicit CBoolLexem(bool value) : CTemplate(kBool, kGenericFamily), value_(value) {}
    std::vector<CRow*> Parts() const override { return {}; }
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
