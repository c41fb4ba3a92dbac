// The control through its dispatch interface, loaded as a host loads it.
#include <array>

#include "formulapad_ctrl.h"
#include "formulapad_fixture.h"
#include "inplace_control.h"
#include "memory_property_bag.h"

namespace formulapad {
namespace {

namespace m = ids::member;

// Fractions each in the numerator of the one before, `depth` of them.
std::string NestedFractions(int depth) {
    // The openings come first, then the innermost numerator, then one denominator and closing mark
    // for each opening. Depth 2 gives "@hor_frac$@hor_frac$1$2#$2#"; depth 0 gives just "1".
    std::string text;
    for (int i = 0; i < depth; ++i) text += "@hor_frac$";
    text += "1";
    for (int i = 0; i < depth; ++i) text += "$2#";
    return text;
}

TEST_F(FormulapadFixture, RegistersBothClassesByProgIdAndClassId) {
    // The same variable takes both lookups, so each is asserted before its value is compared: a
    // failed lookup would leave the earlier id to be compared.
    com::Guid clsid;
    ASSERT_EQ(loader_->class_id(ids::kProgId, &clsid), com::S_OK);
    EXPECT_EQ(clsid, ids::kClsid);
    ASSERT_EQ(loader_->class_id(ids::kPropPageProgId, &clsid), com::S_OK);
    EXPECT_EQ(clsid, ids::kPropPageClsid);

    // Creating the page goes further than finding its class id: the class must also build an
    // object that answers the in-place interface. The page is not activated, so this needs no
    // window.
    com::ComPtr<com::IInPlaceControl> page;
    EXPECT_EQ(loader_->create(ids::kPropPageProgId, page), com::S_OK) << loader_->last_error();
    EXPECT_TRUE(control_.query<com::IInPlaceControl>());
    EXPECT_TRUE(control_.query<com::IConnectionPointContainer>());
}

TEST_F(FormulapadFixture, AnswersEveryMemberByName) {
    // Hosts bind to these names, so they are listed letter for letter, with spellings such as
    // SetLanguge and GetDefaulFontWidth. Two names may share one id: ColorAggregativeSystem leads
    // to the same member as ColorAggregativeSymbol. Renaming a member or dropping the second name
    // would break scripts that use it.
    const std::pair<const char*, com::DispId> members[] = {
        {"BackColor", m::BackColor},
        {"Locked", m::Locked},
        {"ScrollingLocked", m::ScrollingLocked},
        {"EliminateBrackets", m::EliminateBrackets},
        {"GetLexemText", m::GetLexemText},
        {"SetLexemText", m::SetLexemText},
        {"GetState", m::GetState},
        {"SetState", m::SetState},
        {"UseEditor", m::UseEditor},
        {"Copy", m::Copy},
        {"Paste", m::Paste},
        {"Clear", m::Clear},
        {"DeleteSelection", m::DeleteSelection},
        {"Cut", m::Cut},
        {"CreateToolsDialog", m::CreateToolsDialog},
        {"DestroyToolsDialog", m::DestroyToolsDialog},
        {"GetMathMLText", m::GetMathMLText},
        {"GetOvlanText", m::GetOvlanText},
        {"SetOvlanText", m::SetOvlanText},
        {"UseViewer", m::UseViewer},
        {"SetOperationResult", m::SetOperationResult},
        {"SetDefultFontSize", m::SetDefultFontSize},
        {"GetDefaulFontWidth", m::GetDefaulFontWidth},
        {"GetDefaultFontHeight", m::GetDefaultFontHeight},
        {"SetTopLeftPosition", m::SetTopLeftPosition},
        {"GetOptimalSize", m::GetOptimalSize},
        {"Undo", m::Undo},
        {"CanUndo", m::CanUndo},
        {"Redo", m::Redo},
        {"CanRedo", m::CanRedo},
        {"AddLexem", m::AddLexem},
        {"SetGridData", m::SetGridData},
        {"AddTool", m::AddTool},
        {"AddToolsGroup", m::AddToolsGroup},
        {"IsFormulaValid", m::IsFormulaValid},
        {"RemoveAllTools", m::RemoveAllTools},
        {"SetLanguge", m::SetLanguge},
        {"GetLanguage", m::GetLanguage},
        {"SetSchoolClass", m::SetSchoolClass},
        {"GetSelectedLexemText", m::GetSelectedLexemText},
        {"GetValidOvlanText", m::GetValidOvlanText},
        {"CopyAll", m::CopyAll},
        {"CutAll", m::CutAll},
        {"PasteAll", m::PasteAll},
        {"UseTransformer", m::UseTransformer},
        {"IsGraficFormulaValid", m::IsGraficFormulaValid},
        {"SetLexemOperationResult", m::SetLexemOperationResult},
        {"LexemText", m::LexemText},
        {"State", m::State},
        {"SetMathMLText", m::SetMathMLText},
        {"ShowAggregativeSymbol", m::ShowAggregativeSymbol},
        {"ColorAggregativeSymbol", m::ColorAggregativeSymbol},
        {"ColorAggregativeSystem", m::ColorAggregativeSymbol},
        {"GetOptimalHeight", m::GetOptimalHeight},
        {"GetOptimalWidth", m::GetOptimalWidth},
        {"CheckGraphicFormulaValid", m::CheckGraphicFormulaValid},
        {"aboutbox", com::dispid::about_box},
        {"Caption", com::dispid::caption},
        {"BorderStyle", com::dispid::border_style},
        {"Appearance", com::dispid::appearance},
        {"hWND", com::dispid::hwnd},
    };
    for (auto [name, id] : members) {
        com::DispId found = 0;
        EXPECT_EQ(control_->GetIDsOfNames(name, &found), com::S_OK) << name;
        EXPECT_EQ(found, id) << name;
    }
    // Raising an event is the control's own business, so a host that looks for a method to do it
    // must get the unknown-name error.
    com::DispId none = 0;
    EXPECT_EQ(control_->GetIDsOfNames("FireFormulaChanged", &none), com::DISP_E_UNKNOWNNAME);
}

TEST_F(FormulapadFixture, StartsWithItsDefaults) {
    // These are read from the fixture's control before the test sets anything, so a changed
    // default shows up here. A host that relies on a property it has not set would notice the same
    // change.
    const std::pair<com::DispId, Variant> properties[] = {
        {m::BackColor, Variant(std::uint32_t{0xFFFFFF})},
        {m::Locked, kFalse},
        {m::ScrollingLocked, kFalse},
        {m::EliminateBrackets, kFalse},
        {m::LexemText, Variant("")},
        {m::State, Variant(std::int16_t{0})},
        {m::ShowAggregativeSymbol, kTrue},
        {m::ColorAggregativeSymbol, Variant(std::uint32_t{0})},
        {com::dispid::caption, Variant("")},
    };
    for (const auto& [id, value] : properties) EXPECT_EQ(Get(id), value) << "dispid " << id;

    // The mode can be read as the State property and through GetState, and both start at 0, the
    // mode none. An empty formula still has a size of 10 by 10, so a host that fits its window to
    // the formula does not get zero.
    const std::pair<com::DispId, Variant> calls[] = {
        {m::GetDefaulFontWidth, Variant(10)},
        {m::GetDefaultFontHeight, Variant(20)},
        {m::GetLanguage, Variant(0)},
        {m::GetOptimalWidth, Variant(10)},
        {m::GetOptimalHeight, Variant(10)},
        {m::GetState, Variant(std::int16_t{0})},
        {m::CanUndo, kFalse},
        {m::CreateToolsDialog, kFalse},
    };
    for (const auto& [id, value] : calls) EXPECT_EQ(Call(id), value) << "dispid " << id;

    // The size comes back through two by-reference arguments, width first, and must agree with
    // what GetOptimalWidth and GetOptimalHeight answered above.
    Variant width, height;
    Call(m::GetOptimalSize, {Variant::ref(width), Variant::ref(height)});
    EXPECT_EQ(width, Variant(10));
    EXPECT_EQ(height, Variant(10));
}

// Each member in each mode on the formula "1+2", with "5" on the clipboard: its result, the formula after it
// and whether it told the host the formula changed. The modes are none, viewer, editor, transformer; mode
// none has emptied the formula.
TEST_F(FormulapadFixture, MembersInEveryMode) {
    // The expectation for one mode. Its place in the row's array is the mode's number, so the four
    // entries must stay in the order 0 none, 1 viewer, 2 editor, 3 transformer.
    struct PerMode {
        Variant result;
        const char* text;
        bool changed;
    };
    struct Row {
        const char* name;
        com::DispId id;
        std::vector<Variant> args;
        std::array<PerMode, 4> modes;
    };
    // An empty variant stands for the result of a method that returns nothing, such as Clear,
    // which differs from one that answers false.
    const Variant none;
    // Some rows are easy to misread. CutAll answers true in the viewer and the transformer though
    // the formula stays, because the result tells of the copy and not of the removal. Copy answers
    // true in the editor even with nothing selected, while Cut then answers false. Paste turns
    // "1+2" into "1+25", as the insertion point stands at the end of a text just set.
    const Row rows[] = {
        {"Copy",
         m::Copy,
         {},
         {{{kFalse, "", false}, {kFalse, "1+2", false}, {kTrue, "1+2", false}, {kTrue, "1+2", false}}}},
        {"Paste",
         m::Paste,
         {},
         {{{kFalse, "", false}, {kFalse, "1+2", false}, {kTrue, "1+25", true}, {kFalse, "1+2", false}}}},
        {"Clear",
         m::Clear,
         {},
         {{{none, "", false}, {none, "1+2", false}, {none, "", true}, {none, "1+2", false}}}},
        {"DeleteSelection",
         m::DeleteSelection,
         {},
         {{{kFalse, "", false}, {kFalse, "1+2", false}, {kFalse, "1+2", false}, {kFalse, "1+2", false}}}},
        {"Cut without a selection",
         m::Cut,
         {},
         {{{kFalse, "", false}, {kFalse, "1+2", false}, {kFalse, "1+2", false}, {kFalse, "1+2", false}}}},
        {"CopyAll",
         m::CopyAll,
         {},
         {{{kTrue, "", false}, {kTrue, "1+2", false}, {kTrue, "1+2", false}, {kTrue, "1+2", false}}}},
        {"CutAll",
         m::CutAll,
         {},
         {{{kTrue, "", false}, {kTrue, "1+2", false}, {kTrue, "", true}, {kTrue, "1+2", false}}}},
        {"AddLexem fraction",
         m::AddLexem,
         {Variant(1)},
         {{{kFalse, "", false},
           {kFalse, "1+2", false},
           {kTrue, "1+2@hor_frac$$#", true},
           {kFalse, "1+2", false}}}},
        {"AddLexem type 2",
         m::AddLexem,
         {Variant(2)},
         {{{kFalse, "", false}, {kFalse, "1+2", false}, {kFalse, "1+2", false}, {kFalse, "1+2", false}}}},
        {"IsFormulaValid",
         m::IsFormulaValid,
         {},
         {{{kFalse, "", false}, {kTrue, "1+2", false}, {kTrue, "1+2", false}, {kTrue, "1+2", false}}}},
        {"AddTool",
         m::AddTool,
         {Variant(3)},
         {{{kTrue, "", false}, {kTrue, "1+2", false}, {kTrue, "1+2", false}, {kTrue, "1+2", false}}}},
        {"CheckGraphicFormulaValid",
         m::CheckGraphicFormulaValid,
         {Variant(16)},
         {{{Variant(0), "", false},
           {Variant(0), "1+2", false},
           {Variant(0), "1+2", false},
           {Variant(0), "1+2", false}}}},
    };
    for (const Row& row : rows) {
        for (int mode = 0; mode < 4; ++mode) {
            SCOPED_TRACE(std::string(row.name) + " in mode " + std::to_string(mode));
            // The order of the set-up matters. "5" is put on the clipboard through the control
            // itself while it is an editor, then the formula is loaded, and only then is the mode
            // under test entered, because entering mode 0 is what empties the formula.
            SetState(2);
            SetText("5");
            ASSERT_EQ(Call(m::CopyAll), kTrue);
            SetText("1+2");
            SetState(mode);
            // Setting up raises events of its own. Taking them out here leaves only those of the
            // call under test for the comparison below.
            Fired();
            // The rows are const and serve four modes, so each call works on its own copy of the
            // arguments.
            std::vector<Variant> args = row.args;
            Variant result;
            ASSERT_EQ(control_->Invoke(row.id, com::Method, args, &result, nullptr), com::S_OK);
            const PerMode& expected = row.modes[mode];
            EXPECT_EQ(result, expected.result);
            EXPECT_EQ(Text(), expected.text);
            // The whole list is compared, so a call that changes the formula must raise exactly
            // one event: a second FormulaChanged fails as surely as a lacking one.
            EXPECT_EQ(Fired(), expected.changed ? std::vector<std::string>{"FormulaChanged"}
                                                : std::vector<std::string>{});
            EXPECT_EQ(State(), mode);
        }
    }
}

TEST_F(FormulapadFixture, ModeSwitchesAndStatesOutsideTheModesChangeNothing) {
    SetState(2);
    SetText("1+2");
    // Each pair is the state put and the state read after it, and the pairs build on one another.
    // 4 and -1 leave the editor's 2, 1 is taken, 99 then leaves that 1, and 3 and 2 are taken in
    // turn. Reordering them changes what the refused values must leave behind.
    const std::pair<std::int16_t, int> sets[] = {{4, 2}, {-1, 2}, {1, 1}, {99, 1}, {3, 3}, {2, 2}};
    for (auto [state, after] : sets) {
        SetState(state);
        EXPECT_EQ(State(), after) << "set " << state;
        EXPECT_EQ(Text(), "1+2") << "set " << state;
    }
    // The mode has several ways in: the State property used above, the SetState method, and one
    // method for each working mode. They must all act on the same state, so each is checked by
    // reading it back.
    Call(m::SetState, {Variant(std::int16_t{1})});
    EXPECT_EQ(Call(m::GetState), Variant(std::int16_t{1}));
    Call(m::UseEditor);
    EXPECT_EQ(State(), 2);
    Call(m::UseViewer);
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Call(m::UseTransformer), kTrue);
    EXPECT_EQ(State(), 3);
    // Mode none is the exception to the text surviving a switch: entering it drops the formula, so
    // a host that wants the text back must have read it before.
    SetState(0);
    EXPECT_EQ(Text(), "");

