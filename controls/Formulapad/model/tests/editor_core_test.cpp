/*
 * Checks the editor core as its user sees it: modes, setting and inserting text, keys, undo and
 * redo, selection, layout, drawing and logging. Most checks go through EditedCore, which starts in
 * editor mode at grade 9 and lays the formula out after Keys and Type, but not after direct calls
 * on the core. An edit runs from the cursor into the formula, then into the undo history, and the
 * lexeme text shows the outcome. The school grade and message language are set by free functions
 * outside the core, so a test that changes them must put them back.
 */
#include "editor_core.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "core_fixture.h"
#include "log_file.h"
#include "temp_folder.h"

namespace formulapad {
namespace {

TEST(EditorCore, EachModeHasItsParts) {
    struct Case {
        const char* name;
        std::function<bool(CFormulaEditorCore&)> use;
        EditorMode mode;
        bool cursor, selection, tree, undo;
    };
    // The cases run in this order on one core, so each switch starts from the mode before it. The
    // entry for no mode has to be last: it drops the formula, and a later case would no longer
    // find "x+1".
    const Case cases[] = {
        {"editor", &CFormulaEditorCore::UseEditor, EditorMode::editor, true, true, false, true},
        {"transformer", &CFormulaEditorCore::UseTransformer, EditorMode::transformer, false, true, true,
         false},
        {"viewer", &CFormulaEditorCore::UseViewer, EditorMode::viewer, false, false, false, false},
        {"editor again", &CFormulaEditorCore::UseEditor, EditorMode::editor, true, true, false, true},
        {"none", &CFormulaEditorCore::UseNone, EditorMode::none, false, false, false, true},
    };
    EditedCore edited("x+1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.use(edited.core));
        EXPECT_EQ(edited.core.Mode(), c.mode);
        EXPECT_EQ(edited.core.Cursor() != nullptr, c.cursor);
        EXPECT_EQ(edited.core.Selection() != nullptr, c.selection);
        EXPECT_EQ(edited.core.Tree() != nullptr, c.tree);
        EXPECT_EQ(edited.core.UndoHistory() != nullptr, c.undo);
        EXPECT_EQ(edited.Text(), c.mode == EditorMode::none ? "" : "x+1");
    }
}

TEST(EditorCore, UndoAfterTransformerModeFindsAnEmptyHistory) {
    EditedCore edited;
    edited.Type("12");
    ASSERT_TRUE(edited.core.UndoHistory()->CanUndo());
    // Transformer mode has no undo history. Coming back to the editor starts a new one, so the
    // formula survives the round trip but the steps that built it do not.
    ASSERT_TRUE(edited.core.UseTransformer());
    ASSERT_TRUE(edited.core.UseEditor());
    EXPECT_FALSE(edited.core.Undo());
    EXPECT_EQ(edited.Text(), "12");
}

TEST(EditorCore, TextThatDoesNotReadKeepsTheFormulaAndFillsTheRecord) {
    struct Case {
        const char* name;
        std::function<bool(CFormulaEditorCore&, CFPException*)> set;
        const char* text;
    };
    const Case cases[] = {
        {"lexeme", [](auto& core, auto* error) { return core.SetLexemText("@hor_frac$1", error); }, ""},
        {"engine",
         [](auto& core, auto* error) { return core.SetOvlanText(std::string(100, '(') + "1", error); }, ""},
        {"MathML", [](auto& core, auto* error) { return core.SetMathMLText("<math><mn>1", error); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditedCore edited("a+b");
        // The record starts with code 0 and no text, so whatever is found in it afterwards was
        // written by the failing call.
        CFPException error(0, "");
        EXPECT_FALSE(c.set(edited.core, &error));
        EXPECT_NE(error.Code(), 0);
        EXPECT_FALSE(error.Text().empty());
        EXPECT_EQ(edited.Text(), "a+b");
    }
}

TEST(EditorCore, EngineTextAndMathMLSetTheFormulaTheyDescribe) {
    EditedCore source("@hor_frac$x+1$2#-@sqrroot$3#");
    EditedCore by_engine, by_mathml;
    // The formula goes out as MathML and into a second core, so writer and reader are checked
    // against each other. The engine text below is fixed input instead: its mns(...) becomes a
    // sign in front of the fraction.
    ASSERT_TRUE(by_mathml.core.SetMathMLText(source.core.GetMathMLText()));
    EXPECT_EQ(by_mathml.Text(), source.Text());
    ASSERT_TRUE(by_engine.core.SetOvlanText("mns(simple_frac(5,6))"));
    EXPECT_EQ(by_engine.Text(), "-@simple_frac$5$6#");
}

TEST(EditorCore, InTransformerModeAFormulaWithoutATreeIsShownAndReported) {
    EditedCore edited("x=1");
    ASSERT_TRUE(edited.core.UseTransformer());
    CFPException error(-1, "");
    // The call succeeds and the new formula replaces the old one, though no tree could be built.
    // The code starts at -1 to prove that it is set to 0, so a caller learns of the missing tree
    // from the text of the record or from the null root, not from the result.
    EXPECT_TRUE(edited.core.SetLexemText("1=2=3", &error));
    EXPECT_EQ(error.Code(), 0);
    EXPECT_EQ(error.Text(), "Cannot rebuild tree.");
    EXPECT_EQ(edited.Text(), "1=2=3");
    EXPECT_EQ(edited.core.Tree()->Root(), nullptr);
}

// A pupil types 2x²−8=0 with no sign: it is the product that 2·x² is, and the formula has its tree.
TEST(EditorCore, ProductsWrittenWithoutASignEnterTransformerMode) {
    for (const char* text : {"2@index_up$x$2#-8=0", "2*@index_up$x$2#-8=0", "x@sqrroot$2#=@hor_frac$1$2#y"}) {
        EditedCore edited(text);
        EXPECT_TRUE(edited.core.UseTransformer()) << text;
    }
}

TEST(EditorCore, SwitchingToTransformerWithoutATreeKeepsTheMode) {
    EditedCore edited("1=2=3");
    // The same kind of formula is accepted when it is set inside transformer mode, but it bars the
    // way into that mode. A refused switch must leave the editor whole, with its cursor and
    // without a half-made tree.
    EXPECT_FALSE(edited.core.UseTransformer());
    EXPECT_EQ(edited.core.Mode(), EditorMode::editor);
    EXPECT_EQ(edited.core.Tree(), nullptr);
    EXPECT_NE(edited.core.Cursor(), nullptr);
    EXPECT_EQ(edited.Text(), "1=2=3");
}

TEST(EditorCore, TooDeepAnInsertionShowsAMessageAndChangesNothing) {
    std::string text;
    for (int i = 0; i < 17; ++i) text = "@hor_frac$" + text + "$1#";
    EditedCore edited(text);
    edited.Keys(CFormulaEditorCore::kHome);
    edited.Keys(CFormulaEditorCore::kRight, 18);  // down to the innermost empty numerator
    // A level of nesting costs two entries of the cursor path, the fraction and its numerator, so
    // the path fills up quickly. The depth is asserted first, so that a change in how the keys
    // walk is reported here and not as a puzzling insertion result.
    ASSERT_GE(edited.core.Cursor()->Depth(), 35);
    EXPECT_FALSE(edited.core.InsertFrac());
    EXPECT_FALSE(edited.core.InsertSpecAtom(97));
    EXPECT_EQ(edited.Text(), text);
    // Two refused insertions give two equal messages. The text was compared just before, because
    // the refusal has to come before anything in the row is touched.
    EXPECT_EQ(edited.messages.shown,
              std::vector<std::string>(2, "Cannot insert lexeme. There are too many enbaded levels."));
}

TEST(EditorCore, AFractionInsertedInsideANumberSplitsIt) {
    EditedCore edited("1234");
    // Two steps left from the end put the cursor between 2 and 3. The insertion has to cut the
    // number there, so "12" stays before the fraction and "34" goes behind it.
    edited.Keys(CFormulaEditorCore::kLeft, 2);
    ASSERT_TRUE(edited.core.InsertFrac());
    EXPECT_EQ(edited.Text(), "12@hor_frac$$#34");
    // The newest snapshot is the state after the edit, not the one before it. Undo relies on this:
    // it steps back from the newest entry to the one below.
    EXPECT_EQ(edited.core.UndoHistory()->UndoList().back(), "12@hor_frac$$#34");
    EXPECT_TRUE(edited.core.Changed());
    // The cursor went into the fraction: typing fills its numerator.
    edited.Type("5");
    EXPECT_EQ(edited.Text(), "12@hor_frac$5$#34");
}

TEST(EditorCore, TheInsertionFamilyMakesItsElements) {
    struct Case {
        std::function<bool(CFormulaEditorCore&)> insert;
        const char* text;
    };
    // An empty part is written as a bare "$", so the texts show how many parts an insertion makes:
    // three for the mixed number, two for the simple fraction, two empty lines for a system. The
    // flags and bracket codes choose between element types, as InsertIndex(true, true) does with
    // "@index_updn".
    const Case cases[] = {
        {[](auto& core) { return core.InsertFunction(0); }, "@func$0$#"},
        {[](auto& core) { return core.InsertMixedFrac(true); }, "@mixed_frac$$$#"},
        {[](auto& core) { return core.InsertMixedFrac(false); }, "@simple_frac$$#"},
        {[](auto& core) { return core.InsertRoot(); }, "@sqrroot$#"},
        {[](auto& core) { return core.InsertIndex(true, true); }, "@index_updn$$$#"},
        {[](auto& core) { return core.InsertProgmem(); }, "@progmem$$#"},
        {[](auto& core) { return core.InsertSystem(); }, "@system$$#"},
        {[](auto& core) { return core.InsertUnion(); }, "@union$$#"},
        {[](auto& core) { return core.InsertBrackets(1); }, "@br_persist_rr$#"},
        {[](auto& core) { return core.InsertBrackets(2); }, "@br_row_square$#"},
        {[](auto& core) { return core.InsertBrackets(4); }, "@br_row_abs$#"},
        {[](auto& core) { return core.InsertBool(true); }, "@bool$1#"},
    };
    for (const Case& c : cases) {
        EditedCore edited;
        EXPECT_TRUE(c.insert(edited.core));
        EXPECT_EQ(edited.Text(), c.text);
    }
}

TEST(EditorCore, TheGradeDecidesWhichSymbolsGoIn) {
    struct Case {
        int grade, code;
        bool inserted;
    };
    // Pairs of cases sit on both sides of a limit: 185 is refused at grade 7 and goes in at 8, 199
    // is refused at 8 and goes in at 9. Grade 0 lifts the limit, so even 180, refused at 9, goes
    // in.
    const Case cases[] = {
        {8, 199, false}, {8, 185, true}, {7, 185, false}, {9, 199, true},
        {9, 180, false}, {0, 199, true}, {0, 180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " code " << c.code);
        EditedCore edited;
        // This has to follow the construction of EditedCore, whose constructor sets the grade to 9
        // and would overwrite the case's value.
        SetSchoolGrade(c.grade);
        EXPECT_EQ(edited.core.InsertSpecOperator(c.code), c.inserted);
        EXPECT_EQ(edited.Text().empty(), !c.inserted);
        // A symbol refused because of the grade is dropped silently, unlike an insertion that
        // nests too deep, which shows a message.
        EXPECT_TRUE(edited.messages.shown.empty());
    }
    // The grade outlives the test, so it is put back to 9 for whatever runs next.
    SetSchoolGrade(9);
}

// Backspace was recorded only before it, so its result was never the newest snapshot: Undo then went
// back past "2" and left the formula empty.
TEST(EditorCore, UndoAfterBackspaceBringsBackTheDeletedCharacter) {
    EditedCore edited;
    edited.Type("2");
    edited.Keys(CFormulaEditorCore::kBackspace);
    ASSERT_EQ(edited.Text(), "");
    EXPECT_TRUE(edited.core.Undo());
    EXPECT_EQ(edited.Text(), "2");
    EXPECT_TRUE(edited.core.Undo());
    EXPECT_EQ(edited.Text(), "");
    // The history holds three states, the empty start, "2" and the empty result of Backspace. That
    // allows two steps back, and the third must be refused. Redo below mirrors it.
    EXPECT_FALSE(edited.core.Undo());
    EXPECT_TRUE(edited.core.Redo());
    EXPECT_EQ(edited.Text(), "2");
    EXPECT_TRUE(edited.core.Redo());
    EXPECT_EQ(edited.Text(), "");
    EXPECT_FALSE(edited.core.Redo());
}

// Short key sequences from a starting formula: Undo steps back through every state the formula went
// through, in reverse, down to the start, and Redo forward again to the last.
TEST(EditorCore, UndoAndRedoRestoreEveryPreviousState) {
    // Typed characters, and B(ackspace), E (Delete), K (Enter), L(eft), R(ight), H(ome), f(raction),
    // r(oot); a key that changes nothing adds no state.
    struct Case {
        const char* start;
        const char* actions;
    };
    const Case cases[] = {
        {"", "2B"},        {"", "12BB3"},   {"", "aBa"},     {"a+b", "LLE"},  {"", "1K2"},
        {"ab", "LK"},      {"", "1fB"},     {"", "1f2RR3"},  {"x", "HEE"},    {"12", "LrB3"},
        {"", "aLB"},       {"a", "BBaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.start + "\" then " + c.actions);
        EditedCore edited(c.start);
        std::vector<std::string> states{edited.Text()};
        for (char action : std::string(c.actions)) {
            switch (action) {
                case 'B': edited.Keys(CFormulaEditorCore::kBackspace); break;
                case 'E': edited.Keys(CFormulaEditorCore::kDelete); break;
                case 'K': edited.Keys(CFormulaEditorCore::kEnter); break;
                case 'L': edited.Keys(CFormulaEditorCore::kLeft); break;
                case 'R': edited.Keys(CFormulaEditorCore::kRight); break;
                case 'H': edited.Keys(CFormulaEditorCore::kHome); break;
                case 'f': edited.core.InsertFrac(); break;
                case 'r': edited.core.InsertRoot(); break;
                default: edited.Type(std::string(1, action)); break;
            }
            // The text is compared with the last state only, so a text that comes back later
            // counts again: "aBa" gives "", "a", "", "a" and needs three undos. In "HEE" on "x"
            // the second Delete finds nothing and adds no state.
            if (edited.Text() != states.back()) states.push_back(edited.Text());
        }
        // One undo is expected per change: "1K2" passes through "", "1", "1@#" and "1@#2", so
        // three undos lead back to the start and a fourth is refused. The starting text is always
        // in the list, so size() - 1 cannot wrap round.
        for (size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(edited.core.Undo()) << "undo to \"" << states[i - 1] << "\"";
            EXPECT_EQ(edited.Text(), states[i - 1]);
        }
        EXPECT_FALSE(edited.core.Undo());
        for (size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(edited.core.Redo()) << "redo to \"" << states[i] << "\"";
            EXPECT_EQ(edited.Text(), states[i]);
        }
        EXPECT_FALSE(edited.core.Redo());
        EXPECT_EQ(edited.Text(), states.back());
    }
}

TEST(EditorCore, UndoAndRedoWalkThroughTheEdits) {
    EditedCore edited;
    edited.Type("1");
    edited.core.InsertFrac();
    edited.Type("2");
    ASSERT_EQ(edited.Text(), "1@hor_frac$2$#");
    ASSERT_TRUE(edited.core.Undo());
    EXPECT_EQ(edited.Text(), "1@hor_frac$$#");
    ASSERT_TRUE(edited.core.Undo());
    EXPECT_EQ(edited.Text(), "1");
    // The cursor stands at the end of the restored formula.
    edited.Type("3");
    EXPECT_EQ(edited.Text(), "13");
    EXPECT_FALSE(edited.core.Redo());
}

TEST(EditorCore, KeysReportWhatTheyDid) {
    struct Case {
        int key;
        bool modified, caret_moved, redraw;
        const char* text;
    };
    const Case cases[] = {
        {CFormulaEditorCore::kBackspace, true, true, true, "a+"},
        {CFormulaEditorCore::kEnter, true, true, true, "a+b@#"},
        {CFormulaEditorCore::kLeft, false, true, false, "a+b"},
        {CFormulaEditorCore::kInsert, false, false, false, "a+b"},
        {CFormulaEditorCore::kDelete, true, true, true, "a+b"},
        {112, false, false, false, "a+b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EditedCore edited("a+b");
        // The key goes straight to the core, because Keys drops the result. The Delete case shows
        // that modified does not promise a new text: at the formula's end nothing is removed, yet
        // the key reports a change and asks for a redraw.
        auto result = edited.core.HandleKey(c.key);
        EXPECT_EQ(result.modified, c.modified);
        EXPECT_EQ(result.caret_moved, c.caret_moved);
        EXPECT_EQ(result.redraw, c.redraw);
        EXPECT_EQ(edited.Text(), c.text);
    }
}

TEST(EditorCore, EnterSplitsTheLineAndHomeAndEndReachTheFormulasEnds) {
    EditedCore edited("ab");
    edited.Keys(CFormulaEditorCore::kLeft);
    edited.Keys(CFormulaEditorCore::kEnter);
    EXPECT_EQ(edited.Text(), "a@#b");
    EXPECT_EQ(edited.core.UndoHistory()->UndoList().back(), "a@#b");
    edited.Type("x");
    EXPECT_EQ(edited.Text(), "a@#xb");
    // Home and End work on the whole formula, not on the cursor's line. The cursor is in the
    // second line here, yet the "1" lands at the start of the first.
    edited.Keys(CFormulaEditorCore::kHome);
    edited.Type("1");
    edited.Keys(CFormulaEditorCore::kEnd);
    edited.Type("2");
    EXPECT_EQ(edited.Text(), "1a@#xb2");
}

TEST(EditorCore, AMovingKeyClearsASelectionAndCountsAsAChange) {
    EditedCore edited("a+b");
    auto& line = *edited.core.Root().FirstLine();
    // Both ends of the range are included. Begin() is the line's placeholder and End() lies past
    // the last element, hence the step forward and the step back to cover "a+b".
    edited.core.Selection()->SetRange(&line, std::next(line.Begin()), std::prev(line.End()));
    auto result = edited.core.HandleKey(CFormulaEditorCore::kRight);
    // The text stays the same, but the cleared highlight has to be redrawn, so the key counts as a
    // modification.
    EXPECT_TRUE(result.modified);
    EXPECT_FALSE(edited.core.Selection()->HasSelection());
    for (const CLexem* element : line.Elements()) EXPECT_FALSE(element->Highlighted());
}

TEST(EditorCore, LayoutPutsTheFormulaAtTheOrigin) {
    EditedCore edited("@hor_frac$1$2#");
    edited.core.SetOrigin(5, 7);
    edited.core.Layout(edited.dc);
    EXPECT_EQ(edited.core.Root().GetBox().top, 7);
    EXPECT_EQ(edited.core.Root().GetBox().left, 5);
    EXPECT_FALSE(edited.core.Changed());
    // With false the origin's y is where the formula's axis goes instead of its top edge. A
    // fraction is used because its axis lies below its top, so the two settings give different
    // places.
    edited.core.SetOriginAtTop(false);
    edited.core.Layout(edited.dc);
    EXPECT_EQ(edited.core.Root().Axis(), 7);
}

TEST(EditorCore, DrawingLaysOutAChangedFormulaShowsTheSelectionAndPlacesTheCaret) {
    EditedCore edited;
    // The characters go in through the core itself. Type would lay the formula out at once and
    // clear the Changed flag that Draw is meant to act on.
    edited.core.InsertChar('a');
    edited.core.InsertChar('b');
    ASSERT_TRUE(edited.core.Changed());
    auto& line = *edited.core.Root().FirstLine();
    // The same position for both ends selects one element, the "a" behind the placeholder.
    edited.core.Selection()->SetRange(&line, std::next(line.Begin()), std::next(line.Begin()));
    edited.core.Draw(edited.dc);
    EXPECT_FALSE(edited.core.Changed());
    const Colour highlight = edited.core.Context().Settings().selection_colour;
    std::vector<std::pair<std::string, bool>> drawn;
    for (const auto& call : edited.dc.Calls()) {
        if (call.what == "centred") drawn.emplace_back(call.text, call.colour == highlight);
    }
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}}));
    // Highlighting lasts only while the formula is drawn. The flag must be off again afterwards,
    // and the stack of drawing tools empty, or the next drawing would start in the wrong state.
    EXPECT_FALSE((*std::next(line.Begin()))->Highlighted());
    EXPECT_EQ(edited.core.Context().Tools().Depth(), 0);
    const Box& b = (*std::prev(line.End()))->GetBox();
    EXPECT_EQ(edited.caret.x, b.left + b.width);
}

// A long line past the window's edges: what meets the shown area is drawn, what lies far from it is not.
TEST(EditorCore, DrawingLeavesOutWhatCannotReachTheShownArea) {
    std::string text = "a";
    for (int i = 0; i < 40; ++i) text += "+a";
    EditedCore edited(text);
    std::vector<Box> elements;
    for (CLexem* element : edited.core.Root().FirstLine()->Elements()) elements.push_back(element->GetBox());
    // There are 41 letters, 40 signs and one placeholder, which makes 82. The index used for the
    // shown area below relies on this layout.
    ASSERT_EQ(elements.size(), 82u);  // the line's placeholder first
    const Box shown = {elements[40].left, edited.core.Root().GetBox().top, 3 * elements[40].width, 1};
    edited.dc.SetShownArea(shown);
    edited.core.Draw(edited.dc);
    std::set<int> drawn;
    // A drawing call is matched to its element by the left edge of its box. That works because
    // elements with a width in one row do not share a left edge.
    for (const auto& call : edited.dc.Calls()) drawn.insert(call.box.left);
    // Elements between the area's edge and this margin are left unchecked, as drawing may take in
    // a little more than is shown. What overlaps the area must be drawn, what lies beyond three
    // formula heights must not.
    const int far = 3 * edited.core.Root().GetBox().height;
    for (const Box& box : elements) {
        if (box.width == 0) continue;  // the placeholder, not drawn in a line that has elements
        if (box.left < shown.left + shown.width && shown.left < box.left + box.width) {
            EXPECT_TRUE(drawn.count(box.left)) << "meets the area at " << box.left;
        }
        if (box.left > shown.left + shown.width + far || box.left + box.width < shown.left - far) {
            EXPECT_FALSE(drawn.count(box.left)) << "far from the area at " << box.left;
        }
    }
    EXPECT_EQ(edited.core.Context().Tools().Depth(), 0);
}

TEST(EditorCore, ExpandNestedUnionsMovesALonelyUnionsLinesIntoItsUnion) {
    EditedCore edited("@union$@union$a$b#$c#");
    edited.core.ExpandNestedUnions();
    EXPECT_EQ(edited.Text(), "@union$a$b$c#");
    EditedCore beside("@union$x+@union$a$b#$c#");
    // The inner union shares its line with "x+", so its lines cannot move out without losing what
    // stands beside them, and the formula stays as it is.
    beside.core.ExpandNestedUnions();
    EXPECT_EQ(beside.Text(), "@union$x+@union$a$b#$c#");
}

TEST(EditorCore, InsertLexemTextPutsTheElementsAfterTheCursor) {
    EditedCore edited("ab");
    edited.Keys(CFormulaEditorCore::kLeft);
    EXPECT_TRUE(edited.core.InsertLexemText("+@sqrroot$2#+"));
    EXPECT_EQ(edited.Text(), "a+@sqrroot$2#+b");
    CFPException error(0, "");
    // The text is read in full before anything goes in: the x at its front is valid, but the
    // unclosed root behind it makes the whole insertion fail, and no x is left in the formula.
    EXPECT_FALSE(edited.core.InsertLexemText("x@sqrroot$", &error));
    EXPECT_EQ(edited.Text(), "a+@sqrroot$2#+b");
    EXPECT_NE(error.Code(), 0);
}

// Text inserted inside templates nests with them: the formula's own text must stay one the reader takes.
TEST(EditorCore, InsertLexemTextKeepsTheFormulaWithinTheReadersNesting) {
    auto nested = [](int levels) {
        std::string text = "x";
        for (int i = 0; i < levels; ++i) text = "@sqrroot$" + text + "#";
        return text;
    };
    EditedCore edited("@sqrroot$a#");
    edited.Keys(CFormulaEditorCore::kLeft);  // into the radicand, behind "a"
    std::string before = edited.Text();
    CFPException error(0, "");
    // The cursor is already one level deep, so text at the limit would bring the formula to one
    // level more than the reader takes. One level less, as tried below, fits exactly.
    EXPECT_FALSE(edited.core.InsertLexemText(nested(CLexTranslator::kMaxNesting), &error));
    EXPECT_EQ(error.Code(), 3);
    EXPECT_EQ(edited.Text(), before);

    EXPECT_TRUE(edited.core.InsertLexemText(nested(CLexTranslator::kMaxNesting - 1)));
    // A text the reader refuses would leave the new core empty, so equal texts prove that the
    // formula can be read back.
    EditedCore read_again(edited.Text());
    EXPECT_EQ(read_again.Text(), edited.Text());
}

// An element with templates of its own put into a row away from the cursor: the cursor's bound does not
// see how deep the row lies, the reader's bound does.
TEST(EditorCore, AnInsertedElementNestsNoDeeperThanTheReaderTakes) {
    const int kLimit = CLexTranslator::kMaxNesting;
    // The inserted element adds two levels, so these depths lie on both sides of the limit: kLimit
    // - 2 just reaches it, kLimit - 1 passes it by one.
    for (int levels : {kLimit - 2, kLimit - 1}) {
        SCOPED_TRACE(testing::Message() << "radicand " << levels << " levels deep");
        std::string text = "a";
        for (int i = 0; i < levels; ++i) text = "@sqrroot$" + text + "#";
        EditedCore edited(text);
        // The walk goes down through the radicands to the innermost row, while the cursor stays at
        // the end of the outer line.
        CRow* row = edited.core.Root().FirstLine();
        while (auto* root = dynamic_cast<CRootTemplate*>(row->Elements().back())) row = &root->Radicand();
        LexList element;
        std::string two_roots = "@sqrroot$@sqrroot$x##";
        CLexTranslator().CreateLexList(two_roots, element);
        bool fits = levels + 2 <= kLimit;
        EXPECT_EQ(edited.core.InsertLexem(*row, row->Begin(), std::move(element.front())), fits);
        std::string written = edited.Text();
        if (fits) {
            EXPECT_NE(written, text);
            EXPECT_TRUE(edited.messages.shown.empty());
        } else {
            EXPECT_EQ(written, text);
            EXPECT_EQ(edited.messages.shown,
                      std::vector<std::string>{"Cannot insert lexeme. There are too many enbaded levels."});
        }
        EditedCore read_again(written);
        EXPECT_EQ(read_again.Text(), written);
    }
}

class DebugLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
        // The log is written below the user's cache folder. Pointing the variable at a temporary
        // folder keeps the real one untouched and lets the test start without a log.
        setenv("XDG_CACHE_HOME", temp_.path().c_str(), 1);
    }
    void TearDown() override {
        // An unset variable was saved as an empty string, so it is removed again instead of being
        // set to nothing.
        if (saved_.empty()) {
            unsetenv("XDG_CACHE_HOME");
        } else {
            setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
        }
    }
    platform::testing::TempFolder temp_;
    std::string saved_;
};

