/*
 * Turns mouse input on a formula's operation tree into highlights, drags and operations, and puts
 * the results the host sends back into the formula. A press arms a drag, a large enough move
 * starts it, and a drop is settled by COperationRules or handed to the host; double and right
 * clicks reach the host through FireClick. While pending_ is set, no new click or drag is taken
 * up, until a result or ClearPending ends it. A result is parsed and replaces the elements
 * concerned, then the tree is built anew. Stored vertices carry a tree version, because a rebuild
 * makes them stale.
 */
#include "transformer_session.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "characters.h"
#include "editor_core.h"
#include "lexem_predicates.h"
#include "multi_selection.h"
#include "operation_rules.h"
#include "template_codes.h"
#include "template_nesting.h"
#include "tree_builder.h"

namespace formulapad {
namespace {

// A "-" that begins a term rather than subtracting: first in its row, after a sign that binds at least as
// tightly, after an opening bracket, or after an element that is no operand.
bool IsUnaryMinus(const CSymbolLexem& sign) {
    const CLexem* before = PreviousElement(sign);
    if (before == nullptr) return true;
    if (auto* bracket = dynamic_cast<const CBracketLexem*>(before)) return bracket->Opens();
    if (const CSymbolLexem* other = SignOf(before)) return other->Priority() >= sign.Priority();
    return !IsOperand(*before);
}

// Relations are sorted out by priority before the character is looked at. A "-" has two codes
// depending on its place: in "a-b" it gives 2, in "-a" it is first in its row and gives 3.
int SignCode(const CSymbolLexem& sign) {
    if (sign.Priority() == kRelationLevel) return sign.IsLess() || sign.IsGreater() ? 8 : 9;
    switch (sign.Char()) {
        case '+':
            return 1;
        case '-':
            return IsUnaryMinus(sign) ? 3 : 2;
        case '*':
            return 4;
        case '/':
        case ':':
            return 5;
        default:
            return 0;
    }
}

int TemplateKindCode(const CLexem& element) {
    switch (element.Subkind()) {
        case kHorFrac:
            return 5;
        case kIndexUp:
        case kIndexDn:
        case kIndexUpDn:
        case kIndexNone:
            // The order of the two tests decides: an index with only a subscript gives 10, one
            // with an upper index 6, and one with neither 0.
            return IsSubscriptOnly(element)                                   ? 10
                   : static_cast<const CIndexTemplate&>(element).UpperIndex() ? 6
                                                                              : 0;
        case kBrRowRound:
            return static_cast<const CBracketTemplate&>(element).Persistent() ? 0 : 7;
        case kBrRowAbs:
            return 11;
        case kSystem:
        case kUnion:
            return 12;
        case kMixedFrac:
        case kSimpleFrac:
            return 13;
        case kSqrRoot:
        case kSqrtCan:
            return 14;
        case kProgmem:
            return 16;
        default:
            return 0;
    }
}

// The round brackets a result goes in when the operation around its place binds more tightly.
std::unique_ptr<CLexem> InRoundBrackets(LexList& list) {
    auto brackets = std::make_unique<CBracketTemplate>(CBracketTemplate::kRoundKind, false);
    brackets->Content().AppendList(list);
    return brackets;
}

}  // namespace

// A missing vertex and a vertex without an element, such as a row or an implied product, give 0.
// Membership is asked before SignOf, so a membership sign gets 17 and does not reach SignCode.
int OperationKindCode(const CTreeVertex* vertex) {
    const CLexem* element = vertex ? vertex->Element() : nullptr;
    if (element == nullptr) return 0;
    if (IsMembership(*element)) return 17;
    if (const CSymbolLexem* sign = SignOf(element)) return SignCode(*sign);
    if (element->Kind() == kTemplateKind) return TemplateKindCode(*element);
    if (element->Subkind() == kNumberSub) return 13;
    if (element->Subkind() == kCharSub && IsLatinLetter(*element)) return 10;
    return 0;
}

// Combining lines has its own code and needs no common ancestor. Otherwise the code names the
// operation that joins source and target, 0 when there is none.
int DragDropKindCode(const CTreeVertex* source, const CTreeVertex* target, int move_kind) {
    if (move_kind == kMoveCombineLines) return 12;
    const CTreeVertex* common = LowestCommonAncestor(source, target);
    if (common == nullptr || common->ChildCount() == 0) return 0;
    // The first child tells the level whether the common ancestor is an operator or a row. In
    // "a+b" the ancestor of both letters is the "+" and its first child an operand group of "+";
    // in "a+b+c" the ancestor of a and c is the row and its first child a "+". Both give 1.
    const CSymbolLexem* sign = SignOf(common->Child(0)->Element());
    switch (sign ? sign->Priority() : 0) {
        case kProductLevel:
            return 4;
        case kAdditiveLevel:
            return 1;
        case kRelationLevel:
            return 8;
        default:
            return 0;
    }
}

CTransformerSession::CTransformerSession(CFormulaEditorCore& core, TransformerEvents* events)
    : core_(core), events_(events), drag_(core) {}

bool CTransformerSession::InTransformerMode() const {
    return core_.Mode() == EditorMode::transformer && core_.Tree() != nullptr;
}

// A vertex stored under another tree version comes back as null, so a pointer into a tree since
// replaced is not followed. Read stored vertices through this and not from the fields.
const CTreeVertex* CTransformerSession::Current(const CTreeVertex* vertex, int tree_version) const {
    return tree_version == core_.TreeVersion() ? vertex : nullptr;
}

const CTreeVertex* CTransformerSession::PendingVertex() const {
    return Current(pending_vertex_, pending_version_);
}

const CTreeVertex* CTransformerSession::HoverVertex() const { return Current(hover_vertex_, hover_version_); }

void CTransformerSession::SetPendingVertex(const CTreeVertex* vertex) {
    pending_vertex_ = vertex;
    pending_version_ = core_.TreeVersion();
}

void CTransformerSession::SetHoverVertex(const CTreeVertex* vertex) {
    hover_vertex_ = vertex;
    hover_version_ = core_.TreeVersion();
}

const CTreeVertex* CTransformerSession::HitTest(int x, int y) const {
    return core_.Tree() != nullptr ? core_.Tree()->HitTest(x, y) : nullptr;
}

void CTransformerSession::Highlight(const CTreeVertex* vertex) {
    if (core_.Selection() != nullptr) core_.Selection()->SelectVertex(vertex);
}

// The answer tells whether there was a highlight to remove; OnMouseMove and OnMouseLeave pass it
// on as their own.
bool CTransformerSession::ClearHighlight() {
    CRowSelection* selection = core_.Selection();
    if (selection == nullptr || !selection->HasSelection()) return false;
    // Highlights are on only while the core draws.
    selection->Reset(false);
    return true;
}

bool CTransformerSession::HasHighlight() const {
    return core_.Selection() != nullptr && core_.Selection()->HasSelection();
}

// An empty multi-selection counts as none, so callers need only the null test to choose between
// parts and a single vertex.
CRowMultySel* CTransformerSession::Parts() const {
    CRowMultySel* parts = core_.MultiSelection();
    return parts != nullptr && parts->Count() > 0 ? parts : nullptr;
}

// Mouse handlers.

bool CTransformerSession::OnLeftButtonDown(int x, int y, bool shift) {
    if (!InTransformerMode()) return false;
    // A drag whose release never came (the capture went elsewhere) ends with the next press.
    CancelDrag();
    if (events_ != nullptr) events_->OperationLClick();
    ClearHighlight();
    const CTreeVertex* vertex = HitTest(x, y);
    // The vertex a pending operation concerns stays until the host answers.
    if (pending_ == PendingOperation::none) SetPendingVertex(vertex);
    CRowMultySel* multi = core_.MultiSelection();
    // Only a shift press on a vertex keeps the parts collected so far; a plain press or one beside
    // the formula drops them.
    if (multi != nullptr && (!shift || vertex == nullptr)) multi->Clear();
    // The highlight has just been cleared, so the hover vertex must go too: OnMouseMove does
    // nothing over the vertex it already knows and would not highlight it again.
    SetHoverVertex(nullptr);
    right_click_ = false;
    if (vertex == nullptr) return true;
    if (shift && multi != nullptr) multi->Add(vertex);
    int parts = multi != nullptr ? multi->Count() : 0;
    // Only a single vertex can be dragged. With no parts it is the one pressed, with one part that
    // part; two or more parts arm nothing.
    if (parts <= 1) StartVertexDrag(parts == 0 ? vertex : multi->FirstPart(), x, y);
    return true;
}

bool CTransformerSession::StartVertexDrag(const CTreeVertex* vertex, int x, int y) {
    if (pending_ != PendingOperation::none) return false;
    if (vertex == nullptr) return true;
    // Like the system's drag detection, the drag waits until the mouse has moved a little, so a click
    // stays a click; then it takes up the press point as if the mouse had entered there.
    armed_ = true;
    armed_vertex_ = vertex;
    armed_version_ = core_.TreeVersion();
    press_x_ = x;
    press_y_ = y;
    return true;
}

// The tree may have been rebuilt between the press and this move; the armed vertex is then stale
// and the drag is given up silently.
void CTransformerSession::BeginArmedDrag() {
    armed_ = false;
    const CTreeVertex* source = Current(armed_vertex_, armed_version_);
    if (source == nullptr) return;
    drag_.Begin(source);
    drag_effect_ = drag_.Enter(press_x_, press_y_);
}

bool CTransformerSession::OnMouseMove(int x, int y, bool shift) {
    if (!InTransformerMode()) return false;
    // The distance must be exceeded on one axis; a move of exactly kDragStartDistance is still a
    // click. The test for an active drag comes after this, so the move that starts a drag is also
    // its first step.
    if (armed_ &&
        (std::abs(x - press_x_) > kDragStartDistance || std::abs(y - press_y_) > kDragStartDistance))
        BeginArmedDrag();
    if (drag_.Active()) {
        bool redraw = false;
        drag_effect_ = drag_.Over(x, y, redraw);
        return redraw;
    }
    // After a right click the highlight stays on the clicked vertex, whatever the mouse passes
    // over, until another button press resets the flag.
    if (right_click_) return false;
    const CTreeVertex* vertex = HitTest(x, y);
    if (vertex == nullptr) {
        SetHoverVertex(nullptr);
        return ClearHighlight();
    }
    if (vertex == HoverVertex()) return false;
    SetHoverVertex(vertex);
    Highlight(shift ? ImpliedOperationAbove(vertex) : vertex);
    return true;
}

// Climbs to the nearest product written without a sign and falls back to the vertex itself. In
// "2x+1" the x gives the product "2x", while the 1 climbs past its group and the "+" to the row
// and so gives itself.
const CTreeVertex* CTransformerSession::ImpliedOperationAbove(const CTreeVertex* vertex) {
    // Within the same template argument only: a vertex without element that is no product is a row.
    for (const CTreeVertex* up = vertex->Parent(); up != nullptr; up = up->Parent()) {
        // This test must come first: an implied product has no element either, and the test below
        // would take it for a row.
        if (up->IsImpliedProduct()) return up;
        const CLexem* element = up->Element();
        if (element == nullptr || element->Kind() == kTemplateKind) break;
    }
    return vertex;
}

// A drag still armed never started, so the release only ends a click and is reported as not
// handled. A release during an active drag is handled even if the drop fails.
bool CTransformerSession::OnLeftButtonUp(int x, int y) {
    if (armed_) {
        armed_ = false;
        return false;
    }
    if (!drag_.Active()) return false;
    drag_effect_ = kDropNone;
    if (drag_.Drop(x, y)) OnVertexDropped();
    return true;
}

void CTransformerSession::CancelDrag() {
    armed_ = false;
    drag_.Cancel();
    drag_effect_ = kDropNone;
}

bool CTransformerSession::OnLeftDoubleClick(int x, int y) {
    if (!InTransformerMode() || pending_ != PendingOperation::none || !HasHighlight()) return false;
    return FireVertexDblClick(HitTest(x, y));
}

bool CTransformerSession::OnRightButtonDown(int x, int y, bool shift) {
    if (!InTransformerMode() || pending_ != PendingOperation::none) return false;
    right_click_ = false;
    ClearHighlight();
    const CTreeVertex* vertex = HitTest(x, y);
    if (vertex == nullptr) return true;
    right_click_ = true;
    CRowMultySel* multi = core_.MultiSelection();
    // Once parts are collected, a right click adds to them even without shift, and the operation
    // then concerns them all.
    if (multi != nullptr && (shift || multi->Count() > 0)) multi->Add(vertex);
    if (Parts() == nullptr) {
        // The highlight has to come before the event, because FireClick takes the text for the
        // host from the core's selection.
        Highlight(vertex);
        FireVertexRClick(vertex);
    } else {
        FireVertexRClick(multi->FirstPart());
    }
    return true;
}

bool CTransformerSession::OnMouseLeave() {
    if (!InTransformerMode() || right_click_) return false;
    SetHoverVertex(nullptr);
    return ClearHighlight();
}

// Operations.

std::string CTransformerSession::VertexOvlanText(const CTreeVertex* vertex) {
    // A temporary selection yields the text, so the parts the user has collected in the core stay
    // as they are.
    CRowMultySel part(core_);
    part.Add(vertex);
    return part.GetSelectionOvlanText();
}

// COperationRules has the first say. If it does not settle the move, the host is asked and drag_
// keeps source and target for the answer; if it does, the tree is rebuilt only when something was
// applied.
void CTransformerSession::OnVertexDropped() {
    const CTreeVertex* target = drag_.Target();
    const CTreeVertex* source = drag_.Source();
    if (target == nullptr || target == source) return;
    if (core_.MultiSelection() != nullptr) core_.MultiSelection()->Clear();
    ClearHighlight();
    bool applied = false;
    MoveKind kind = kMoveNone;
    if (!COperationRules(core_).Apply(source, target, applied, kind)) {
        drag_.SetDropKind(kind);
        int code = DragDropKindCode(source, target, kind);
        std::string source_data = VertexOvlanText(source);
        std::string destination_data = VertexOvlanText(target);
        // Set before the event goes out: a host that answers from within the call must find the
        // operation pending, or SetResult would ignore its result.
        pending_ = PendingOperation::drag_drop;
        if (events_ != nullptr) events_->OperationDragDrop(code, source_data, destination_data);
        return;
    }
    if (!applied) return;
    RebuildAfterChange();
    if (events_ != nullptr) events_->FormulaTransformed();
}

// Answers false, with nothing pending, if an operation is already under way or the parts have no
// common text. The data comes from the parts if there are any, otherwise from the current
// highlight, not from the vertex passed in.
bool CTransformerSession::FireClick(PendingOperation operation, const CTreeVertex* vertex) {
    if (pending_ != PendingOperation::none) return false;
    CRowMultySel* multi = Parts();
    std::string data;
    const CTreeVertex* kind_vertex = vertex;
    if (multi != nullptr) {
        data = multi->GetSelectionOvlanText();
        // Parts with nothing to join them have no text the host could compute.
        if (data.empty()) return false;
        // For parts that are whole lines, a right click takes its code from the first operand or
        // aggregate; a double click uses the first part in either mode.
        bool lines = !multi->OperandMode();
        kind_vertex = operation == PendingOperation::right_click && lines ? multi->FirstOperandOrAggregate()
                                                                          : multi->FirstPart();
    } else if (core_.Selection() != nullptr) {
        data = core_.Selection()->GetOvlanText();
    }
    pending_ = operation;
    SetPendingVertex(vertex);
    if (events_ == nullptr) return true;
    if (operation == PendingOperation::double_click)
        events_->OperationDblClick(OperationKindCode(kind_vertex), data);
    else
        events_->OperationRClick(OperationKindCode(kind_vertex), data);
    return true;
}

bool CTransformerSession::FireVertexDblClick(const CTreeVertex* vertex) {
    return FireClick(PendingOperation::double_click, vertex);
}

bool CTransformerSession::FireVertexRClick(const CTreeVertex* vertex) {
    return FireClick(PendingOperation::right_click, vertex);
}

void CTransformerSession::ClearPending() {
    pending_ = PendingOperation::none;
    SetPendingVertex(nullptr);
    SetHoverVertex(nullptr);
}

void CTransformerSession::EliminateBrackets() {
    if (core_.Tree() != nullptr) COperationRules(core_).EliminateBrackets(core_.Tree()->Root());
}

// Brackets are removed only after a successful rebuild, since the rules work on the new tree and
// not on the changed elements alone.
void CTransformerSession::RebuildAfterChange() {
    if (!core_.RebuildTree())
        core_.ShowMessage(1009);
    else
        EliminateBrackets();
}

// Results.

void CTransformerSession::SetOperationResult(bool successful, const std::string& data) {
    SetResult(successful, data, true);
}

bool CTransformerSession::SetLexemOperationResult(bool successful, const std::string& lexeme_text) {
    SetResult(successful, lexeme_text, false);
    return true;
}

// A successful result changes the formula only if an operation is pending. A failed one leaves the
// formula alone but still ends the operation.
void CTransformerSession::SetResult(bool successful, const std::string& text, bool engine_text) {
    bool nothing_pending = pending_ == PendingOperation::none;
    if (successful && !nothing_pending) {
        if (ApplyResult(text, engine_text))
            RebuildAfterChange();
        else if (core_.MultiSelection() != nullptr)
            core_.MultiSelection()->Clear();  // the parts were answered, if in vain
    }
    // Only a successful answer that nobody waited for skips this and leaves the stored vertex in
    // place.
    if (!(successful && nothing_pending)) {
        pending_ = PendingOperation::none;
        SetPendingVertex(nullptr);
    }
    // This must follow ApplyResult, which still reads the drag's source, target and drop kind.
    drag_.Reset();
    ClearHighlight();
}

// True asks SetResult to rebuild the tree. A pending drop is handled before the parts are looked
// at; parts that are whole lines are merged into one line, and anything else is replaced in its
// place.
bool CTransformerSession::ApplyResult(const std::string& text, bool engine_text) {
    try {
        if (pending_ == PendingOperation::drag_drop) return ApplyDragDropResult(text, engine_text);
        CRowMultySel* multi = Parts();
        if (multi != nullptr && !multi->OperandMode()) return ReplaceMultiLineSelection(text, engine_text);
        return ReplaceSelectionByResult(text, engine_text);
    } catch (const CFPException& error) {
        core_.ShowText(error.Text());
    } catch (const std::exception&) {
        core_.ShowMessage(1006);
    }
    return true;  // a part may have changed before the failure: the tree is built anew
}

// Callers that pass null for the error show a fixed message when reading fails; the one that
// passes an object shows the reader's own text.
bool CTransformerSession::ReadResult(const std::string& text, bool engine_text, LexList& list,
                                     CFPException* error) {
    return engine_text ? core_.ParseEngineTextLogged(text, list, error)
                       : core_.ParseLexemTextLogged(text, list, error);
}

// Puts the result in place of the parts if there are any, otherwise of the pending vertex. The
// place is selected afresh from that vertex, so it does not depend on what is highlighted now.
bool CTransformerSession::ReplaceSelectionByResult(const std::string& text, bool engine_text) {
    const CTreeVertex* vertex = PendingVertex();
    CRowMultySel* multi = Parts();
    CRowSelection place(&core_);
    if (vertex != nullptr) place.SelectVertex(vertex);
    if (multi == nullptr && !place.HasSelection()) return false;
    std::string old = place.GetLexemText();
    bool brackets = COperationRules(core_).ResultNeedsBrackets(vertex, text, engine_text);
    LexList list;
    if (!ReadResult(text, engine_text, list, nullptr)) {
        core_.ShowMessage(1010);
        return false;
    }
    // A part selected with its minus is a signed term: the result takes the minus's place too and must
    // stay a term of the sum. A "+" goes before it unless it brings a minus of its own, and always before
    // brackets, which would else stand as a factor of what precedes them ("5(-3)"); the bracket removal
    // then turns "5+(-3)" into "5-3". Asked of the elements read, engine text ("mns(3)") and lexeme text
    // ("-3") answer alike.
    bool signed_term = !old.empty() && old.front() == '-';
    // Looked at before the list is handed to the brackets or its elements are moved out below.
    bool own_minus = !list.empty() && IsMinusSign(list.front().get());
    // In "5-3" with "-3" selected, the result "4" gets a plus and gives "5+4", while "-4" without
    // brackets goes in as it is and gives "5-4". If the multi-selection has taken a leading minus,
    // the plus is added whatever the result begins with.
    bool plus = (signed_term && (brackets || !own_minus)) ||
                (core_.MultiSelection() != nullptr && core_.MultiSelection()->LeadingMinusTaken());
    LexList replacement;
    if (plus) replacement.push_back(MakeCharElement('+'));
    if (brackets) {
        replacement.push_back(InRoundBrackets(list));
    } else {
        for (auto& element : list) replacement.push_back(std::move(element));
    }
    if (multi != nullptr ? !multi->Replace(replacement) : !place.ReplaceSelection(replacement)) {
        core_.ShowMessage(kMessageTooDeep);
        return false;
    }
    return true;
}

// Merges the selected lines into one: the line of the last part stays and takes the result, the
// other lines are deleted from its aggregate.
bool CTransformerSession::ReplaceMultiLineSelection(const std::string& text, bool engine_text) {
    CRowMultySel* multi = Parts();
    if (multi == nullptr || multi->OperandMode()) return false;
    // The result is read before any line goes, so a result that does not read loses nothing.
    LexList list;
    if (!ReadResult(text, engine_text, list, nullptr)) {
        core_.ShowMessage(1010);
        return false;
    }
    std::vector<CLineRow*> lines;
    for (int i = 0; i < multi->Count(); ++i) {
        const CLexem* element = multi->PartVertex(i)->Element();
        auto* line = dynamic_cast<CLineRow*>(element->Container());
        if (line != nullptr) lines.push_back(line);
    }
    if (lines.empty()) {
        multi->Clear();
        return false;
    }
    // The nesting is checked while all lines still stand, so a result that is too deep is refused
    // without loss.
    if (!FitsReaderNesting(*lines.back(), TemplateNesting(list))) {
        core_.ShowMessage(kMessageTooDeep);
        return false;
    }
    multi->Clear();
    CLineRow* last = lines.back();
    auto* aggregate = dynamic_cast<CAggregatTemplate*>(last->Container());
    // Starting the set with the last line protects it from deletion. The set also keeps a line
    // that holds several parts from being deleted twice: for lines A, B, A, C the loop deletes A
    // and B, skips the second A and leaves C.
    std::set<CLineRow*> removed{last};
    for (CLineRow* line : lines) {
        if (aggregate == nullptr || !removed.insert(line).second) continue;
        CRowSelection selection(&core_);
        selection.SetLineRange(aggregate, line, line);
        selection.DeleteSelected();
    }
    last->ClearElements();
    last->AppendList(list);
    core_.MarkChanged();
    return true;
}

// For combined lines the result simply replaces the target, and nothing here deletes the source.
// For other moves the result replaces the target and the source is then removed.
bool CTransformerSession::ApplyDragDropResult(const std::string& text, bool engine_text) {
    const CTreeVertex* source = drag_.Source();
    const CTreeVertex* target = drag_.Target();
    if (drag_.DropKind() == kMoveCombineLines) {
        CFPException error(0, "");
        LexList list;
        if (!ReadResult(text, engine_text, list, &error)) {
            core_.ShowText(error.Text());
            return false;
        }
        CRowSelection place(&core_);
        if (target == nullptr) return false;
        place.SelectVertex(target);
        if (!place.ReplaceSelection(list)) {
            core_.ShowMessage(kMessageTooDeep);
            return false;
        }
        return true;
    }
    // The source is selected before the target changes, while its vertex still matches the
    // formula. Without a source the selection stays empty and nothing is deleted at the end.
    CRowSelection from(&core_);
    if (source != nullptr) from.SelectVertex(source);
    // ReplaceSelectionByResult finds its place through the pending vertex, so the target has to be
    // stored there first.
    SetPendingVertex(target);
    // The source goes only once its result stands in the target's place.
    if (!ReplaceSelectionByResult(text, engine_text)) return false;
    if (from.HasSelection()) from.DeleteSelected();
    return true;
}

}  // namespace formulapad