    // A formula without an operation tree keeps its mode and its text.
    SetState(2);
    SetText("1+");
    EXPECT_EQ(Call(m::UseTransformer), kFalse);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Text(), "1+");
}

TEST_F(FormulapadFixture, ValidityChecksKeepTheFormulaAndItsMode) {
    SetState(2);
    SetText("1+");
    EXPECT_EQ(Call(m::IsFormulaValid), kFalse);
    EXPECT_EQ(Text(), "1+");
    // The marker text shows whether the argument was written. A refused formula must leave the
    // caller's variable as it was, so the answer has to be tested before the variable is used.
    Variant engine_text("untouched");
    EXPECT_EQ(Call(m::GetValidOvlanText, {Variant::ref(engine_text)}), kFalse);
    EXPECT_EQ(engine_text, Variant("untouched"));

    // With a formula that can be evaluated the same call answers true and gives the very text that
    // GetOvlanText gives, so the two differ only in the check made first.
    SetText("2*x+1");
    EXPECT_EQ(Call(m::GetValidOvlanText, {Variant::ref(engine_text)}), kTrue);
    EXPECT_EQ(engine_text, Call(m::GetOvlanText));
    // A viewer stays a viewer: it gains no cursor, so typing keys still cannot reach it.
    SetState(1);
    EXPECT_EQ(Call(m::IsFormulaValid), kTrue);
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Call(m::AddLexem, {Variant(1)}), kFalse);
    EXPECT_EQ(Text(), "2*x+1");
}