TEST_F(DebugLogTest, ParsingTransformationResultsLogsOnlyWhenAsked) {
    EditedCore edited;
    LexList list;
    ASSERT_TRUE(edited.core.ParseEngineTextLogged("simple_frac(5,6)", list));
    EXPECT_EQ(list.size(), 1u);
    auto log = temp_.path() / "tarvelon" / "TestLog.txt";
    EXPECT_FALSE(std::filesystem::exists(log));

    edited.core.SetDebugLog(true);
    CFPException error(0, "");
    // The parse fails on purpose: a failed attempt has to be logged as well, and the caller still
    // gets its error record.
    EXPECT_FALSE(edited.core.ParseLexemTextLogged("@hor_frac$", list, &error));
    EXPECT_NE(error.Code(), 0);
    // The core is still alive when the file is read, so the entries must have reached it within
    // the call and not wait for the core to be destroyed.
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "CreateLexList");
}

}  // namespace
}  // namespace formulapad

namespace formulapad {
namespace {

// Enter moved selected elements to a new line before the selection cleared their highlights, and an
// insertion that splits a selected number destroyed it under the selection.
TEST(EditorCoreRegressions, EditsAtTheCursorClearTheSelectionBeforeTheyMoveItsElements) {
    const std::function<void(CFormulaEditorCore&)> edits[] = {
        [](auto& core) { core.HandleKey(CFormulaEditorCore::kEnter); },
        [](auto& core) { core.InsertFrac(); },
        [](auto& core) { core.InsertLexemText("x"); },
    };
    for (const auto& edit : edits) {
        EditedCore edited("12+34");
        edited.Keys(CFormulaEditorCore::kLeft, 4);  // between 1 and 2
        auto& line = *edited.core.Root().FirstLine();
        // The range covers the line from its first digit to its last, so the number that the
        // cursor stands in is itself selected. That is the element which the insertions below cut
        // in two.
        edited.core.Selection()->SetRange(&line, std::next(line.Begin()), std::prev(line.End()));
        edit(edited.core);
        EXPECT_FALSE(edited.core.Selection()->HasSelection());
        // Drawing looks at the selection, so one that still pointed at a moved or destroyed
        // element would show itself here.
        edited.core.Draw(edited.dc);
        for (const CLexem* element : edited.core.Root().FirstLine()->Elements())
            EXPECT_FALSE(element->Highlighted());
    }
}

}  // namespace
}  // namespace formulapad
