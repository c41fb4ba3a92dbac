/*
 * Drives a transformer session with mouse input and host answers and checks the formula, the
 * events and the messages that follow. A plain press on a part starts a drag, and its release
 * makes either a move the session does itself, reported as Transformed, or a question to the host;
 * right and double clicks ask the host too. A question stays pending until SetOperationResult, for
 * engine text, or SetLexemOperationResult, for lexeme text, ends it and puts the result in the
 * place of the part. Points come from the boxes of the laid-out formula, so layout has to come
 * before the mouse.
 */
#include "transformer_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lex_round_trip.h"
#include "messages.h"
#include "recording_transformer_events.h"
#include "template_codes.h"
#include "template_nesting.h"
#include "transformed_formula.h"

namespace formulapad {
namespace {

// Names a part of the operation tree by the lexeme text of its element; occurrence counts equal
// texts from 0 in tree order, so {"=", 1} is the second equals sign.
struct Part {
    const char* label;
    int occurrence;
};

struct Point {
    int x, y;
};

// A formula in transformer mode with its session; the mouse is aimed at the middle of an element's box.
struct Session : TransformedFormula {
    // Declared before session, which is given the address of events: members are built in the
    // order of declaration and destroyed in reverse, so events outlives session.
    RecordingTransformerEvents events;
    CTransformerSession session{core, &events};

    // Without this layout the boxes that At reads would not be set.
    explicit Session(const std::string& text) : TransformedFormula(text) { core.Layout(dc); }