TEST_F(FormulapadFixture, LanguageAndGradeAreSharedAndOnlyKnownValuesAreTaken) {
    // Values are set through the fixture's control and read through this second one. A control
    // that kept the language or the grade for itself would fail here.
    com::ComPtr<com::IDispatch> other = Create();
    // Each pair is the language set and the language read back. 5 comes right after 2 and reads as
    // 0, so an unknown number does not keep the earlier language but goes back to 0.
    const std::pair<int, int> languages[] = {{1, 1}, {2, 2}, {5, 0}, {-1, 0}, {0, 0}};
    for (auto [set, read] : languages) {
        Call(m::SetLanguge, {Variant(set)});
        EXPECT_EQ(CallOn(*other, m::GetLanguage), Variant(read)) << set;
    }

    // The grade is seen through the palette commands it admits: not-equal comes with grade 8.
    struct GradeCase {
        int grade;
        Variant answer;
        bool not_equal_allowed;
    };
    // The order carries meaning, since a refused grade is seen against the one before it. 6 after
    // 7 answers false and the lexeme stays refused; 10 after 9 answers false and the lexeme stays
    // admitted. The closing 7 shows that the limit comes back when a lower grade is taken.
    const GradeCase grades[] = {{7, kTrue, false},  {6, kFalse, false}, {9, kTrue, true},
                                {10, kFalse, true}, {0, kFalse, true},  {7, kTrue, false}};
    // The second control starts in mode none, where AddLexem inserts nothing whatever the grade,
    // so it must be an editor before the grades can be told apart.
    CallOn(*other, m::SetState, {Variant(std::int16_t{2})});
    for (const GradeCase& c : grades) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(Call(m::SetSchoolClass, {Variant(c.grade)}), c.answer);
        // The text is emptied for each grade, so that any text found after AddLexem was put there
        // under this grade and is not left from the one before.
        CallOn(*other, m::SetLexemText, {Variant("")});
        // Less-or-equal is AddLexem type 9, admitted from grade 9 and without a grade.
        CallOn(*other, m::AddLexem, {Variant(9)});
        std::string text = *CallOn(*other, m::GetLexemText).as<std::string>();
        EXPECT_EQ(!text.empty(), c.not_equal_allowed) << text;
    }
    // The grade reaches beyond one control, so the test ends by setting 0 instead of leaving 7 to
    // whatever runs next.
    Call(m::SetSchoolClass, {Variant(0)});
}

