/*
 * Checks how procedure values are called: binding arguments to parameters, saving and restoring
 * the caller's frames, returning values and compiling definitions. Most tests store a definition
 * in a name, run a statement that calls it, and then read the assigned result or the texts
 * recorded by note. Others drive enter_procedure and return_from_procedure directly, or look at
 * the list functions. After a call, the parameter, local and statement stacks are expected to be
 * as they were before it, whether the call returned or failed.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

class Procedures : public InterpreterTest {
protected:
    // The identifiers p0, p1, ... as a parameter list, and the node mark(p0, p1, ...).
    Handle<node> identifiers(int n) {
        // The list is built from its last identifier backwards so that the pairs nest to the
        // right: n = 3 gives pair(p0, pair(p1, p2)). With n = 1 it is the bare atom p0. n must be
        // at least 1.
        Handle<node> list = atom(("p" + std::to_string(n - 1)).c_str());
        for (int i = n - 2; i >= 0; --i) list = pair(atom(("p" + std::to_string(i)).c_str()), list);
        return list;
    }
    Handle<node> applied(const char* mark_text, int n) {
        Handle<node> f = in.make_node_with_mark(in.get_mark(mark_text), n);
        for (int i = 0; i < n; ++i) f->arg(i) = atom(("p" + std::to_string(i)).c_str());
        return f;
    }
    std::vector<std::string> argument_texts(const Handle<node>& t) {
        std::vector<std::string> texts;
        for (int i = 0; i < t->aryty(); ++i) texts.push_back(text(t->arg(i)));
        return texts;
    }
    // Reads the frame in force at the moment, so the answer changes with each procedure entered or
    // left.
    std::vector<std::string> parameters() {
        std::vector<std::string> texts;
        for (Handle<node>& p : in.names.n_par->elements()) texts.push_back(text(p));
        return texts;
    }
};

TEST_F(Procedures, ArgumentsFillTheParametersInOrder) {
    using Texts = std::vector<std::string>;
    struct Case {
        int count;
        Handle<node> arguments;
        Texts parameters;
    } cases[] = {
        {3, pair(atom("a"), atom("b")), {"a", "b", "NULL"}},  // fewer: the missing ones are NIL
        {2, atom("a"), {"a", "NULL"}},
        {2, pair(atom("a"), pair(atom("b"), atom("c"))), {"a", "b,c"}},  // more: the last takes the rest
        {1, pair(atom("a"), atom("b")), {"a,b"}},
        {3, pair(atom("a"), pair(atom("b"), atom("c"))), {"a", "b", "c"}},
    };
    // Each case redefines p to return f applied to all its parameters, so the arguments of r show
    // what each parameter received. With two parameters and the arguments a, b, c the result is
    // f(a, (b,c)), whose second argument prints as "b,c".
    for (Case& c : cases) {
        value("p") = proc(identifiers(c.count), ret(applied("f", c.count)));
        run(set("r", call(ref("p"), c.arguments)));
        EXPECT_EQ(argument_texts(value("r")), c.parameters)
            << c.count << " parameters, " << text(c.arguments);
    }
}

TEST_F(Procedures, EnteringSavesTheCallersFramesAndReturningRestoresThem) {
    in.in_value = pair(atom("a"), atom("b"));
    // The arguments are taken from in_value, so it has to be set before each entry. The two
    // numbers are the parameter and local counts.
    in.enter_procedure(2, 0);
    in.in_value = atom("c");
    in.enter_procedure(1, 2);
    EXPECT_EQ(parameters(), std::vector<std::string>{"c"});
    // The caller's parameters wait, whole, in the newest saved frame.
    ASSERT_EQ(in.aryty_of(value("_n_parstack")), 2);
    // A saved frame is one node with the parameters as its arguments, and the other argument of
    // the stack node leads to the older frames. The arity is asserted first because arg(0) is read
    // here.
    EXPECT_EQ(argument_texts(value("_n_parstack")->arg(0)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(in.names.n_loc->aryty(), 2);
    // Locals start as NIL, not with values left over from an earlier frame.
    EXPECT_TRUE(in.is_nil(in.names.n_loc->elements()[1]));

    // The returned value is published both in the name out and in the result field. The restored
    // frame has two parameters again although the one being left had only one.
    in.return_from_procedure(atom("v"), 1, 2);
    EXPECT_EQ(parameters(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(in.names.n_loc->aryty(), 1);
    EXPECT_EQ(value_text("out"), "v");
    EXPECT_EQ(text(in.result), "v");

    in.return_from_procedure(atom("w"), 1, 0);
    in.return_from_procedure(atom("w"), 1, 0);  // nothing left to restore
    // A return with no saved frame left is harmless: the parameter name keeps one element and the
    // stack stays NIL.
    EXPECT_EQ(in.names.n_par->aryty(), 1);
    EXPECT_TRUE(in.is_nil(value("_n_parstack")));
}

TEST_F(Procedures, ReturnEndsTheProcedureWithItsValueExactlyOnce) {
    // inner(x): return g(x), then statements that must not run.
    value("inner") = proc(atom("x"), seq({ret(t("g", {atom("x")})), note_of(str("after return"))}));
    // outer(y): inner(b) as a statement and in an expression, then y must still be outer's own.
    value("outer") = proc(atom("y"), atom("z"),
                          seq({call(ref("inner"), atom("b")),
                               in.make_node(in.marks.ASS, {atom("z"), call(ref("inner"), atom("c"))}),
                               ret(t("h", {atom("y"), atom("z")}))}));
    // In outer(a) the first call of inner only discards g(b), the second stores g(c) in z, and y
    // is still a, which gives h(a,g(c)).
    run(set("r", call(ref("outer"), atom("a"))));
    EXPECT_EQ(value_text("r"), "h(a,g(c))");
    // An empty list shows that the note after the return ran in neither call of inner.
    EXPECT_TRUE(in.notes.empty());
    EXPECT_TRUE(in.is_nil(value("_n_parstack")));
    EXPECT_TRUE(in.is_nil(value("_n_locstack")));
    EXPECT_TRUE(in.is_nil(in.statement_stack));
    EXPECT_TRUE(in.is_nil(in.saved_stacks));
}

TEST_F(Procedures, ReturnInsideALoopLeavesTheLoop) {
    value("i") = integer(0);
    // The first pass raises i from 0 to 1 and then returns. If the return ended only that pass,
    // the loop would go on until i reached 3.
    Handle<node> loop =
        in.make_node(in.marks.while_, {t("less", {ref("i"), integer(3)}),
                                       seq({set("i", t("plus", {ref("i"), integer(1)})), ret(str("left"))})});
    value("p") = proc(atom("x"), seq({loop, note_of(str("after loop"))}));
    run(seq({set("r", call(ref("p"), integer(0))), note_of(ref("r"))}));
    // The note after the loop is missing, and the one recorded text carries quotation marks
    // because strings print with them.
    EXPECT_EQ(in.notes, std::vector<std::string>{"\"left\""});
    EXPECT_EQ(value_text("i"), "1");
}

TEST_F(Procedures, AProcedureWithoutAValueYieldsOne) {
    value("quiet") = proc(atom("x"), note_of(atom("x")));
    // A bare return ends the procedure the same way and still restores the caller's parameters.
    value("bare") = proc(atom("x"), seq({atom("return"), note_of(str("after return"))}));
    value("caller") = proc(atom("y"), seq({set("q", call(ref("quiet"), atom("b"))),
                                           set("s", call(ref("bare"), atom("c"))), ret(atom("y"))}));
    run(set("r", call(ref("caller"), atom("a"))));
    EXPECT_EQ(in.notes, std::vector<std::string>{"b"});
    EXPECT_EQ(value_text("r"), "a");
    // A call used as an expression needs some value to assign, so a procedure that returns none
    // gives the value of $_one.
    for (const char* n : {"q", "s"}) EXPECT_TRUE(in.equal_leaf(value(n), in.one_node)) << n;
}

TEST_F(Procedures, RecursionKeepsEachCallsFrame) {
    // depth(n): IF n < 3 THEN return g(depth(n + 1)) ELSE return n, with a local holding n.
    Handle<node> deeper = ret(t("g", {call(ref("depth"), t("plus", {atom("n"), integer(1)}))}));
    // Calls with n = 0, 1 and 2 take the first branch and wrap g around the deeper result, while n
    // = 3 returns 3, hence g(g(g(3))). Every level has its own n and m.
    Handle<node> body =
        seq({in.make_node(in.marks.ASS, {atom("m"), atom("n")}),
             if_(t("less", {atom("m"), integer(3)}), in.make_node(in.marks.ELSE, {deeper, ret(atom("m"))}))});
    value("depth") = proc(atom("n"), atom("m"), body);
    run(set("r", call(ref("depth"), integer(0))));
    EXPECT_EQ(value_text("r"), "g(g(g(3)))");
    EXPECT_EQ(in.run_depth, 0);
}

// The recursion has no base case, so it ends with a request_error. Entering through outer adds a
// frame that is waiting in the middle of an assignment when the error passes through it.
TEST_F(Procedures, ARecursionWithoutEndFailsAndLeavesTheCallersStateAsItWas) {
    value("loop") = proc(atom("x"), ret(call(ref("loop"), atom("x"))));
    value("outer") = proc(atom("y"), seq({set("r", call(ref("loop"), atom("y"))), ret(atom("y"))}));
    value("id") = proc(atom("z"), ret(atom("z")));
    for (const char* entry : {"loop", "outer"}) {
        // The nodes are kept, not their texts, so the checks below demand the very same stacks.
        // The second entry starts from whatever state the first failure left behind.
        Handle<node> params = value("_n_parstack"), stack = in.statement_stack, saved = in.saved_stacks;
        int param_count = in.names.n_par->aryty();
        EXPECT_THROW(run(set("r", call(ref(entry), integer(1)))), request_error) << entry;
        EXPECT_EQ(in.run_depth, 0) << entry;
        EXPECT_EQ(in.saved_stacks, saved) << entry;
        EXPECT_EQ(value("_n_parstack"), params) << entry;
        EXPECT_EQ(in.names.n_par->aryty(), param_count) << entry;
        EXPECT_EQ(in.statement_stack, stack) << entry;
        // An ordinary call must still work on the same interpreter after the failure.
        run(set("r", call(ref("id"), integer(7))));
        EXPECT_EQ(value_text("r"), "7") << entry;
    }
}

// A call used as a statement puts its body ahead of the statements still waiting, so both
// parameters are noted before "next".
TEST_F(Procedures, AStatementCallRunsBeforeTheNextStatement) {
    value("p") = proc(pair(atom("x"), atom("y")), seq({note_of(atom("x")), note_of(atom("y"))}));
    run(seq({call(ref("p"), pair(integer(1), integer(2))), note_of(str("next"))}));
    EXPECT_EQ(in.notes, (std::vector<std::string>{"1", "2", "\"next\""}));
}

TEST_F(Procedures, CompilationLeavesASharedDefinitionIntact) {
    value("p") = proc(atom("x"), ret(t("g", {atom("x")})));
    run(set("copy", ref("p")));  // a second procedure value sharing p's definition
    // The copy is called first, so compiling it must not spoil the definition p still uses. The
    // second round calls both once they have been compiled.
    for (const char* f : {"copy", "p", "copy", "p"}) {
        run(set("r", call(ref(f), atom("a"))));
        EXPECT_EQ(value_text("r"), "g(a)") << f;
    }
    EXPECT_EQ(value("p")->arg(1)->mark(), in.marks.intern);  // compiled once, then reused
}

TEST_F(Procedures, MalformedDefinitionsDoNotRun) {
    // The first definition has no body at all, the second has a loc that is not followed by locals
    // and a body. A statement call of either is passed over, and an expression call yields one.
    for (Handle<node> definition : {atom("x"), call(atom("x"), call(atom("loc"), atom("t")))}) {
        value("p") = call(atom("proc"), definition);
        run(seq({call(ref("p"), atom("a")), note_of(str("goes on"))}));
        run(set("r", call(ref("p"), atom("a"))));
        EXPECT_TRUE(in.equal_leaf(value("r"), in.one_node));
    }
    EXPECT_EQ(in.notes, (std::vector<std::string>{"\"goes on\"", "\"goes on\""}));
}

// Positions count from 1 and 0 means absent. A term that is not a pair counts as a list of one
// element, while NIL is the empty list.
TEST_F(Procedures, ListHelpers) {
    Handle<node> list = pair(atom("a"), pair(atom("b"), atom("c")));
    EXPECT_EQ(in.list_length(list), 3);
    EXPECT_EQ(in.list_length(atom("a")), 1);
    EXPECT_EQ(in.list_length(in.make_nil()), 0);
    EXPECT_EQ(in.list_position(atom("a"), list), 1);
    EXPECT_EQ(in.list_position(atom("c"), list), 3);
    EXPECT_EQ(in.list_position(atom("d"), list), 0);
    EXPECT_EQ(in.list_position(atom("a"), in.make_nil()), 0);
}

}  // namespace
}  // namespace ovr::testing