    // Below the root, whose element is the whole formula.
    const CTreeVertex* Vertex(Part part) const {
        // Shared by the searches below, so that an occurrence is counted across the children of
        // the root. The root is left out because its text can equal a part's: for @hor_frac$1$x#
        // alone both would match.
        int seen = 0;
        const CLexem* last = nullptr;
        for (const auto& child : core.Tree()->Root()->Children()) {
            if (const CTreeVertex* found = Search(child.get(), part.label, part.occurrence, seen, last))
                return found;
        }
        return nullptr;
    }
    Point At(Part part) const {
        const CTreeVertex* vertex = Vertex(part);
        // An ASSERT cannot be used in a function that returns a value, so a missing part is
        // recorded as a failure and a point far outside the formula is returned.
        EXPECT_NE(vertex, nullptr) << part.label;
        if (vertex == nullptr) return {-1000, -1000};
        const Box& box = vertex->Element()->GetBox();
        return {box.left + box.width / 2, box.top + box.height / 2};
    }
    // Press, move and release as a mouse drag does.
    void Drag(Point from, Point to) {
        session.OnLeftButtonDown(from.x, from.y, false);
        session.OnMouseMove(to.x, to.y, false);
        session.OnLeftButtonUp(to.x, to.y);
        // The drop may have changed the formula, so its boxes are set again for later points.
        core.Layout(dc);
    }
    void RightClick(Part part, bool shift = false) {
        Point p = At(part);
        session.OnRightButtonDown(p.x, p.y, shift);
    }
    // Press and release at one point with Shift held, which picks the part instead of dragging it.
    void ShiftPress(Part part) {
        Point p = At(part);
        session.OnLeftButtonDown(p.x, p.y, true);
        session.OnLeftButtonUp(p.x, p.y);
    }
    std::string Highlighted() const { return core.Selection()->GetLexemText(); }
};

using Events = std::vector<std::string>;

TEST(TransformerSession, DragsMoveTermsOrAskTheHost) {
    struct Case {
        const char* text;
        Part source, target;
        const char* after;
        Events events;
    };
    // The session carries a term itself: across an equals sign it changes sign and stands next to
    // that sign, or at the plus it was dropped on, and a side left without terms becomes 0. In a
    // system, a y dropped on another y substitutes the right side of its equation, in brackets
    // where a product or a minus needs them. Other drops only report DragDrop with the code, the
    // source and the target, and a part dropped on itself reports nothing.
    const Case cases[] = {
        {"a+b+c", {"c", 0}, {"+", 0}, "a+c+b", {"Transformed"}},
        {"x+2=5", {"2", 0}, {"=", 0}, "x=-2+5", {"Transformed"}},
        {"x=5-y", {"y", 0}, {"=", 0}, "x+y=5", {"Transformed"}},
        {"x=5", {"x", 0}, {"=", 0}, "0=-x+5", {"Transformed"}},
        {"x+2=5+y", {"2", 0}, {"+", 1}, "x=5-2+y", {"Transformed"}},
        // A zero right side gives way to the carried term, with no sign left after it.
        {"x+2=0", {"2", 0}, {"=", 0}, "x=-2", {"Transformed"}},
        {"@system$y=2*x$x+y=3#", {"y", 0}, {"y", 1}, "@system$y=2*x$x+2*x=3#", {"Transformed"}},
        {"@system$y=x+1$2*y=3#",
         {"y", 0},
         {"y", 1},
         "@system$y=x+1$2*@br_row_round$x+1#=3#",
         {"Transformed"}},
        {"@system$y=x+1$x-y=3#",
         {"y", 0},
         {"y", 1},
         "@system$y=x+1$x-@br_row_round$x+1#=3#",
         {"Transformed"}},
        // An occurrence with a minus of its own keeps it in front of the value.
        {"@system$y=2*x$x=-y#", {"y", 0}, {"y", 1}, "@system$y=2*x$x=-2*x#", {"Transformed"}},
        {"@system$y=x+1$x=-y#", {"y", 0}, {"y", 1}, "@system$y=x+1$x=-@br_row_round$x+1##", {"Transformed"}},
        {"@system$x=1$y=2#",
         {"=", 1},
         {"=", 0},
         "@system$x=1$y=2#",
         {"DragDrop 12 System(y=!2) System(x=!1)"}},
        {"2*3", {"3", 0}, {"2", 0}, "2*3", {"DragDrop 4 (3) (2)"}},
        {"a+b", {"b", 0}, {"a", 0}, "a+b", {"DragDrop 1 (b) (a)"}},
        {"a+b", {"a", 0}, {"a", 0}, "a+b", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session s(c.text);
        s.Drag(s.At(c.source), s.At(c.target));
        EXPECT_FALSE(s.session.Dragging());
        EXPECT_EQ(s.Text(), c.after);
        EXPECT_EQ(s.events.Operations(), c.events);
        EXPECT_EQ(s.messages.shown, std::vector<std::string>{});
        // The tree must exist again after the formula has changed.
        EXPECT_NE(s.core.Tree()->Root(), nullptr);
    }
}

// The drag does start, but the point (500, 500) lies on no vertex, so the release finds no target.
TEST(TransformerSession, ADropOutsideEveryVertexChangesNothing) {
    Session s("a+b+c");
    s.Drag(s.At({"c", 0}), {500, 500});
    EXPECT_EQ(s.Text(), "a+b+c");
    EXPECT_EQ(s.events.Operations(), Events{});
}

TEST(TransformerSession, TheFeedbackOfADragFollowsTheMoveUnderTheMouse) {
    struct Case {
        const char* text;
        Part source, target;
        // In the cases below, link goes with a term the session moves itself, copy with a drop
        // that goes to the host, and move with a substitution.
        DropEffect effect;
        // The part under the mouse: a sign stands for its whole operation.
        const char* highlighted;
    };
    const Case cases[] = {
        {"a+b+c", {"c", 0}, {"+", 0}, kDropLink, "a+b"},
        {"2*3", {"3", 0}, {"2", 0}, kDropCopy, "2"},
        {"@system$y=2*x$x+y=3#", {"y", 0}, {"y", 1}, kDropMove, "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session s(c.text);
        Point from = s.At(c.source), to = s.At(c.target);
        s.session.OnLeftButtonDown(from.x, from.y, false);
        // The press alone starts the drag; the first move then sets the effect.
        ASSERT_TRUE(s.session.Dragging());
        s.session.OnMouseMove(to.x, to.y, false);
        EXPECT_EQ(s.session.DragEffect(), c.effect);
        EXPECT_EQ(s.Highlighted(), c.highlighted);
        // Away from the formula nothing can be dropped; the button then ends the drag without a drop.
        s.session.OnMouseMove(500, 500, false);
        EXPECT_EQ(s.session.DragEffect(), kDropNone);
        s.session.OnLeftButtonUp(500, 500);
        EXPECT_FALSE(s.session.Dragging());
        EXPECT_EQ(s.Text(), c.text);
    }
}

TEST(TransformerSession, ClickCodesNameTheKindOfTheClickedPart) {
    struct Case {
        const char* text;
        Part part;
        int code;
    };
    // Codes follow the role and not the sign: a minus is 2 between terms and 3 in front of one. A
    // horizontal fraction counts as a division, 5, but a diagonal one gives 0, and persistent
    // brackets give 0 where round ones give 7. A letter with a lower index is still a letter, 10,
    // and a simple fraction of numbers is still a number, 13.
    const Case cases[] = {
        {"a+b", {"+", 0}, 1},
        {"a-b", {"-", 0}, 2},
        {"-a+b", {"-", 0}, 3},
        {"a*(-b)", {"-", 0}, 3},
        {"a*b", {"*", 0}, 4},
        {"a/b", {"/", 0}, 5},
        {"@hor_frac$1$x#", {"@hor_frac$1$x#", 0}, 5},
        {"@diag_frac$1$x#+1", {"@diag_frac$1$x#", 0}, 0},
        {"@index_up$x$2#", {"@index_up$x$2#", 0}, 6},
        {"2*(x+1)", {"@br_row_round$x+1#", 0}, 7},
        {"2*@br_persist_rr$x+1#", {"@br_persist_rr$x+1#", 0}, 0},
        {"x<1", {"<", 0}, 8},
        {"x@spec$>=#1", {"@spec$>=#", 0}, 8},
        {"x=1", {"=", 0}, 9},
        {"x@spec$nequ#1", {"@spec$nequ#", 0}, 9},
        {"x+1", {"x", 0}, 10},
        {"@index_dn$x$1#+1", {"@index_dn$x$1#", 0}, 10},
        {"@br_row_abs$x#+1", {"@br_row_abs$x#", 0}, 11},
        {"@system$x=1$y=2#", {"@system$x=1$y=2#", 0}, 12},
        {"x+12", {"12", 0}, 13},
        {"x+@simple_frac$1$2#", {"@simple_frac$1$2#", 0}, 13},
        {"x+@sqrroot$2#", {"@sqrroot$2#", 0}, 14},
        {"x+@progmem$a$n#", {"@progmem$a$n#", 0}, 16},
        {"x@spec$blng#@spec_atom$eset#", {"@spec$blng#", 0}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session s(c.text);
        // Vertex reads the tree without a check of its own, so this has to come first.
        ASSERT_NE(s.core.Tree(), nullptr);
        const CTreeVertex* vertex = s.Vertex(c.part);
        ASSERT_NE(vertex, nullptr);
        EXPECT_EQ(OperationKindCode(vertex), c.code);
    }
    EXPECT_EQ(OperationKindCode(nullptr), 0);
}

TEST(TransformerSession, AClickFiresOnceUntilTheHostAnswers) {
    Session s("2*a+b");
    s.RightClick({"a", 0});
    EXPECT_EQ(s.session.Pending(), PendingOperation::right_click);
    // The event carries the kind code and the engine text of the part: 10 for a letter, then a.
    EXPECT_EQ(s.events.Operations(), Events{"RClick 10 a"});
    EXPECT_TRUE(s.session.RightClickHeld());

    // While pending: no click fires and no drag starts, but every press is reported.
    Point b = s.At({"b", 0});
    s.RightClick({"b", 0});
    s.session.OnLeftButtonDown(b.x, b.y, false);
    EXPECT_FALSE(s.session.Dragging());
    s.session.OnMouseMove(b.x, b.y, false);
    s.session.OnLeftDoubleClick(b.x, b.y);
    EXPECT_EQ(s.events.Operations(), Events{"RClick 10 a"});
    // Operations leaves out plain presses, while fired keeps them, so the last entry here is the
    // reported press.
    EXPECT_EQ(s.events.fired.back(), "LClick");

    // A refusal clears the pending operation and changes nothing; the next right click fires again.
    s.session.SetOperationResult(false, "");
    EXPECT_EQ(s.session.Pending(), PendingOperation::none);
    EXPECT_EQ(s.Text(), "2*a+b");
    s.RightClick({"b", 0});
    EXPECT_EQ(s.events.Operations().back(), "RClick 10 b");
}

TEST(TransformerSession, AResultWithNothingPendingChangesNothing) {
    Session s("2*a");
    s.session.SetOperationResult(true, "x+1");
    EXPECT_EQ(s.Text(), "2*a");
    EXPECT_EQ(s.session.Pending(), PendingOperation::none);
    // Reports success even though there is nothing to replace.
    EXPECT_TRUE(s.session.SetLexemOperationResult(true, "x+1"));
    EXPECT_EQ(s.Text(), "2*a");
}

TEST(TransformerSession, ResultsReplaceTheClickedPart) {
    struct Case {
        const char* text;
        Part part;
        const char* result;
        bool engine_text;
        const char* after;
    };
    // The result replaces the part as it was picked. In 5-b the pick is -b, so 3 gives 5+3 and -3
    // gives 5-3; in 5*b it is b alone, and -3 has to go in brackets. In 2a there is no sign
    // between the factors, so a plain 3 would run together with the 2 as 23 and is put in
    // brackets, while a power can follow directly.
    const Case cases[] = {
        {"2*a", {"a", 0}, "x+1", false, "2*@br_row_round$x+1#"},
        {"2+a", {"a", 0}, "x+1", false, "2+x+1"},
        {"2*a", {"a", 0}, "x+!1", true, "2*@br_row_round$x+1#"},
        // A factor written without a sign: the result goes in brackets unless it makes the product.
        {"2a", {"a", 0}, "x+1", false, "2@br_row_round$x+1#"},
        {"2a", {"a", 0}, "3", false, "2@br_row_round$3#"},
        {"2a", {"a", 0}, "3*!b", true, "2@br_row_round$3b#"},
        {"2a", {"a", 0}, "@index_up$b$2#", false, "2@index_up$b$2#"},
        // Brackets round a single number go after any result; persistent ones stay.
        {"2*(5)+a", {"a", 0}, "b", false, "2*5+b"},
        {"2*@br_persist_rr$5#+a", {"a", 0}, "b", false, "2*@br_persist_rr$5#+b"},
        // A right click on a subtracted letter picks it with its minus: the result stays a term of the sum,
        // whether it brings a minus of its own or not, and in either text form.
        {"5-b", {"b", 0}, "-3", false, "5-3"},
        {"5-b", {"b", 0}, "-c", false, "5-c"},
        {"5-b", {"b", 0}, "-c+d", false, "5-c+d"},
        {"5-b", {"b", 0}, "-(x+1)", false, "5-@br_row_round$x+1#"},
        {"x-b=1", {"b", 0}, "-3", false, "x-3=1"},
        {"5-b", {"b", 0}, "mns(3)", true, "5-3"},
        {"5-b", {"b", 0}, "3", false, "5+3"},
        // A factor is picked without a sign and a negative result goes in brackets.
        {"5*b", {"b", 0}, "-3", false, "5*@br_row_round$-3#"},
        {"2*b-1", {"b", 0}, "-c", false, "2*@br_row_round$-c#-1"},
        {"5*b", {"b", 0}, "mns(3)", true, "5*@br_row_round$-3#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session s(c.text);
        s.RightClick(c.part);
        // An answer with nothing pending is ignored, so the click must have asked first.
        ASSERT_EQ(s.session.Pending(), PendingOperation::right_click);
        if (c.engine_text)
            s.session.SetOperationResult(true, c.result);
        else
            s.session.SetLexemOperationResult(true, c.result);
        EXPECT_EQ(s.Text(), c.after);
        EXPECT_EQ(s.session.Pending(), PendingOperation::none);
        EXPECT_EQ(s.session.PendingVertex(), nullptr);
        EXPECT_FALSE(s.core.Selection()->HasSelection());
        EXPECT_EQ(s.messages.shown, std::vector<std::string>{});
    }
}

TEST(TransformerSession, ResultsThatFailAreReported) {
    struct Case {
        const char* text;
        const char* result;
        const char* after;
        const char* message;
    };
    // The two failures leave different texts: a result that reads is put in even when no tree can
    // be built from the formula, while one that does not read is not put in. Both end the pending
    // operation.
    const Case cases[] = {
        // The result reads but the formula it makes has no tree.
        {"2*a", "@hor_frac$$#", "2*@hor_frac$$#", "Cannot rebuild tree."},
        // The result does not read: the formula stays as it was.
        {"2*a", "@br_row_abs$x", "2*a", "Error: Maybe, wrong syntax."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Session s(c.text);
        s.RightClick({"a", 0});
        s.session.SetLexemOperationResult(true, c.result);
        EXPECT_EQ(s.Text(), c.after);
        EXPECT_EQ(s.messages.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(s.session.Pending(), PendingOperation::none);
    }
}

// The press on b reaches the session but must not take over the pending place: the answer c still
// replaces a.
TEST(TransformerSession, APressWhileAClickIsPendingKeepsItsPart) {
    Session s("2*a+b");
    s.RightClick({"a", 0});
    Point b = s.At({"b", 0});
    s.session.OnLeftButtonDown(b.x, b.y, false);
    s.session.OnLeftButtonUp(b.x, b.y);
    s.session.SetLexemOperationResult(true, "c");
    EXPECT_EQ(s.Text(), "2*c+b");
}

TEST(TransformerSession, AResultForAPartOfAReplacedFormulaChangesNothing) {
    Session s("2*a+b");
    s.RightClick({"a", 0});
    // The host sets a new formula before it answers: the clicked part is gone with the old tree.
    s.core.SetLexemText("2*c+d");
    EXPECT_EQ(s.session.PendingVertex(), nullptr);
    s.session.SetLexemOperationResult(true, "x");
    EXPECT_EQ(s.Text(), "2*c+d");
    // The answer ends the pending operation although it has no part left to replace.
    EXPECT_EQ(s.session.Pending(), PendingOperation::none);
}

TEST(TransformerSession, DoubleClickOnTheHighlightedPartAsksTheHost) {
    Session s("x+2*y");
    Point y = s.At({"y", 0});
    s.session.OnMouseMove(y.x, y.y, false);
    EXPECT_EQ(s.Highlighted(), "y");
    // A click drags nothing and clears the highlight until the mouse moves again.
    s.session.OnLeftButtonDown(y.x, y.y, false);
    EXPECT_TRUE(s.session.Dragging());
    s.session.OnLeftButtonUp(y.x, y.y);
    EXPECT_FALSE(s.session.Dragging());
    // The release has just cleared the highlight, so this double click finds none and asks
    // nothing.
    s.session.OnLeftDoubleClick(y.x, y.y);
    EXPECT_EQ(s.events.Operations(), Events{});
    // Moved by one, still within y, to bring the highlight back.
    s.session.OnMouseMove(y.x + 1, y.y, false);
    s.session.OnLeftDoubleClick(y.x, y.y);
    EXPECT_EQ(s.events.Operations(), Events{"DblClick 10 y"});
    EXPECT_EQ(s.session.Pending(), PendingOperation::double_click);
    s.session.SetOperationResult(true, "3");
    EXPECT_EQ(s.Text(), "x+2*3");
}

TEST(TransformerSession, HoveringHighlightsThePartUnderTheMouse) {
    Session s("2x+1");
    Point x = s.At({"x", 0});
    // The return value tells whether the highlight changed: true on entering x, false for the same
    // point again.
    EXPECT_TRUE(s.session.OnMouseMove(x.x, x.y, false));
    EXPECT_EQ(s.Highlighted(), "x");
    EXPECT_FALSE(s.session.OnMouseMove(x.x, x.y, false));
    // With Shift a product written without a sign is taken whole.
    s.session.OnMouseMove(500, 500, false);
    EXPECT_FALSE(s.core.Selection()->HasSelection());
    s.session.OnMouseMove(x.x, x.y, true);
    EXPECT_EQ(s.Highlighted(), "2x");
    EXPECT_TRUE(s.session.OnMouseLeave());
    EXPECT_FALSE(s.core.Selection()->HasSelection());

    // A right click holds its highlight against moves and leaving until the next press.
    s.RightClick({"x", 0});
    Point one = s.At({"1", 0});
    s.session.OnMouseMove(one.x, one.y, false);
    s.session.OnMouseLeave();
    EXPECT_EQ(s.Highlighted(), "x");
}

TEST(TransformerSession, ShiftPicksLinesOfASystemOrUnion) {
    struct Case {
        const char* text;
        Part first, second;
        const char* event;
    };
    // The picked lines go out as one engine text, joined by the sign of their holder: &! for a
    // system, |! for a union.
    const Case cases[] = {
        {"@system$x=1$y=2#", {"=", 0}, {"=", 1}, "RClick 12 System(x=!1 &! y=!2)"},
        {"@union$x<1$x>2#", {"<", 0}, {">", 0}, "RClick 12 Union(x<!1 |! x>!2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session s(c.text);
        s.ShiftPress(c.first);
        s.ShiftPress(c.second);
        // Pressing a picked line again neither adds it twice nor drops it, so the count stays 2.
        s.ShiftPress(c.second);
        CRowMultySel* parts = s.core.MultiSelection();
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(parts->Count(), 2);
        EXPECT_FALSE(parts->OperandMode());
        // Several parts start no drag.
        EXPECT_FALSE(s.session.Dragging());
        s.RightClick(c.second);
        EXPECT_EQ(s.events.Operations(), Events{c.event});
    }
}

TEST(TransformerSession, PartsWithoutAnEngineTextAskNothing) {
    // A relation inside bars is picked as a line, but no system or union holds it.
    Session s("@br_row_abs$x=1#+1");
    s.ShiftPress({"=", 0});
    // The pick itself succeeds; it is the empty engine text that keeps the right click from
    // asking.
    ASSERT_EQ(s.core.MultiSelection()->Count(), 1);
    EXPECT_EQ(s.core.MultiSelection()->GetSelectionOvlanText(), "");
    s.RightClick({"=", 0});
    EXPECT_EQ(s.events.Operations(), Events{});
    EXPECT_EQ(s.session.Pending(), PendingOperation::none);
}

TEST(TransformerSession, AResultForSelectedLinesTakesTheirPlace) {
    struct Case {
        const char* text;
        const char* result;
        const char* after;
        std::vector<std::string> messages;
    };
    // One result takes the place of both picked lines, so three lines become two, and a result
    // with its own line mark brings in two again. A text that does not read must be rejected
    // before the picked lines are removed.
    const Case cases[] = {
        {"@system$x=1$y=2$z=0#", "x+y=3", "@system$x+y=3$z=0#", {}},
        {"@system$x=1$y=2$z=0#", "x=1@#y=2", "@system$x=1$y=2$z=0#", {}},
        // Lines of the formula itself.
        {"x=1@#y=2@#z=0", "x+y=3", "x+y=3@#z=0", {}},
        // A result that does not read loses no line.
        {"@system$x=1$y=2$z=0#", "@br_row_abs$x", "@system$x=1$y=2$z=0#", {"Error: Maybe, wrong syntax."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " <- " + c.result);
        Session s(c.text);
        s.ShiftPress({"=", 0});
        s.ShiftPress({"=", 1});
        s.RightClick({"=", 1});
        ASSERT_EQ(s.session.Pending(), PendingOperation::right_click);
        s.session.SetLexemOperationResult(true, c.result);
        EXPECT_EQ(s.Text(), c.after);
        EXPECT_EQ(s.messages.shown, c.messages);
        // The picks are cleared after a refused result too.
        EXPECT_EQ(s.core.MultiSelection()->Count(), 0);
    }
}

TEST(TransformerSession, ShiftPicksOperandsAndTheirResultReplacesThemTogether) {
    Session s("a+b+c");
    s.ShiftPress({"a", 0});
    s.ShiftPress({"c", 0});
    s.RightClick({"c", 0});
    // Code 1 is the sum that joins the picks, each in brackets of its own; b stands between them
    // and is left out.
    EXPECT_EQ(s.events.Operations(), Events{"RClick 1 (a)+!(c)"});
    s.session.SetLexemOperationResult(true, "d");
    // The result d takes the place of a, the first pick, and c goes together with its plus.
    EXPECT_EQ(s.Text(), "d+b");
}

TEST(TransformerSession, HostDropResultsReplaceTheTargetAndRemoveTheSource) {
    struct Case {
        const char* text;
        Part source, target;
        const char* result;
        const char* after;
    };
    // The result goes to the target's place and the source is removed with the sign that joined
    // it. In 3*x*2 the target is 2, so 6 stands last and the star after 3 goes: x*6. In a-b+c the
    // minus of b goes with it, which leaves a+d.
    const Case cases[] = {
        {"2*3", {"3", 0}, {"2", 0}, "6", "6"},
        {"2*3*x", {"3", 0}, {"2", 0}, "6", "6*x"},
        {"2*x*3", {"3", 0}, {"2", 0}, "6", "6*x"},
        {"3*x*2", {"3", 0}, {"2", 0}, "6", "x*6"},
        {"a+b-c", {"c", 0}, {"a", 0}, "d", "d+b"},
        {"a-b+c", {"b", 0}, {"c", 0}, "d", "a+d"},
        {"@system$x=1$y=2#", {"=", 1}, {"=", 0}, "x+y=3", "@system$x+y=3$y=2#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session s(c.text);
        s.Drag(s.At(c.source), s.At(c.target));
        ASSERT_EQ(s.session.Pending(), PendingOperation::drag_drop);
        s.session.SetLexemOperationResult(true, c.result);
        EXPECT_EQ(s.Text(), c.after);
        EXPECT_EQ(s.session.Pending(), PendingOperation::none);
        // Kind 0 shows that the finished drop has been forgotten.
        EXPECT_EQ(s.session.Drag().DropKind(), 0);
    }
}

TEST(TransformerSession, AnUnreadableDropResultKeepsTheSource) {
    Session s("2*3*x");
    s.Drag(s.At({"3", 0}), s.At({"2", 0}));
    s.session.SetLexemOperationResult(true, "@br_row_abs$x");
    // The source goes only once the result has been read, so here 3 is still in place.
    EXPECT_EQ(s.Text(), "2*3*x");
    EXPECT_EQ(s.messages.shown, std::vector<std::string>{"Error: Maybe, wrong syntax."});
}

TEST(TransformerSession, PartsPickedWithShiftAreDrawnHighlighted) {
    Session s("a+b+c");
    FixedMetricSurface plain;
    s.core.Draw(plain);
    s.ShiftPress({"a", 0});
    s.ShiftPress({"c", 0});
    // Takes away the highlight under the mouse, so that the colours below differ by the picks
    // alone.
    s.session.OnMouseLeave();
    FixedMetricSurface picked;
    s.core.Draw(picked);
    auto colour_of = [](const FixedMetricSurface& dc, const std::string& text) {
        for (const auto& call : dc.Calls())
            if (call.text == text) return call.colour;
        // Stands for a text that was not drawn.
        return Colour(-1);
    };
    EXPECT_NE(colour_of(picked, "a"), colour_of(plain, "a"));
    EXPECT_NE(colour_of(picked, "c"), colour_of(plain, "c"));
    EXPECT_EQ(colour_of(picked, "b"), colour_of(plain, "b"));
    // The highlight lasts only while the formula is drawn.
    EXPECT_FALSE(s.Vertex({"a", 0})->Element()->Highlighted());
}

// Templates nested `levels` deep round the text.
std::string InRoots(const std::string& text, int levels) {
    // Each round wraps the text once more, so two levels round y give @sqrroot$@sqrroot$y## and
    // zero levels give y unchanged.
    std::string nested = text;
    for (int i = 0; i < levels; ++i) nested = "@sqrroot$" + nested + "#";
    return nested;
}

// Every way a result or a move of transformer mode enters the formula, with the place it goes to as deep
// as the lexeme-text reader still takes back the formula, and one level deeper: there it is refused, the
// formula stays exactly as it was and the user is told why.
TEST(TransformerSession, ResultsAndMovesNestNoDeeperThanTheReaderTakes) {
    struct Case {
        const char* name;
        std::function<std::string(int)> formula;  // the formula with the place `levels` deep
        int levels;                               // the deepest place that still takes it
        std::function<void(Session&)> act;
        std::function<std::string(int)> after;
    };
    // Builds the action for a right click and its answer. The values are captured by copy because
    // the returned function runs after this call has ended.
    auto result = [](Part part, const char* text, bool engine_text) {
        return [=](Session& s) {
            s.RightClick(part);
            if (engine_text)
                s.session.SetOperationResult(true, text);
            else
                s.session.SetLexemOperationResult(true, text);
        };
    };
    const int kLimit = CLexTranslator::kMaxNesting;
    // The deepest place is the reader's limit less the templates that count besides the nested
    // roots. A root or a pair of round brackets brought by the result adds one, so the limit less
    // 1 still fits. Where a system is involved it is one more template, so the limit less 2 is the
    // deepest.
    const Case cases[] = {
        {"a result as a part", [](int n) { return InRoots("a+b", n); }, kLimit - 1,
         result({"b", 0}, "@sqrroot$x#", false), [](int n) { return InRoots("a+@sqrroot$x#", n); }},
        {"a result in round brackets", [](int n) { return InRoots("a*b", n); }, kLimit - 1,
         result({"b", 0}, "x+1", false), [](int n) { return InRoots("a*@br_row_round$x+1#", n); }},
        {"an engine-text result", [](int n) { return InRoots("a*b", n); }, kLimit - 1,
         result({"b", 0}, "x+!1", true), [](int n) { return InRoots("a*@br_row_round$x+1#", n); }},
        {"a result for lines", [](int n) { return InRoots("@system$x=1$y=2#", n); }, kLimit - 2,
         [](Session& s) {
             s.ShiftPress({"=", 0});
             s.ShiftPress({"=", 1});
             s.RightClick({"=", 1});
             s.session.SetLexemOperationResult(true, "@sqrroot$x#=3");
         },
         [](int n) { return InRoots("@system$@sqrroot$x#=3#", n); }},
        {"a dropped part's result", [](int n) { return InRoots("2*3", n); }, kLimit - 1,
         [](Session& s) {
             // The 2 is replaced by a root and the 3 is removed, so only the result is left inside
             // the nest.
             s.Drag(s.At({"3", 0}), s.At({"2", 0}));
             s.session.SetLexemOperationResult(true, "@sqrroot$6#");
         },
         [](int n) { return InRoots("@sqrroot$6#", n); }},
        {"a dropped line's result", [](int n) { return InRoots("@system$x=1$y=2#", n); }, kLimit - 2,
         [](Session& s) {
             s.Drag(s.At({"=", 1}), s.At({"=", 0}));
             s.session.SetLexemOperationResult(true, "@sqrroot$x#=3");
         },
         [](int n) { return InRoots("@system$@sqrroot$x#=3$y=2#", n); }},
        {"a substitution", [](int n) { return "@system$y=@sqrroot$2#$x=" + InRoots("y", n) + "#"; },
         kLimit - 2,
         [](Session& s) { s.Drag(s.At({"y", 0}), s.At({"y", 1})); },
         [](int n) { return "@system$y=@sqrroot$2#$x=" + InRoots("@sqrroot$2#", n) + "#"; }},
    };
    for (const Case& c : cases) {
        for (int levels : {c.levels, c.levels + 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << levels << " levels");
            std::string before = c.formula(levels);
            Session s(before);
            // The starting formula must itself read and have a tree, so that a refusal can only
            // come from the action.
            ASSERT_EQ(s.Text(), before);
            ASSERT_NE(s.core.Tree()->Root(), nullptr);
            c.act(s);
            bool fits = levels == c.levels;
            EXPECT_EQ(s.Text(), fits ? c.after(levels) : before);
            EXPECT_EQ(s.messages.shown, fits ? std::vector<std::string>{}
                                             : std::vector<std::string>{MessageText(kMessageTooDeep)});
            // A refusal also ends the operation, so the next click can ask again.
            EXPECT_EQ(s.session.Pending(), PendingOperation::none);
            EXPECT_EQ(ReadAndWrite(s.Text(), std::nullopt), s.Text()) << "the formula's text reads back";
        }
    }
}

}  // namespace
}  // namespace formulapad