TEST_F(FormulapadFixture, TextSettersRefuseWhatDoesNotReadAndKeepTheFormula) {
    SetState(2);
    SetText("a+b");
    Fired();
    struct Case {
        com::DispId id;
        std::string text;
    };
    // The second text is balanced and would read as 1, so only its size, 500 brackets on each
    // side, sets it apart from a good one. The third leaves its math element open.
    const Case refused[] = {
        {m::SetOvlanText, "@pointless"},
        {m::SetOvlanText, std::string(500, '(') + "1" + std::string(500, ')')},
        {m::SetMathMLText, "<math><mi>x</mi>"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Call(c.id, {Variant(c.text)}), kFalse) << c.text;
        EXPECT_EQ(Text(), "a+b");
    }
    // A property put has no return value to answer false with, so it reports a refused text as an
    // error code. The first text is well formed, 40 fractions in 521 characters, and is still
    // refused; the second ends before its denominator and closing mark.
    EXPECT_EQ(Put(m::LexemText, Variant(NestedFractions(40))), com::E_INVALIDARG);
    EXPECT_EQ(Put(m::LexemText, Variant("@hor_frac$1")), com::E_INVALIDARG);
    // The host's text has the bound of the clipboard's and a saved control's.
    EXPECT_EQ(Put(m::LexemText, Variant(std::string(CFormulapadCtrl::kMaxLexemText + 1, '1'))),
              com::E_INVALIDARG);
    EXPECT_EQ(Text(), "a+b");
    // A refused text must not reach the host as a change, so nothing may have been recorded since
    // the list was emptied before the refused cases.
    EXPECT_EQ(Fired(), std::vector<std::string>{});

    EXPECT_EQ(Call(m::SetOvlanText, {Variant("simple_frac(5,6)")}), kTrue);
    EXPECT_EQ(Text(), "@simple_frac$5$6#");
    Call(m::SetLexemText, {Variant("x")});
    EXPECT_EQ(Call(m::GetLexemText), Variant("x"));
    // One event for each of the two accepted setters. The extra parentheses are needed because the
    // macro would otherwise split the braced list at its comma.
    EXPECT_EQ(Fired(), (std::vector<std::string>{"FormulaChanged", "FormulaChanged"}));
}

