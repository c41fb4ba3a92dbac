/*
 * Puts the formula editor core behind one control interface: requests come in here, are checked
 * against the current mode and size limits, go to core_ or transformer_, and come back as a
 * redraw, a change event or a shown error. core_ holds the formula, its mode, selections and undo
 * history, and transformer_ works on that same core. The view is optional, so drawing requests do
 * nothing and size queries give a fixed answer until SetView supplies one. modified_ is raised by
 * the property setters, SetState and SetLexemText, and Load lowers it as its last step before
 * redrawing.
 */
#include "formulapad_ctrl.h"

#include "graphic_checks.h"
#include "messages.h"
#include "template_commands.h"

namespace formulapad {
namespace {

constexpr int kMessageUnknownLexemType = 1008;
constexpr int kMessageNoTopLeftOrigin = 1007;
// Also shown for a lexeme text longer than kMaxLexemText, which is turned away by its size before
// being parsed.
constexpr int kMessageSyntaxError = 1011;

// The saved properties' names.
constexpr char kLexemText[] = "LexemText";
// Save and Load share these names. If one is changed, a value stored under the old name is no
// longer found and Load falls back to its default.
constexpr char kState[] = "State";
constexpr char kBackColor[] = "BackColor";
constexpr char kLocked[] = "Locked";
constexpr char kScrollingLocked[] = "ScrollingLocked";
constexpr char kEliminateBrackets[] = "EliminateBrackets";
constexpr char kCaption[] = "Caption";
constexpr char kBorderStyle[] = "BorderStyle";
constexpr char kAppearance[] = "Appearance";

// Grade 0 passes here along with 7, 8 and 9, while 6 or 10 is refused before it can reach the
// process-wide setting.
bool IsGrade(int grade) { return grade == 0 || grade == 7 || grade == 8 || grade == 9; }

}  // namespace

// transformer_ is built from core_, so the class has to declare core_ first: members are
// initialised in the order of declaration, not in the order of this list. messages may be null, in
// which case ShowError shows nothing.
CFormulapadCtrl::CFormulapadCtrl(FormulapadEvents& events, FormulapadClipboard& clipboard,
                                 MessageSink* messages, CaretSink* caret)
    : events_(events),
      clipboard_(clipboard),
      messages_(messages),
      core_(messages, caret),
      transformer_(core_, &events) {}

CFormulapadCtrl::~CFormulapadCtrl() = default;

void CFormulapadCtrl::SetView(FormulapadView* view) { view_ = view; }

void CFormulapadCtrl::Redraw() {
    if (view_ != nullptr) view_->Redraw();
}

void CFormulapadCtrl::Changed() { events_.FormulaChanged(); }

void CFormulapadCtrl::ShowError(const CFPException& error) const {
    if (messages_ != nullptr) messages_->Show(error.Text());
}

// The core may have no selection object at all, and one that exists may be empty; both count as no
// selection.
bool CFormulapadCtrl::HasRowSelection() const {
    return core_.Selection() != nullptr && core_.Selection()->HasSelection();
}

// Modes.

void CFormulapadCtrl::UseEditor() {
    core_.UseEditor();
    Redraw();
}

void CFormulapadCtrl::UseViewer() {
    core_.UseViewer();
    Redraw();
}

// Enters transformer mode, or leaves the formula's text as it was when the core refuses. On
// success brackets are eliminated whatever eliminate_brackets_ says, a pending operation is
// dropped and the palette is closed.
bool CFormulapadCtrl::UseTransformer() {
    // Taken before ExpandNestedUnions rewrites the formula, since the refused case below restores
    // from this copy.
    std::string text = core_.GetLexemText();
    core_.ExpandNestedUnions();
    bool entered = core_.UseTransformer();
    if (entered) {
        transformer_.EliminateBrackets();
        transformer_.ClearPending();
        DestroyToolsDialog();
    } else {
        core_.SetLexemText(text);
    }
    Redraw();
    return entered;
}

int CFormulapadCtrl::GetState() const { return static_cast<int>(core_.Mode()); }

// The numbers are those GetState reports and Save stores, so they must stay in step with the
// values of EditorMode. Modes 1 to 3 go through the Use methods, which do their own redrawing; an
// unknown number such as 4 returns before modified_ is raised.
void CFormulapadCtrl::SetState(int state) {
    switch (state) {
        case 0:
            core_.UseNone();
            Redraw();
            break;
        case 1:
            UseViewer();
            break;
        case 2:
            UseEditor();
            break;
        case 3:
            UseTransformer();
            break;
        default:
            return;  // no mode: the formula stays
    }
    modified_ = true;
}

// The clipboard.

bool CFormulapadCtrl::Copy() {
    CRowSelection* selection = core_.Selection();
    if (selection == nullptr || core_.Mode() == EditorMode::none || core_.Mode() == EditorMode::viewer)
        return false;
    return clipboard_.SetText(selection->GetLexemText());
}

bool CFormulapadCtrl::CopyAll() { return clipboard_.SetText(core_.GetLexemText()); }

// The formula is cleared only once the clipboard has taken the text, so a failed copy loses
// nothing. Outside editor mode this is a plain copy that still answers true.
bool CFormulapadCtrl::CutAll() {
    if (!CopyAll()) return false;
    if (core_.Mode() == EditorMode::editor) Clear();
    return true;
}

bool CFormulapadCtrl::Paste() {
    std::string text;
    return PasteAll(text);
}

// Replaces the row selection, if there is one, with the clipboard's text. A wrong mode or an empty
// clipboard answers false silently, while a text that is too long or cannot be inserted also shows
// an error. pasted is written only on success.
bool CFormulapadCtrl::PasteAll(std::string& pasted) {
    if (core_.Mode() != EditorMode::editor) return false;
    std::optional<std::string> text = clipboard_.GetText();
    if (!text || text->empty()) return false;
    // Checked before the selection is deleted, so an oversized text leaves the formula untouched.
    // A text of exactly kMaxLexemText bytes is still accepted.
    if (text->size() > kMaxLexemText) {
        ShowError(MakeException(3, kMessageSyntaxError));
        return false;
    }
    if (HasRowSelection()) core_.HandleKey(CFormulaEditorCore::kDelete);
    CFPException error(0, "");
    if (!core_.InsertLexemText(*text, &error)) {
        ShowError(error);
        return false;
    }
    // Read back whole, so the pasted elements join their neighbours as typed ones would.
    core_.SetLexemText(core_.GetLexemText());
    pasted = *text;
    Redraw();
    Changed();
    return true;
}

// The order of the conditions matters: Copy runs before DeleteSelection, so when the clipboard
// refuses the text the selection stays in the formula. DeleteSelection reports the change itself.
bool CFormulapadCtrl::Cut() {
    if (core_.Mode() != EditorMode::editor || !Copy() || !DeleteSelection()) return false;
    Redraw();
    return true;
}

// Editing.

void CFormulapadCtrl::Clear() {
    if (core_.Mode() != EditorMode::editor) return;
    core_.Clear();
    Redraw();
    Changed();
}

bool CFormulapadCtrl::DeleteSelection() {
    if (core_.Mode() != EditorMode::editor || core_.Cursor() == nullptr || !HasRowSelection()) return false;
    // The Delete key takes a shown selection away and nothing else.
    core_.HandleKey(CFormulaEditorCore::kDelete);
    Redraw();
    Changed();
    return true;
}

bool CFormulapadCtrl::Undo() {
    bool done = core_.Undo();
    Redraw();
    return done;
}

// A core without an undo history answers no instead of being dereferenced; CanRedo follows the
// same rule.
bool CFormulapadCtrl::CanUndo() const {
    return core_.UndoHistory() != nullptr && core_.UndoHistory()->CanUndo();
}

bool CFormulapadCtrl::Redo() {
    bool done = core_.Redo();
    Redraw();
    return done;
}

bool CFormulapadCtrl::CanRedo() const {
    return core_.UndoHistory() != nullptr && core_.UndoHistory()->CanRedo();
}

// The type is looked up before the mode is tested, so an unknown type shows its message in any
// mode. True means that the command was passed on, not that something was inserted, because the
// outcome stays inside InsertTemplateCommand.
bool CFormulapadCtrl::AddLexem(int type) {
    const TemplateCommand* command = AddLexemCommand(type);
    if (command == nullptr) {
        core_.ShowMessage(kMessageUnknownLexemType);
        return false;
    }
    if (core_.Mode() != EditorMode::editor) return false;
    InsertTemplateCommand(command->id);
    return true;
}

void CFormulapadCtrl::InsertTemplateCommand(int id) {
    // The namespace must be spelled out: inside the class the plain name finds this one-argument
    // member and hides the free function.
    CommandOutcome outcome = formulapad::InsertTemplateCommand(core_, id);
    if (outcome == CommandOutcome::inserted) Changed();
    Redraw();
}

// Texts.

std::string CFormulapadCtrl::GetLexemText() const { return core_.GetLexemText(); }

std::string CFormulapadCtrl::GetOvlanText() const { return core_.GetOvlanText(); }

std::string CFormulapadCtrl::GetMathMLText() const { return core_.GetMathMLText(); }

bool CFormulapadCtrl::SetLexemText(const std::string& text) {
    if (text.size() > kMaxLexemText) {
        ShowError(MakeException(3, kMessageSyntaxError));
        return false;
    }
    CFPException error(0, "");
    bool set = core_.SetLexemText(text, &error);
    // A text may also be taken with a complaint: a transformer's formula that builds no tree.
    if (!error.Text().empty()) ShowError(error);
    if (!set) return false;
    Redraw();
    modified_ = true;
    Changed();
    return true;
}

// Sets the formula from Ovlan text and, if eliminate_brackets_ is on, removes brackets afterwards.
// That step works on the vertex tree, so a tree is switched on for it when the current mode keeps
// none.
bool CFormulapadCtrl::SetOvlanText(const std::string& text) {
    CFPException error(0, "");
    if (!core_.SetOvlanText(text, &error)) {
        ShowError(error);
        return false;
    }
    if (eliminate_brackets_) {
        // Remembers whether the tree was there already. Without one, it is switched on, used and
        // switched off again; with one, as a transformer may have, it must stay on.
        bool had_tree = core_.Tree() != nullptr;
        core_.UseVertexTree(true);
        if (core_.RebuildTree()) transformer_.EliminateBrackets();
        if (!had_tree) core_.UseVertexTree(false);
    }
    Redraw();
    Changed();
    return true;
}

bool CFormulapadCtrl::SetMathMLText(const std::string& text) {
    CFPException error(0, "");
    if (!core_.SetMathMLText(text, &error)) {
        ShowError(error);
        return false;
    }
    Redraw();
    Changed();
    return true;
}

// A row selection wins over a multiple selection. When neither holds anything, the answer is false
// and text keeps its former value.
bool CFormulapadCtrl::GetSelectedLexemText(std::string& text) const {
    if (HasRowSelection()) {
        text = core_.Selection()->GetLexemText();
        return true;
    }
    if (const CRowMultySel* parts = core_.MultiSelection(); parts != nullptr && parts->Count() > 0) {
        text = parts->GetLexemText();
        return true;
    }
    return false;
}

// An existing tree is proof enough that the formula parses. Otherwise validity means that a copy
// of the text can be read and a vertex tree built from it.
bool CFormulapadCtrl::IsFormulaValid() {
    if (core_.Tree() != nullptr) return true;
    // Tried in a core of its own, so this control's cursor, selections and mode stay as they are. The
    // scratch core takes the same mode, since the structure pass tidies signs outside editor mode.
    CFormulaEditorCore scratch;
    if (core_.Mode() == EditorMode::editor) scratch.UseEditor();
    if (core_.Mode() == EditorMode::viewer) scratch.UseViewer();
    if (!scratch.SetLexemText(core_.GetLexemText())) return false;
    scratch.UseVertexTree(true);
    return scratch.RebuildTree();
}

// The check may run on a scratch core, but the text comes from this control's own core. On false,
// text is left unchanged.
bool CFormulapadCtrl::GetValidOvlanText(std::string& text) {
    if (!IsFormulaValid()) return false;
    text = core_.GetOvlanText();
    return true;
}

int CFormulapadCtrl::CheckGraphicFormulaValid(int flags) { return CheckGraphicFormula(core_, flags); }

// Transformer results.

void CFormulapadCtrl::SetOperationResult(bool successful, const std::string& data) {
    transformer_.SetOperationResult(successful, data);
    Redraw();
}

// An oversized result must still reach transformer_ as a failure; returning early without that
// call would leave the operation pending.
bool CFormulapadCtrl::SetLexemOperationResult(bool successful, const std::string& lexeme_text) {
    if (lexeme_text.size() > kMaxLexemText) {
        // Refused as a failed operation: the pending one ends and the formula stays.
        ShowError(MakeException(3, kMessageSyntaxError));
        transformer_.SetLexemOperationResult(false, "");
        Redraw();
        return false;
    }
    bool answer = transformer_.SetLexemOperationResult(successful, lexeme_text);
    Redraw();
    return answer;
}

// Drawing settings and size.

void CFormulapadCtrl::SetDefultFontSize(int width, int height) {
    // A reference into the core's own settings, so the assignments take effect in place.
    // MarkChanged then comes before Redraw, so that the drawing follows the new size.
    FontSpec& font = core_.Context().Settings().formula_font;
    font.width = width;
    font.height = height;
    core_.MarkChanged();
    Redraw();
}

int CFormulapadCtrl::GetDefaulFontWidth() { return core_.Context().Settings().formula_font.width; }

int CFormulapadCtrl::GetDefaultFontHeight() { return core_.Context().Settings().formula_font.height; }

// A position is accepted only while the core keeps its origin at the top; otherwise a message is
// shown and the origin stays.
void CFormulapadCtrl::SetTopLeftPosition(int x, int y) {
    if (!core_.OriginAtTop()) {
        core_.ShowMessage(kMessageNoTopLeftOrigin);
        return;
    }
    core_.SetOrigin(x, y);
    core_.MarkChanged();
    Redraw();
}

Extent CFormulapadCtrl::GetOptimalSize() {
    if (view_ == nullptr) return {kSizeWithoutWindow, kSizeWithoutWindow};
    return view_->OptimalSize();
}

void CFormulapadCtrl::SetGridData(const GridData& grid) {
    grid_ = grid;
    Redraw();
}

// The palette.

bool CFormulapadCtrl::CreateToolsDialog() { return view_ != nullptr && view_->CreateToolsDialog(); }

void CFormulapadCtrl::DestroyToolsDialog() {
    if (view_ != nullptr) view_->DestroyToolsDialog();
}

// Process-wide settings.

void CFormulapadCtrl::SetLanguge(int id) {
    // Only 1 and 2 are cast to a language; other numbers, such as 0 or 7, select English, so no
    // value outside the known ones is stored.
    SetMessageLanguage(id == 1 || id == 2 ? static_cast<Language>(id) : Language::english);
}

int CFormulapadCtrl::GetLanguage() const { return static_cast<int>(MessageLanguage()); }

// False has two meanings: 5 is refused and the old grade stays, whereas 0 is stored and still
// answers false. Grades 7 to 9 are stored and answer true.
bool CFormulapadCtrl::SetSchoolClass(int grade) {
    if (!IsGrade(grade)) return false;
    SetSchoolGrade(grade);
    return grade != 0;
}

// Properties.

void CFormulapadCtrl::SetBackColor(Colour colour) {
    back_colour_ = colour;
    modified_ = true;
    Redraw();
}

void CFormulapadCtrl::SetLocked(bool on) {
    locked_ = on;
    modified_ = true;
}

void CFormulapadCtrl::SetScrollingLocked(bool on) {
    scrolling_locked_ = on;
    modified_ = true;
}

void CFormulapadCtrl::SetEliminateBrackets(bool on) {
    eliminate_brackets_ = on;
    modified_ = true;
}

void CFormulapadCtrl::SetShowAggregativeSymbol(bool on) {
    show_aggregative_symbol_ = on;
    modified_ = true;
}

void CFormulapadCtrl::SetColorAggregativeSymbol(Colour colour) {
    colour_aggregative_symbol_ = colour;
    modified_ = true;
}

// Caption and back colour redraw at once, unlike the border, appearance and locking setters, which
// only store the value and raise modified_.
void CFormulapadCtrl::SetCaption(const std::string& caption) {
    caption_ = caption;
    modified_ = true;
    Redraw();
}

void CFormulapadCtrl::SetBorderStyle(std::int16_t style) {
    border_style_ = style;
    modified_ = true;
}

void CFormulapadCtrl::SetAppearance(std::int16_t appearance) {
    appearance_ = appearance;
    modified_ = true;
}

// Persistence.

void CFormulapadCtrl::Save(FormulapadPropertyStore& store) const {
    store.WriteText(kCaption, caption_);
    store.WriteNumber(kBorderStyle, border_style_);
    store.WriteNumber(kAppearance, appearance_);
    store.WriteText(kLexemText, core_.GetLexemText());
    store.WriteNumber(kState, GetState());
    store.WriteNumber(kBackColor, static_cast<std::int32_t>(back_colour_));
    store.WriteNumber(kLocked, locked_);
    store.WriteNumber(kScrollingLocked, scrolling_locked_);
    store.WriteNumber(kEliminateBrackets, eliminate_brackets_);
}

// Restores what Save wrote, with a default for each absent property. The text goes in before the
// mode, because entering transformer mode works on the formula already in the core. An accepted
// text also sends the usual change event.
void CFormulapadCtrl::Load(FormulapadPropertyStore& store) {
    auto number = [&store](const char* name, std::int32_t fallback) {
        return store.ReadNumber(name).value_or(fallback);
    };
    caption_ = store.ReadText(kCaption).value_or("");
    border_style_ = static_cast<std::int16_t>(number(kBorderStyle, 0));
    appearance_ = static_cast<std::int16_t>(number(kAppearance, 0));
    // The mode first goes to none, so the saved text lands in an empty formula whatever mode was on.
    core_.UseNone();
    SetLexemText(store.ReadText(kLexemText).value_or(""));
    std::int32_t state = number(kState, 0);
    // A stored number outside 0 to 3 is taken as 0; passed on as it is, SetState would ignore it.
    SetState(state >= 0 && state <= 3 ? state : 0);
    back_colour_ = static_cast<Colour>(number(kBackColor, 0xFFFFFF));
    locked_ = number(kLocked, 0) != 0;
    scrolling_locked_ = number(kScrollingLocked, 0) != 0;
    eliminate_brackets_ = number(kEliminateBrackets, 0) != 0;
    // Has to follow SetLexemText and SetState, which both raise the flag; a freshly loaded control
    // would otherwise count as modified.
    modified_ = false;
    Redraw();
}

void CFormulapadCtrl::ResetState() {
    caption_.clear();
    border_style_ = 0;
    appearance_ = 0;
    locked_ = false;
    scrolling_locked_ = false;
    // Calls the core directly, so modified_ keeps its value; SetState(0) would raise it.
    core_.UseNone();
    Redraw();
}

}  // namespace formulapad
