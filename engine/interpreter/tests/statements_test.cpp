/*
 * Checks how run executes statements: conditions, sequences, loops, assignments, do, the compile
 * hook, a restored stack and the time limit. Terms are mostly built by hand with the fixture's
 * builders and run, and the outcome is read from names, from the texts recorded by note, or from
 * the error stream. Statements still to be done wait on the statement stack, which should be NIL
 * again when a run ends. An assignment normally overwrites the node a name already holds, so other
 * terms sharing that node see the change.
 */
#include "fixture.h"
#include "reader.h"

namespace ovr::testing {
namespace {

using Statements = InterpreterTest;

TEST_F(Statements, OnlyTheSmallIntegerOneHolds) {
    struct Case {
        Handle<node> condition;
        bool holds;
    } cases[] = {
        {integer(1), true},
        {t("less", {integer(1), integer(2)}), true},  // a computed 1
        {integer(2), false},
        {integer(0), false},
        {in.make_float(mpf_class(1.0)), false},
        {str("x"), false},
        {str("1"), false},
        {atom("yes"), false},
        {in.mpz_to_node(mpz_class("4294967297")), false},  // 2^32 + 1: one in its low word
    };
    for (Case& c : cases) {
        // x is reset so that a 7 can only come from this case's own branch.
        value("x") = integer(0);
        run(seq({if_(c.condition, set("x", integer(7))), set("y", integer(1))}));
        EXPECT_EQ(value_text("x"), c.holds ? "7" : "0") << text(c.condition);
        EXPECT_EQ(value_text("y"), "1");  // the run goes on either way
        // The function that decides the branch takes the whole IF node, not the bare condition,
        // and must agree with what the run did.
        EXPECT_EQ(in.test_condition(if_(c.condition, atom("s"))), c.holds);
    }
}

TEST_F(Statements, ElseChoosesTheOtherBranch) {
    Handle<mark> ELSE = in.marks.ELSE;
    for (int c : {1, 0}) {
        // The two branches travel as the arguments of one ELSE node, which stands in the place of
        // the IF's single statement.
        run(if_(integer(c), in.make_node(ELSE, {set("x", str("then")), set("x", str("else"))})));
        EXPECT_EQ(value_text("x"), c ? "\"then\"" : "\"else\"");
    }
}

TEST_F(Statements, SequencesRunInOrderWhateverTheirNesting) {
    // An LL node is a sequence just like a comma pair. Here one sequence stands first and another
    // last in the outer one, and the notes must still come out from 1 to 5.
    Handle<node> ll = in.make_node(in.marks.LL, {note_of(integer(4)), note_of(integer(5))});
    run(seq({pair(note_of(integer(1)), note_of(integer(2))), note_of(integer(3)), ll}));
    EXPECT_EQ(in.notes, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(in.is_nil(in.statement_stack));
    // The field and the name must still share one node after the stack has been filled and
    // emptied.
    EXPECT_EQ(in.statement_stack, value("$_mstack"));
    EXPECT_EQ(in.run_depth, 0);
}

TEST_F(Statements, WhileRepeatsUntilItsConditionFails) {
    Handle<mark> loop = in.marks.while_;
    value("i") = integer(0);
    // i is noted as 0, 1 and 2. At 3 less gives 0, the loop ends and the waiting note follows.
    run(seq({in.make_node(loop, {t("less", {ref("i"), integer(3)}),
                                 seq({note_of(ref("i")), set("i", t("plus", {ref("i"), integer(1)}))})}),
             note_of(str("after"))}));
    EXPECT_EQ(in.notes, (std::vector<std::string>{"0", "1", "2", "\"after\""}));

    in.notes.clear();
    // The condition is tested before the first pass, so this body does not run at all.
    run(seq({in.make_node(loop, {integer(0), note_of(str("body"))}), note_of(str("next"))}));
    EXPECT_EQ(in.notes, std::vector<std::string>{"\"next\""});
}

TEST_F(Statements, AssignmentGivesANilElementANodeThenOverwritesIt) {
    // Keeps hold of the NIL node, so that the test can tell whether the assignment replaced it or
    // wrote into it.
    Handle<node> nil = value("x");
    run(set("x", integer(5)));
    Handle<node> first = value("x");
    EXPECT_NE(first, nil);
    EXPECT_TRUE(in.is_nil(nil));  // the NIL node the element held is never written
    // The evaluated f(x) contains x's node itself, which is why the later assignment to x shows up
    // inside it.
    Handle<node> holder = in.evaluate(t("f", {ref("x")}));

    run(set("x", str("six")));
    EXPECT_EQ(value("x"), first);  // the same node, changed in place
    EXPECT_EQ(text(holder), "f(\"six\")");

    // Only a NAME is a target: anything else changes nothing and the run goes on.
    run(seq({in.make_node(in.marks.ASS, {atom("x"), integer(9)}), note_of(ref("x"))}));
    EXPECT_EQ(in.notes, std::vector<std::string>{"\"six\""});
}

TEST_F(Statements, AnElementWithoutANodeIsAssignedLikeANilOne) {
    Handle<name> v = in.get_name("v");
    v->set_aryty(3);  // elements 1 and 2 hold no node, as after NAMES v[3]
    // Index 2 is the third element, one that set_aryty added without giving it a node.
    run(in.make_node(in.marks.ASS, {ref("v", 2), integer(4)}));
    EXPECT_EQ(text(v->elements()[2]), "4");
    EXPECT_EQ(take_err(), "");
}

TEST_F(Statements, AValueHoldingItsTargetIsCopiedNotMadeCyclic) {
    // The value g(x) contains the very node that is about to be overwritten. Written in place
    // without a copy, that node would become its own argument, and printing it would not end.
    run(seq({set("x", integer(1)), set("x", t("g", {ref("x")}))}));
    EXPECT_EQ(value_text("x"), "g(1)");
    EXPECT_NE(value("x")->arg(0), value("x"));

    // Through another name: y holds x's node, and x := h(y) must not loop back into itself.
    run(seq({set("y", t("k", {ref("x")})), set("x", t("h", {ref("y")}))}));
    // y is k around x's node, so the target lies two levels down in h(y). The copy fixes the old
    // value there, giving h(k(g(1))).
    EXPECT_EQ(value_text("x"), "h(k(g(1)))");
    EXPECT_EQ(value_text("y"), "k(h(k(g(1))))");  // y still shares x's node and sees its new value

    run(set("x", ref("x")));  // assigning a node to itself keeps it
    EXPECT_EQ(value_text("x"), "h(k(g(1)))");
}

TEST_F(Statements, DoRunsTheValueOfItsArgument) {
    // The assignment is stored from C++ as a plain term, so nothing has run yet. Evaluating the
    // name s yields the statement, and do then executes it.
    value("s") = set("x", integer(4));
    run(in.make_node(in.marks.do_, {ref("s")}));
    EXPECT_EQ(value_text("x"), "4");
    // The quote makes the assignment itself the value of the argument, so do receives a statement
    // to run.
    run(in.make_node(in.marks.do_, {in.make_node(in.marks.quote, {set("x", integer(5))})}));
    EXPECT_EQ(value_text("x"), "5");
}

TEST_F(Statements, UnrecognizedStatementsAreReportedAndSkipped) {
    // f(a) has a mark that is not a statement, and nowhere is neither a procedure value nor in the
    // procedure table. Each is reported and the last statement still runs.
    run(seq({t("f", {atom("a")}), call(atom("nowhere"), integer(1)), note_of(str("goes on"))}));
    EXPECT_EQ(in.notes, std::vector<std::string>{"\"goes on\""});
    // The messages follow each other without a separator, and the offending terms are dumped to
    // the other stream.
    EXPECT_EQ(take_err(), "Unrecognized statementUnrecognized statement");
    std::string dumped = take_out();
    EXPECT_NE(dumped.find("f(a)"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("APPLMRK(nowhere,"), std::string::npos) << dumped;
}

TEST_F(Statements, PendingNilAndEmptyStatementsRunAsInPlace) {
    // A NIL statement is reported wherever it waits; an empty one is skipped and the run goes on.
    Handle<node> nil_pair = pair(in.make_nil(), in.make_nil());
    Handle<node> empty_head = in.make_node(in.marks.comma, {note_of(integer(2)), note_of(integer(3))});
    // This leaves the argument without a node, which is treated differently from a NIL node: it is
    // skipped silently and not reported.
    empty_head->arg(0).release();
    struct Case {
        const char* label;
        Handle<node> statement;
        std::vector<std::string> notes;
        int reports;
    } cases[] = {
        {"NIL last", pair(note_of(integer(1)), in.make_nil()), {"1"}, 1},
        {"NIL, NIL last", seq({note_of(integer(1)), nil_pair}), {"1"}, 2},
        {"pending sequence ending in NIL",
         seq({note_of(integer(1)), pair(note_of(integer(2)), in.make_nil())}),
         {"1", "2"},
         1},
        {"NIL after a nested sequence",
         pair(pair(note_of(integer(1)), note_of(integer(2))), in.make_nil()),
         {"1", "2"},
         1},
        {"empty head of a pending sequence", seq({note_of(integer(1)), empty_head}), {"1", "3"}, 0},
        {"empty head in a longer one",
         seq({note_of(integer(1)), empty_head, note_of(integer(4))}),
         {"1", "3", "4"},
         0},
    };
    for (Case& c : cases) {
        in.notes.clear();
        run(c.statement);
        EXPECT_EQ(in.notes, c.notes) << c.label;
        std::string err = take_err();
        int reports = 0;
        // Reports run together on the error stream, so they are counted by searching for their
        // first word. The case ending in two NILs must give 2.
        for (size_t at = err.find("Unrecognized"); at != std::string::npos;
             at = err.find("Unrecognized", at + 1))
            ++reports;
        EXPECT_EQ(reports, c.reports) << c.label;
        // Discards the dumped terms so that they do not pile up from case to case.
        take_out();
        EXPECT_TRUE(in.is_nil(in.statement_stack));
    }
}

TEST_F(Statements, TheCompileProcedureMayRewriteAStatementAndHaveItRunAgain) {
    value("compile") = atom("compiler");
    // Setting the name is not enough: compile_on is worked out when the system names are bound.
    in.bind_system_names();
    ASSERT_TRUE(in.compile_on);
    int calls = 0;
    // Plays the compiler. It overwrites f(a) in place with an assignment and sets yes to one,
    // which asks for the statement to be run again. For any other statement it sets yes to zero,
    // and the statement is reported as usual.
    in.apply_rules = [&](const Handle<node>& statement, const Handle<node>& rules) {
        ++calls;
        EXPECT_EQ(text(rules), "compiler");
        if (text(statement) == "f(a)") {
            in.assign(statement, set("x", str("compiled")));
            // The slot is pointed at the shared node. Nothing is written into the node yes held
            // before.
            in.name_slot_of(in.yes_ref) = in.one_node;
        } else {
            in.name_slot_of(in.yes_ref) = in.zero_node;
        }
        return 1;
    };
    run(seq({t("f", {atom("a")}), t("g", {atom("b")})}));
    EXPECT_EQ(value_text("x"), "\"compiled\"");
    // One call for f(a) and one for g(b): the assignment that replaced f(a) is executed without
    // being offered to the compiler.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(take_err(), "Unrecognized statement");  // g(b): the compiler declined it
}

TEST_F(Statements, RestoreMarkSetsStackAndFrames) {
    Handle<mark> saved = in.marks.procedure_stack;
    Handle<node> stack =
        in.make_node(in.marks.LL, {pair(note_of(str("restored")), in.make_nil()), in.make_nil()});
    // The arguments are, in order, the statement stack, the frame of locals, the frame of
    // parameters, and the saved stacks of locals and of parameters.
    Handle<node> restore =
        in.make_node(in.marks.rmrk, {stack, in.make_node(saved, {atom("l1"), atom("l2")}),
                                     in.make_node(saved, {atom("p1")}), atom("ls"), atom("ps")});
    run(seq({restore, note_of(str("dropped"))}));
    // The second note was waiting on the stack that the restore replaced, so it is lost, and the
    // run continues with the statement from the new stack.
    EXPECT_EQ(in.notes, std::vector<std::string>{"\"restored\""});
    EXPECT_EQ(in.names.n_loc->aryty(), 2);
    EXPECT_EQ(text(in.names.n_loc->elements()[1]), "l2");
    EXPECT_EQ(text(in.names.n_par->elements()[0]), "p1");
    EXPECT_EQ(value_text("_n_locstack"), "ls");
    EXPECT_EQ(value_text("_n_parstack"), "ps");
}

TEST_F(Statements, ATaskWrittenAsRuleSourceRuns) {
    // Reading the source only gives task its value, a sequence of statements. The run below
    // executes it.
    ASSERT_TRUE(read_source(in, kTextSource, TermStore::make_text(R"(
MARKS ASS(2, 10, ":=", 0), LL(2, 5, ";", 0), while(2), IF(2), ELSE(2);
NAMES task, x, n;
task := (n := 0; while(less(n, 3), n := plus(n, 1));
         IF(less(n, 3), ELSE(x := "small", x := "large"));
         IF(2, x := "two"); IF(1.0, x := "float"); IF("1", x := "text"); IF(0, x := "zero"));
)")));
    run(value("task"));
    EXPECT_EQ(value_text("n"), "3");
    // The loop stops at n = 3, so less(3, 3) is 0 and ELSE picks "large". The conditions 2, 1.0,
    // "1" and 0 all fail, so none of the later assignments replaces it.
    EXPECT_EQ(value_text("x"), "\"large\"");
    EXPECT_EQ(take_err(), "");
}

TEST_F(Statements, TimeOutEndsTheRunWithItsCode) {
    // The limit is read when the watchdog is armed, so it has to be set first.
    value("MAXDELAY") = integer(1);
    in.arm_watchdog();
    // The condition is constantly 1, so nothing but the watchdog can end this loop.
    Handle<node> forever = in.make_node(in.marks.while_, {integer(1), set("x", integer(1))});
    try {
        run(forever);
        FAIL() << "the loop ended by itself";
    } catch (long code) {
        // A time-out is thrown as a plain long and not as a request_error, so it needs a handler
        // of its own.
        EXPECT_EQ(code, kTimeOutCode);
    }
    EXPECT_TRUE(in.timed_out());
    // The depth must be unwound even though the run was left by an exception.
    EXPECT_EQ(in.run_depth, 0);

    // A limit that is not an INTEGER leaves the flag as it is; 0 clears it and sets no limit.
    value("MAXDELAY") = str("1");
    in.arm_watchdog();
    // The flag is still set from the loop above, which shows that a string limit does not reset
    // it.
    EXPECT_TRUE(in.timed_out());
    value("MAXDELAY") = integer(0);
    in.arm_watchdog();
    EXPECT_FALSE(in.timed_out());

    value("MAXDELAY") = integer(3600);
    in.arm_watchdog();
    in.stop_watchdog();  // a request that ends in time stops its watchdog at once
    EXPECT_FALSE(in.timed_out());

    // The watchdog waits on for the next request, whose limit holds like the first one's.
    value("MAXDELAY") = integer(1);
    in.arm_watchdog();
    // Arming again after a stop must clear the old state and time the new run, or this loop would
    // not end.
    EXPECT_THROW(run(forever), long);
    EXPECT_TRUE(in.timed_out());
}

}  // namespace
}  // namespace ovr::testing