TEST_F(FormulapadFixture, SelectedTextIsGivenOnlyWhenSomethingIsSelected) {
    SetState(2);
    SetText("1+2");
    // Setting a text selects nothing, and the caller's variable must then stay as it was. The
    // answer false is what tells "no selection" from a selection with an empty text.
    Variant text("untouched");
    EXPECT_EQ(Call(m::GetSelectedLexemText, {Variant::ref(text)}), kFalse);
    EXPECT_EQ(text, Variant("untouched"));
}

TEST_F(FormulapadFixture, UndoAndRedoStepThroughEditsWithoutTellingTheHost) {
    SetState(2);
    EXPECT_EQ(Call(m::AddLexem, {Variant(1)}), kTrue);
    std::string first = Text();
    EXPECT_EQ(Call(m::AddLexem, {Variant(12)}), kTrue);
    std::string inserted = Text();
    // The two insertions tell the host of their changes. Those events are taken out here, so the
    // empty list at the end speaks of Undo and Redo alone.
    Fired();
    EXPECT_EQ(Call(m::CanUndo), kTrue);
    // One Undo takes back one insertion, not both: the formula returns to the text noted after the
    // first AddLexem, and Redo brings back the text noted after the second. A host that follows
    // the formula must read it again after either call, as no event comes.
    EXPECT_EQ(Call(m::Undo), kTrue);
    EXPECT_EQ(Text(), first);
    EXPECT_EQ(Call(m::CanRedo), kTrue);
    EXPECT_EQ(Call(m::Redo), kTrue);
    EXPECT_EQ(Text(), inserted);
    EXPECT_EQ(Fired(), std::vector<std::string>{});
}

