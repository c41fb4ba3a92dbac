/*
 * Holds one formula and the parts that work on it: cursor, selections, vertex tree and undo
 * history, which the Use methods create and drop per mode. Text in any of the three forms becomes
 * lexeme text, is read into a separate list and only then replaces the formula. Insertions run
 * between Editing and Inserted, which record the state before and after. Since the parts point
 * into the formula, they are reset before its elements are replaced. Changes set changed_, and the
 * next Draw then lays the formula out again before drawing.
 */
#include "editor_core.h"

#include <exception>

#include "characters.h"
#include "core_insertion.h"
#include "engine_text_reader.h"
#include "engine_text_writer.h"
#include "lex_reader.h"
#include "lexem_predicates.h"
#include "log_file.h"
#include "mathml_reader.h"
#include "mathml_writer.h"
#include "messages.h"
#include "template_nesting.h"

namespace formulapad {
namespace {

// The records that the caller's error record receives.
void Report(CFPException* error, const CFPException& raised) {
    if (error != nullptr) *error = raised;
}

// Reads lexeme text into elements that go `nesting` templates deep; a reading error goes to the caller's
// record.
bool ReadLexList(const std::string& text, LexList& list, CFPException* error, int nesting = 0) {
    try {
        std::string rest = text;
        CLexTranslator().CreateLexList(rest, list, nesting);
        return true;
    } catch (const CFPException& raised) {
        Report(error, raised);
        return false;
    }
}

// True for a line that ends in a union and has at most one element before it.
bool IsUnionLine(const CLineRow& line) {
    const auto& elements = line.Elements();
    if (elements.size() > 2 || elements.empty()) return false;
    const CLexem* last = elements.back();
    return last->Kind() == kTemplateKind && last->Subkind() == kUnion;
}

}  // namespace

CFormulaEditorCore::CFormulaEditorCore(MessageSink* messages, CaretSink* caret)
    : messages_(messages), caret_(caret) {
    context_.SetMode(mode_);
    // The sink tests messages_ on each call, so a core made without one drops its messages here.
    context_.SetMessageSink([this](const std::string& text) {
        if (messages_ != nullptr) messages_->Show(text);
    });
    root_.SetContext(&context_, nullptr);
    root_.AddLine(new CLineRow);
}

CFormulaEditorCore::~CFormulaEditorCore() {
    // The cursor refers to the selection; all selections refer to the formula.
    multi_selection_.reset();
    cursor_.reset();
    selection_.reset();
    tree_.reset();
}

// Text forms.

std::string CFormulaEditorCore::GetLexemText() const { return root_.GetLexemText(); }

std::string CFormulaEditorCore::GetOvlanText() const { return EngineTextWriter::Write(root_); }

std::string CFormulaEditorCore::GetMathMLText() const { return MathMLWriter::WriteDocument(root_); }

bool CFormulaEditorCore::SetLexemText(const std::string& text, CFPException* error) {
    LexList list;
    // The text is read into a list of its own first, so a reading error leaves the formula as it
    // was.
    if (!ReadLexList(text, list, error)) return false;
    ReplaceFormula(list);
    // Without a tree only the layout is stale. With one, RebuildTree sets changed_ itself, and its
    // failure is reported as 1009 while the answer stays true, because the new text is already in
    // the formula.
    if (tree_ == nullptr) {
        changed_ = true;
    } else if (!RebuildTree()) {
        Report(error, MakeException(0, 1009));
    }
    return true;
}

bool CFormulaEditorCore::SetOvlanText(const std::string& text, CFPException* error) {
    return SetConvertedText(EngineTextReader::ToLexemText, text, "Unknown error when setting ovlan text",
                            error);
}

bool CFormulaEditorCore::SetMathMLText(const std::string& text, CFPException* error) {
    return SetConvertedText(MathMLReader::ToLexemText, text, "Unknown error when setting MathML text", error);
}

bool CFormulaEditorCore::SetConvertedText(std::string (*to_lexeme_text)(std::string_view),
                                          const std::string& text, const char* unknown_error,
                                          CFPException* error) {
    std::string lexeme_text;
    try {
        lexeme_text = to_lexeme_text(text);
    } catch (const CFPException& raised) {
        Report(error, raised);
        return false;
    } catch (const std::exception&) {
        // Converters may also fail with a standard exception, which carries no record of its own;
        // the caller then gets the fixed text for that form.
        Report(error, CFPException(1, unknown_error));
        return false;
    }
    return SetLexemText(lexeme_text, error);
}

bool CFormulaEditorCore::ParseEngineTextLogged(const std::string& text, LexList& list, CFPException* error) {
    return ParseLogged(text, true, list, error);
}

bool CFormulaEditorCore::ParseLexemTextLogged(const std::string& text, LexList& list, CFPException* error) {
    return ParseLogged(text, false, list, error);
}

// Reads text into the caller's list without touching the formula. The log is opened only when
// debug_log_ is set, and it is closed on the error path too, because the exception is caught
// before the Close.
bool CFormulaEditorCore::ParseLogged(const std::string& text, bool engine_text, LexList& list,
                                     CFPException* error) {
    CLogFile log;
    if (debug_log_) log.Open(CLogFile::DebugLogPath(), "CreateLexList", true, true);
    bool read = true;
    try {
        std::string lexeme_text = engine_text ? EngineTextReader::ToLexemText(text) : text;
        CLexTranslator().CreateLexList(lexeme_text, list);
    } catch (const CFPException& raised) {
        Report(error, raised);
        read = false;
    }
    log.Close();
    return read;
}

void CFormulaEditorCore::ReplaceFormula(LexList& list) {
    // The selections and the cursor point into the old formula: forget them before it goes.
    if (multi_selection_) multi_selection_->Clear();
    ResetSelection(false);
    // SetRoot empties the path without entering the root, so no entry points at an element while
    // the lines are replaced; ResetCursor below enters the new content.
    if (cursor_) cursor_->SetRoot(&root_);
    root_.KeepFirstLine();
    root_.FirstLine()->AppendList(list);
    ResetCursor();
}

// Modes.

void CFormulaEditorCore::SetMode(EditorMode mode) {
    mode_ = mode;
    context_.SetMode(mode);
}

bool CFormulaEditorCore::UseNone() {
    SetMode(EditorMode::none);
    // Clear runs while the old parts still exist, so an undo history that is on records the empty
    // formula; kKeep then leaves that history in place.
    Clear();
    UseParts({.cursor = false, .selection = false, .tree = false, .undo = Parts::kKeep});
    return true;
}

bool CFormulaEditorCore::UseViewer() {
    if (mode_ == EditorMode::viewer) return true;
    // The mode is set before the parts change, so whatever they do through the context already
    // sees the new one.
    SetMode(EditorMode::viewer);
    UseParts({.cursor = false, .selection = false, .tree = false, .undo = Parts::kOff});
    return true;
}

bool CFormulaEditorCore::UseEditor() {
    if (mode_ == EditorMode::editor) return true;
    SetMode(EditorMode::editor);
    UseParts({.cursor = true, .selection = true, .tree = false, .undo = Parts::kOn});
    ResetSelection(true);
    return true;
}

bool CFormulaEditorCore::UseTransformer() {
    if (mode_ == EditorMode::transformer) return true;
    // The tree is built before the mode changes. If the formula gives no tree, the tree is dropped
    // again and the previous mode and its other parts stay.
    UseVertexTree(true);
    if (!RebuildTree()) {
        UseVertexTree(false);
        return false;
    }
    SetMode(EditorMode::transformer);
    UseParts(
        {.cursor = false, .selection = true, .tree = true, .undo = Parts::kOff, .multi_selection = true});
    ResetSelection(true);
    return true;
}

void CFormulaEditorCore::UseParts(const Parts& parts) {
    // The cursor first: it makes the selection it needs, and lets it go only once it is gone itself.
    UseCursor(parts.cursor);
    UseSelection(parts.selection);
    // Goes before the tree: the multiple selection can point into the tree's vertices, so on
    // leaving the transformer it is gone when the tree is destroyed.
    UseMultiSelection(parts.multi_selection);
    UseVertexTree(parts.tree);
    if (parts.undo != Parts::kKeep) UseUndoHistory(parts.undo == Parts::kOn);
}

void CFormulaEditorCore::UseCursor(bool on) {
    if (!on) {
        if (cursor_) cursor_->HideCaret();
        cursor_.reset();
        return;
    }
    if (cursor_ == nullptr) {
        // The cursor keeps a reference to the selection, so the selection has to exist before the
        // cursor is made.
        UseSelection(true);
        cursor_ = std::make_unique<CLexCursor>(context_, *selection_, caret_);
    }
    ResetSelection(true);
    ResetCursor();
}

void CFormulaEditorCore::UseSelection(bool on) {
    if (on && selection_ == nullptr) selection_ = std::make_unique<CRowSelection>(this);
    // The cursor deletes through the selection: it never outlives it.
    if (!on && cursor_ == nullptr) selection_.reset();
}

void CFormulaEditorCore::UseVertexTree(bool on) {
    if (on && tree_ == nullptr) tree_ = std::make_unique<CVertexTree>();
    if (!on && tree_ != nullptr) {
        if (multi_selection_) multi_selection_->Clear(false);
        tree_.reset();
        // Raising the version makes a drag session answer null for vertices of the tree just
        // destroyed.
        ++tree_version_;
    }
}

void CFormulaEditorCore::UseMultiSelection(bool on) {
    if (on && multi_selection_ == nullptr) multi_selection_ = std::make_unique<CRowMultySel>(*this);
    if (!on) multi_selection_.reset();
}

void CFormulaEditorCore::UseUndoHistory(bool on) {
    if (on && undo_ == nullptr) {
        // An undo or redo step comes back as lexeme text through SetLexemText, the same way a
        // host's text comes in. That method takes no snapshot, so a step does not record itself.
        undo_ = std::make_unique<CUndoHistory>([this](const std::string& text) { SetLexemText(text); });
    }
    if (!on) undo_.reset();
}

void CFormulaEditorCore::ResetCursor() {
    if (cursor_) cursor_->Reset(&root_, kMoveLeft);
}

void CFormulaEditorCore::ResetSelection(bool clear_highlights) {
    if (selection_) selection_->Reset(clear_highlights);
}

// Editing.

bool CFormulaEditorCore::InsertChar(char c) {
    if (cursor_ == nullptr || !IsAcceptedChar(c)) return false;
    // Unlike Editing, this leaves the selection standing, so the cursor still finds it when it
    // inserts the character.
    PushUndoSnapshot();
    return Inserted(cursor_->InsertChar(c));
}

// The first half of an edit: refuses when there is no cursor, clears the selection and records the
// state before the change. Callers go on only when it answers true.
bool CFormulaEditorCore::Editing() {
    if (cursor_ == nullptr) return false;
    ResetSelection(true);
    PushUndoSnapshot();
    return true;
}

// The second half of an edit: only an insertion that went in marks the formula changed and records
// the new state. A refused one passes through as false.
bool CFormulaEditorCore::Inserted(bool inserted) {
    if (!inserted) return false;
    changed_ = true;
    PushUndoSnapshot();
    return true;
}

bool CFormulaEditorCore::InsertLexem(CRow& row, CRow::Node node, std::unique_ptr<CLexem> element) {
    // The order of the && matters: the selection is cleared and the old state recorded before the
    // row changes. When Editing refuses, the element is destroyed with its pointer.
    return Editing() && Inserted(formulapad::InsertLexem(*cursor_, row, node, std::move(element)));
}

bool CFormulaEditorCore::InsertAtCursor(std::unique_ptr<CLexem> element) {
    return Editing() && Inserted(formulapad::InsertAtCursor(*cursor_, std::move(element)));
}

bool CFormulaEditorCore::InsertFunction(int index) {
    return InsertAtCursor(std::make_unique<CFuncTemplate>(index));
}

bool CFormulaEditorCore::InsertMixedFrac(bool with_integer_part) {
    auto fraction = std::make_unique<CMixedFracTemplate>();
    fraction->SetIntegerPart(with_integer_part);
    return InsertAtCursor(std::move(fraction));
}

bool CFormulaEditorCore::InsertFrac() { return Editing() && Inserted(formulapad::InsertFrac(*cursor_)); }

bool CFormulaEditorCore::InsertRoot() { return Editing() && Inserted(formulapad::InsertRoot(*cursor_)); }

bool CFormulaEditorCore::InsertIndex(bool upper, bool lower) {
    return Editing() && Inserted(formulapad::InsertIndex(*cursor_, upper, lower));
}

bool CFormulaEditorCore::InsertProgmem() {
    auto member = std::make_unique<CProgmemTemplate>();
    member->SetLowerIndex(true);
    return InsertAtCursor(std::move(member));
}

bool CFormulaEditorCore::InsertSystem() {
    return InsertAtCursor(std::make_unique<CSystemTemplate>(true, false));
}

bool CFormulaEditorCore::InsertUnion() {
    return InsertAtCursor(std::make_unique<CSystemTemplate>(false, false));
}

bool CFormulaEditorCore::InsertBrackets(int kind) {
    return Editing() && Inserted(formulapad::InsertBrackets(*cursor_, kind));
}

bool CFormulaEditorCore::InsertBool(bool value) {
    return InsertAtCursor(std::make_unique<CBoolLexem>(value));
}

bool CFormulaEditorCore::InsertSpecOperator(int code) {
    if (!IsSymbolAllowed(code)) return false;
    return InsertAtCursor(std::make_unique<CSpecOperatorLexem>((unsigned char)code));
}

bool CFormulaEditorCore::InsertSpecAtom(int code) {
    if (!IsSymbolAllowed(code)) return false;
    return InsertAtCursor(std::make_unique<CSpecAtomLexem>((unsigned char)code));
}

bool CFormulaEditorCore::IsSymbolAllowed(int code) const {
    int grade = SchoolGrade();
    // Grade 0 lifts the limit for every code. Under any other grade only the listed codes can
    // pass: at grade 8 code 185 goes in while 97 is refused, and at grade 9 both go in.
    if (grade == 0) return true;
    switch (code) {
        case 97:
        case 98:
        case 103:
        case 112:
        case 163:
        case 165:
        case 179:
        case 194:
        case 198:
        case 199:
        case 200:
        case 206:
        case 207:
            return grade >= 9;
        case 185:
            return grade >= 8;
        default:
            return false;
    }
}

bool CFormulaEditorCore::InsertLexemText(const std::string& text, CFPException* error) {
    if (!Editing()) return false;
    CRow::Node node;
    CRow* row = cursor_->InnermostEditableRow(&node);
    // The text has not been read yet at this point, so without a row to take it the error record
    // stays untouched.
    if (row == nullptr) return false;
    // The inserted text nests inside the templates around the row: together they stay within what the
    // reader takes back, so the formula's own text always reads again.
    LexList list;
    if (!ReadLexList(text, list, error, EnclosingTemplates(*row))) return false;
    row->InsertList(node, list, true);
    return Inserted(true);
}

void CFormulaEditorCore::NewLine() {
    if (!Editing()) return;
    int aggregate_index = cursor_->InnermostAggregateIndex();
    // The line to split is the entry just below the aggregate, so the aggregate must not be the
    // top of the path. With a depth of 4 it may stand at 3 at most.
    if (aggregate_index == 0 || aggregate_index >= cursor_->Depth()) return;
    auto* aggregate = static_cast<CAggregatTemplate*>(cursor_->At(aggregate_index).element);
    const auto& entry = cursor_->At(aggregate_index + 1);
    auto* line = dynamic_cast<CLineRow*>(entry.element);
    // Without a position in the line there is no place to split it.
    if (line == nullptr || !entry.has_node) return;
    std::vector<CLexem*> moved;
    // The elements are taken out of the old line before the new one exists, then added to it one
    // by one, which keeps their order.
    line->ExtractFrom(entry.node, moved, false);
    CLineRow* next = aggregate->InsertLine(line, true);
    for (CLexem* element : moved) next->Add(element);
    // The old path still runs through the split line, so it is cut back to the aggregate before
    // the new line is entered.
    cursor_->PopToDepth(aggregate_index);
    // Part 0 is the aggregate itself and its lines count from 1, so a new line found at index 1
    // becomes part 2.
    cursor_->SetPart(aggregate->FindLine(next) + 1);
    int status = 0;
    // kMoveRight enters from the left, which puts the caret at the start of the new line, before
    // the moved elements.
    next->CursorCommand(*cursor_, kMoveRight, status);
    PushUndoSnapshot();
    changed_ = true;
}

// Runs one key and tells the host what followed from it. Keys that edit record a snapshot before
// they act, and whatever sets modified gets another one at the end together with changed_. Without
// a cursor the default result comes back and nothing happens.
CFormulaEditorCore::KeyResult CFormulaEditorCore::HandleKey(int key) {
    KeyResult result;
    if (cursor_ == nullptr) return result;
    // Asked after the cursor has acted, so it tells whether a selection is left once the deletion
    // is done.
    auto selection_gone = [this] { return selection_ != nullptr && !selection_->HasSelection(); };
    switch (key) {
        case kBackspace:
            PushUndoSnapshot();
            result.modified = true;
            cursor_->Backspace();
            result.redraw = selection_gone();
            break;
        case kEnter:
            PushUndoSnapshot();
            NewLine();  // clears the selection while its elements still stand where it points
            result.modified = true;
            result.redraw = true;
            break;
        case kEnd:
        case kHome:
        case kLeft:
        case kUp:
        case kRight:
        case kDown: {
            if (key == kEnd || key == kHome) {
                // The command names the side the caret comes in from: End enters the root from its
                // right and so lands at the end, Home from its left.
                cursor_->Reset(&root_, key == kEnd ? kMoveLeft : kMoveRight);
            } else {
                // Indexed by the distance from kLeft, so the key codes must run left, up, right,
                // down without a gap: kUp gives 1 and thus kMoveUp.
                static constexpr int kCommands[] = {kMoveLeft, kMoveUp, kMoveRight, kMoveDown};
                cursor_->Move(kCommands[key - kLeft]);
            }
            // A move that drops a selection counts as modified although the text stays the same.
            // The test has to come before the reset, which would hide it.
            if (selection_ != nullptr && selection_->HasSelection()) result.modified = true;
            ResetSelection(true);
            break;
        }
        case kInsert:
            // Insert leaves the selection as it is, while an unknown key below clears it.
            result.caret_moved = false;
            break;
        case kDelete:
            result.modified = true;
            PushUndoSnapshot();
            cursor_->Delete(true);
            result.redraw = selection_gone();
            break;
        default:
            result.caret_moved = false;
            ResetSelection(true);
            break;
    }
    if (result.modified) {
        changed_ = true;
        PushUndoSnapshot();
    }
    return result;
}

void CFormulaEditorCore::Clear() {
    LexList nothing;
    ReplaceFormula(nothing);
    changed_ = true;
    PushUndoSnapshot();
}

void CFormulaEditorCore::SetCursor(std::unique_ptr<CLexCursor> cursor) { cursor_ = std::move(cursor); }

// Undo.

void CFormulaEditorCore::PushUndoSnapshot() {
    // A state is the whole formula as lexeme text. In modes without a history this does nothing,
    // so callers need not check.
    if (undo_) undo_->Push(GetLexemText());
}

bool CFormulaEditorCore::Undo() { return StepThroughHistory(true); }

bool CFormulaEditorCore::Redo() { return StepThroughHistory(false); }

bool CFormulaEditorCore::StepThroughHistory(bool back) {
    if (undo_ == nullptr) return false;
    // A change made around the core (a host's text, a pasted text read back) becomes a state of its own.
    PushUndoSnapshot();
    // Asked only after the push above, since that push may itself add the state to step back from.
    if (!(back ? undo_->CanUndo() : undo_->CanRedo())) return false;
    ResetSelection(true);
    back ? undo_->Undo() : undo_->Redo();
    ResetCursor();
    return true;
}

// Tree and layout.

bool CFormulaEditorCore::RebuildTree() {
    if (tree_ == nullptr) return false;
    changed_ = true;
    // The selections point into rows that the structure pass may rebuild, and into the old tree; the
    // formula may have changed under them already, so their highlights are left alone.
    if (multi_selection_) multi_selection_->Clear(false);
    ResetSelection(false);
    // Raised before the structure pass, so vertices held from the old tree are given up even when
    // the rebuild fails.
    ++tree_version_;
    int status = 0;
    root_.PrepareTree(status);
    if (status != 0) {
        // A failed pass empties the tree but keeps the object, so tree_ stays set and a later
        // rebuild can fill it.
        tree_->Clear();
        ResetCursor();
        return false;
    }
    bool built = tree_->Rebuild(root_);
    ResetCursor();
    return built;
}

// Replaces a line that holds a nested union by that union's own lines; null starts at the root.
// Inner unions are expanded first, so the lines moved up are already flat. The root's own lines
// stay in place, and only the unions inside them are flattened. An empty union keeps its line.
void CFormulaEditorCore::ExpandNestedUnions(CAggregatTemplate* aggregate) {
    CAggregatTemplate& target = aggregate != nullptr ? *aggregate : root_;
    for (int i = 0; i < target.LineCount(); ++i) {
        CLineRow* line = target.LineAt(i);
        if (!IsUnionLine(*line)) continue;
        auto* nested = static_cast<CAggregatTemplate*>(line->Elements().back());
        ExpandNestedUnions(nested);
        if (&target == &root_ || nested->LineCount() == 0) continue;
        // Taking the lines out first keeps them alive when the line that held the union is deleted
        // below.
        LineList lines = nested->TakeLines();
        int moved = int(lines.size());
        target.InsertLines(lines, line);
        target.RemoveLine(line);
        delete line;
        // Skips the lines just moved in. With lines A, U, D and U holding B and C, i is 1 and
        // becomes 2, which is C, so the loop goes on with D.
        i += moved - 1;
    }
}

void CFormulaEditorCore::PushFormulaFont(DrawingSurface& dc) {
    // The font stays selected until the caller pops it, so each use needs a matching Pop on the
    // same surface.
    context_.Tools().PushFont(dc, context_.Settings().formula_font);
}

void CFormulaEditorCore::LayOutAtOrigin(DrawingSurface& dc) {
    const void* measures = dc.Measures();
    // Cached layouts hold only for equal settings and a surface that measures alike. Null means
    // that nothing is known about the measures, so the layouts are discarded each time.
    if (measures == nullptr || measures != laid_out_measures_ ||
        !(context_.Settings() == laid_out_settings_)) {
        context_.InvalidateLayouts();
        laid_out_measures_ = measures;
        laid_out_settings_ = context_.Settings();
    }
    // The formula is laid out at zero and then shifted as a whole, because its height above the
    // axis is known only after the layout.
    root_.LayoutWithFont(dc, 0, 0);
    int x = origin_x_;
    int y = origin_y_;
    // Here the origin marks the top of the formula instead of its axis. With the axis at 0, the
    // box top at -12 and origin_y_ at 10, the shift is 22 and the top comes to 10.
    if (origin_at_top_) y += root_.Axis() - root_.GetBox().top;
    root_.Offset(x, y);
    changed_ = false;
}

void CFormulaEditorCore::Layout(DrawingSurface& dc) {
    PushFormulaFont(dc);
    LayOutAtOrigin(dc);
    context_.Tools().Pop(dc);
}

// Highlights are switched on only for the duration of the drawing and taken off in reverse order.
// The layout is redone only when changed_ is set; otherwise the positions from the last one are
// used.
void CFormulaEditorCore::Draw(DrawingSurface& dc) {
    PushFormulaFont(dc);
    if (selection_) selection_->HighlightOn();
    if (multi_selection_) multi_selection_->Highlight(true);
    if (changed_) LayOutAtOrigin(dc);
    root_.DrawWithFont(dc);
    if (multi_selection_) multi_selection_->Highlight(false);
    if (selection_) selection_->HighlightOff();
    // The caret comes after the layout, which may have moved the element it stands at.
    if (cursor_) cursor_->UpdateCaret();
    context_.Tools().Pop(dc);
}

}  // namespace formulapad