TEST_F(FormulapadFixture, PasteAllGivesWhatItPastedAndNothingWhenTheClipboardIsEmpty) {
    SetState(2);
    SetText("");
    EXPECT_EQ(Call(m::CutAll), kTrue);  // an empty formula: the clipboard holds an empty text
    Fired();
    Variant pasted("untouched");
    EXPECT_EQ(Call(m::PasteAll, {Variant::ref(pasted)}), kFalse);
    EXPECT_EQ(pasted, Variant("untouched"));
    EXPECT_EQ(Fired(), std::vector<std::string>{});

    SetText("x^2");
    EXPECT_EQ(Call(m::CopyAll), kTrue);
    // "y+" is already there, so the two results can be told apart: the argument receives only what
    // was pasted, "x^2", while the formula becomes "y+x^2".
    SetText("y+");
    EXPECT_EQ(Call(m::PasteAll, {Variant::ref(pasted)}), kTrue);
    EXPECT_EQ(pasted, Variant("x^2"));
    EXPECT_EQ(Text(), "y+x^2");
}

TEST_F(FormulapadFixture, PropertiesKeepWhatIsPut) {
    // Each value differs from the control's starting value where the defaults test lists one, so a
    // put that did nothing would be caught when the value is read back.
    const std::pair<com::DispId, Variant> puts[] = {
        {m::BackColor, Variant(std::uint32_t{0x123456})},
        {m::Locked, kTrue},
        {m::ScrollingLocked, kTrue},
        {m::EliminateBrackets, kTrue},
        {m::ShowAggregativeSymbol, kFalse},
        {m::ColorAggregativeSymbol, Variant(std::uint32_t{0xFF})},
        {com::dispid::caption, Variant("Task")},
        {com::dispid::border_style, Variant(std::int16_t{1})},
        {com::dispid::appearance, Variant(std::int16_t{1})},
        {com::dispid::back_color, Variant(std::uint32_t{0xABCDEF})},
    };
    for (const auto& [id, value] : puts) {
        EXPECT_EQ(Put(id, value), com::S_OK) << "dispid " << id;
        EXPECT_EQ(Get(id), value) << "dispid " << id;
    }
    // The library's own back_color id and the control's BackColor are two properties. 0xABCDEF was
    // put under the first just before, and the second must still hold 0x123456.
    EXPECT_EQ(Get(m::BackColor), Variant(std::uint32_t{0x123456}));

    // Width comes before height, and the two values differ so that swapped arguments would show.
    Call(m::SetDefultFontSize, {Variant(12), Variant(24)});
    EXPECT_EQ(Call(m::GetDefaulFontWidth), Variant(12));
    EXPECT_EQ(Call(m::GetDefaultFontHeight), Variant(24));
}

TEST_F(FormulapadFixture, EliminateBracketsTakesSuperfluousBracketsFromEngineText) {
    SetState(2);
    // The same engine text is set twice, first with the switch off and then with it on. The
    // brackets round a product before a plus change nothing in its value, so the second reading
    // may drop them and gives "a*b+c", while the first keeps a different text.
    EXPECT_EQ(Call(m::SetOvlanText, {Variant("(a*b)+c")}), kTrue);
    std::string kept = Text();
    Put(m::EliminateBrackets, kTrue);
    EXPECT_EQ(Call(m::SetOvlanText, {Variant("(a*b)+c")}), kTrue);
    EXPECT_EQ(Text(), "a*b+c");
    EXPECT_NE(kept, Text());
    EXPECT_EQ(State(), 2);
}

TEST_F(FormulapadFixture, SavedControlComesBackWithItsFormulaAndMode) {
    SetState(2);
    SetText("@hor_frac$1$2#+x");
    // The text is set in the editor and the mode changed afterwards, so what is saved is a
    // transformer with a formula, the state that loading has to bring back as a whole.
    SetState(3);
    Put(m::BackColor, Variant(std::uint32_t{0x00FF00}));
    Put(m::Locked, kTrue);
    Put(m::EliminateBrackets, kTrue);
    Put(m::ShowAggregativeSymbol, kFalse);
    Put(com::dispid::caption, Variant("Task"));

    auto bag = MemoryPropertyBag::create();
    auto persist = control_.query<IPersistPropertyBag>();
    ASSERT_TRUE(persist);
    ASSERT_EQ(persist->Save(bag.get(), true), com::S_OK);
    EXPECT_EQ(bag->values.at("LexemText"), Variant("@hor_frac$1$2#+x"));
    EXPECT_EQ(bag->values.at("State"), Variant(3));

    // The bag is loaded into a new control, so a value found there can only be a default or have
    // come through the bag.
    com::ComPtr<com::IDispatch> loaded = Create();
    ASSERT_EQ(loaded.query<IPersistPropertyBag>()->Load(bag.get()), com::S_OK);
    // ShowAggregativeSymbol was put to false and is still expected as true: the saved control does
    // not carry it, and the loaded one shows its default. ScrollingLocked was not touched and has
    // its default false. The other values differ from the defaults and so must have been saved.
    const std::pair<com::DispId, Variant> expected[] = {
        {m::LexemText, Variant("@hor_frac$1$2#+x")},
        {m::State, Variant(std::int16_t{3})},
        {m::BackColor, Variant(std::uint32_t{0x00FF00})},
        {m::Locked, kTrue},
        {m::ScrollingLocked, kFalse},
        {m::EliminateBrackets, kTrue},
        {m::ShowAggregativeSymbol, kTrue},
        {com::dispid::caption, Variant("Task")},
    };
    for (const auto& [id, value] : expected) {
        Variant got;
        ASSERT_EQ(com::get_property(*loaded, id, &got), com::S_OK);
        EXPECT_EQ(got, value) << "dispid " << id;
    }
}

TEST_F(FormulapadFixture, SavedTextsFromOutsideAreBoundedAndCheckedWhenLoaded) {
    struct Case {
        const char* name;
        Variant text;
        Variant state;
    };
    // One character past the bound, so a limit that is off by one is noticed.
    std::string too_long(CFormulapadCtrl::kMaxLexemText + 1, '1');
    // Text and mode are judged apart. A text that is refused loads as empty while its good mode 2
    // is kept. A mode that is refused becomes 0, and the good text "1+2" goes with it, as mode
    // none holds no formula.
    const Case cases[] = {
        {"nested too deep", Variant(NestedFractions(200)), Variant(2)},
        {"too long", Variant(too_long), Variant(2)},
        {"unreadable", Variant("@hor_frac$1"), Variant(2)},
        {"a text of another type", Variant(7), Variant(2)},
        {"a mode out of range", Variant("1+2"), Variant(9)},
        {"a mode of another type", Variant("1+2"), Variant("editor")},
    };
    // The expected text and mode for each case, matched to it by position, so a case added above
    // needs its pair at the same place here.
    const std::pair<std::string, int> after[] = {{"", 2}, {"", 2}, {"", 2}, {"", 2}, {"", 0}, {"", 0}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto bag = MemoryPropertyBag::create();
        bag->values["LexemText"] = cases[i].text;
        bag->values["State"] = cases[i].state;
        com::ComPtr<com::IDispatch> loaded = Create();
        // Load succeeds even for these values. A host learns that something was replaced only by
        // reading the properties afterwards.
        ASSERT_EQ(loaded.query<IPersistPropertyBag>()->Load(bag.get()), com::S_OK);
        EXPECT_EQ(CallOn(*loaded, m::GetLexemText), Variant(after[i].first));
        EXPECT_EQ(CallOn(*loaded, m::GetState), Variant(std::int16_t(after[i].second)));
    }
}

TEST_F(FormulapadFixture, ResultsWithNothingPendingChangeNothing) {
    SetState(2);
    SetText("1+2");
    // The transformer is entered but nothing is clicked, so no operation waits for an answer when
    // the results arrive.
    ASSERT_EQ(Call(m::UseTransformer), kTrue);
    Fired();
    Call(m::SetOperationResult, {kTrue, Variant("7")});
    // True here does not mean that the formula changed: "7" is ignored, the text stays "1+2" and
    // no event is raised.
    EXPECT_EQ(Call(m::SetLexemOperationResult, {kTrue, Variant("7")}), kTrue);
    EXPECT_EQ(Text(), "1+2");
    EXPECT_EQ(Fired(), std::vector<std::string>{});
}

}  // namespace
}  // namespace formulapad
