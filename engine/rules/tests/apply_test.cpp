#include <thread>

#include "fixture.h"

namespace ovr::testing {
namespace {

class Application : public RulesTest {
  protected:
    static std::string peano(int n) { return n == 0 ? "0" : "s(" + peano(n - 1) + ")"; }

    // Addition and Fibonacci numbers on s(...(0)), as the canonical forms of plus and fib.
    void peano_arithmetic() {
        source(R"(
NAMES Add, Fib;
Add := rs (x, y) (plus(0, y) = y, plus(s(x), y) = s(plus(x, y)));
Fib := rs n (fib(0) = 0, fib(s(0)) = s(0), fib(s(s(n))) = plus(fib(s(n)), fib(n)));
)");
        set_can_rules("plus", "Add");
        set_can_rules("fib", "Fib");
    }
};

TEST_F(Application, ASourceRuleSystemIsCompiledInPlaceOnce) {
    source("NAMES R; R := rs (x, y, z) (f(x, 1) = a, g(y) = b, f(2, z) = c);");
    Handle<node> holder = value("R");
    EXPECT_EQ(rewrite("R", "f(2, 1)"), "a");
    ASSERT_EQ(holder->mark(), in.marks.compiled_rs);  // the same node now holds the compiled system
    EXPECT_EQ(holder, value("R"));
    EXPECT_EQ(holder->aryty(), 20);
    EXPECT_EQ(text(holder->arg(0)), "rs (x,y,z) (f(x,1)=a,g(y)=b,f(2,z)=c)");
    Handle<node> program = holder->arg(1);
    EXPECT_EQ(rewrite("R", "f(2, 5)"), "c");
    EXPECT_EQ(holder->arg(1), program);  // reused, not compiled again

    // A compiled node whose program was dropped compiles its source again.
    holder->arg(1) = in.make_nil();
    EXPECT_EQ(rewrite("R", "g(0)"), "b");
    EXPECT_EQ(shape(holder->arg(1)->arg(0)), "Rs");
}

TEST_F(Application, TheTermIsRewrittenInPlaceAndYesTellsWhetherARuleApplied) {
    source("NAMES R; R := rs x (f(x, 1) = done(x), f(2, x) = s(x));");
    Handle<node> t = term("f(2, 1)");
    Handle<node> holder = in.make_node(in.get_mark("g"), {t});
    ASSERT_EQ(applr(in, t, value("R")), 1);
    EXPECT_EQ(text(holder), "g(done(2))");  // every holder of the node sees the new term
    EXPECT_TRUE(yes());
    EXPECT_NE(value("yes"), in.one_node);  // a copy: assigning to yes cannot change $_one

    Handle<node> other = term("k(2, 1)");
    Handle<node> before = other->arg(0);
    ASSERT_EQ(applr(in, other, value("R")), 1);
    EXPECT_EQ(text(other), "k(2,1)");
    EXPECT_EQ(other->arg(0), before);
    EXPECT_FALSE(yes());
    EXPECT_NE(value("yes"), in.zero_node);  // a copy: assigning to yes cannot change $_zero

    // Rules without any rule: nothing applies.
    value("E") = term("rs NIL NIL");
    EXPECT_EQ(rewrite("E", "a"), "a");
    EXPECT_FALSE(yes());
}

TEST_F(Application, TheRuleNumberNamesTheRuleThatApplied) {
    source("NAMES R; R := rs x (f(x, 1) = a, g(x) = b, IF(less(x, 3), k(x, x) = c), k(x, x) = d);");
    ASSERT_EQ(ensure_compiled(in, value("R")), 1);
    struct Case {
        const char* subject;
        int rule;
    } cases[] = {{"f(0, 1)", 1}, {"g(0)", 2}, {"k(1, 1)", 3}, {"k(4, 4)", 4}, {"k(1, 2)", 0}};
    for (const Case& c : cases) {
        in.rule_number = -5;
        run_rule_program(in, term(c.subject), value("R")->arg(1));
        EXPECT_EQ(in.rule_number, c.rule) << c.subject;
    }
    in.rule_number = 7;
    applr(in, term("g(0)"), value("R"));
    EXPECT_EQ(in.rule_number, 7);  // applr keeps the caller's
}

TEST_F(Application, AFailedAlternativeLeavesNoBindingsBehind) {
    // On k(2, 5) the first rule binds x to 2 before its second argument fails; the next binds x anew.
    struct Case {
        const char* rules;
        const char* rewritten;
    } cases[] = {
        // The first rule fails at a later instruction than its first.
        {"rs x (k(x, 1) = a, k(2, x) = x)", "5"},
        // The first rule fails inside its very first instruction, one match of the whole pattern.
        {"rs x (k(x, 1) = a, x = done(x))", "done(k(2,5))"},
    };
    for (const Case& c : cases) {
        source(std::string("NAMES R; R := ") + c.rules + ";");
        EXPECT_EQ(rewrite("R", "k(2, 5)"), c.rewritten) << c.rules;
        EXPECT_TRUE(yes()) << c.rules;
    }
}

TEST_F(Application, ABindingMadeBeforeAnAlternativeOutlivesItsFailure) {
    // Both rules share the test of f and the binding of x, made before the alternative of the second
    // argument; the first rule fails there and the second still sees x.
    source("NAMES R; R := rs (x, y) (f(x, 1) = done(x), f(x, y) = k(x, y));");
    EXPECT_EQ(rewrite("R", "f(5, 2)"), "k(5,2)");
    EXPECT_EQ(shape(value("R")->arg(1)->arg(1)->arg(1)),
              "APPLMRK(test(f(NIL,NIL)),APPLMRK(match(#0),ADD(APPLMRK(match(1),rewrite(done(#0),1)),"
              "APPLMRK(match(#1),rewrite(k(#0,#1),2)))))");
    EXPECT_EQ(rewrite("R", "f(5, 1)"), "done(5)");
}

TEST_F(Application, AnEmptyHeadTestPassesAnEmptySubject) {
    // Procedures may build nodes with empty slots; a head test of an empty head matches such a slot and
    // pushes no arguments.
    source("NAMES R; R := rs x (f(g) = done, f(x) = other);");
    EXPECT_EQ(rewrite("R", "f(g)"), "done");  // compiles the system
    Handle<node> body = value("R")->arg(1)->arg(1)->arg(1);
    ASSERT_EQ(shape(body),
              "APPLMRK(test(f(NIL)),ADD(APPLMRK(match(g),rewrite(done,1)),"
              "APPLMRK(match(#0),rewrite(other,2))))");
    body->arg(1)->arg(0)->arg(0) = in.new_node(in.marks.test, 1);
    Handle<node> t = in.new_node(in.get_mark("f"), 1);
    ASSERT_EQ(applr(in, t, value("R")), 1);
    EXPECT_EQ(text(t), "done");
}

TEST_F(Application, TheRewrittenTermMayHaveAnyShape) {
    // Every holder of the subject sees the new term, whatever the aryties of the old and the new one;
    // the result may be made of the subject's own arguments.
    source(R"(
NAMES R;
R := rs (x, y, z) (h(x, y, z) = k(z, x), k(x, y) = h(y, x, y), g(x) = x, a = h(a, b, c),
    f(x, y) = g(f(y, x)), s(x) = s(s(x)));
)");
    struct Case {
        const char* subject;
        const char* rewritten;
    } cases[] = {
        {"h(p, q, r)", "k(r,p)"},
        {"k(p, q)", "h(q,p,q)"},
        {"g(h(p, q, r))", "h(p,q,r)"},
        {"g(p)", "p"},
        {"a", "h(a,b,c)"},
        {"f(g(p), q)", "g(f(q,g(p)))"},
        {"s(0)", "s(s(0))"},
        {"g(7)", "7"},
    };
    for (const Case& c : cases) {
        Handle<node> t = term(c.subject);
        Handle<node> holder = in.make_node(in.get_mark("done"), {t});
        ASSERT_EQ(applr(in, t, value("R")), 1) << c.subject;
        EXPECT_EQ(text(holder), std::string("done(") + c.rewritten + ")") << c.subject;
        EXPECT_TRUE(yes()) << c.subject;
    }
}

TEST_F(Application, ConditionsAreBuiltOnlyAfterTheirPatternMatched) {
    source("NAMES R; R := rs x (IF(note x, f(x, 1) = a), IF(note 0, g(x) = b), g(x) = c);");
    EXPECT_EQ(rewrite("R", "g(5)"), "c");  // note 0 is 0: false, so the next rule
    EXPECT_EQ(in.notes, std::vector<std::string>{"0"});
}

TEST_F(Application, AConditionFailsOnlyWhenItsInstanceEqualsZero) {
    source("NAMES R; R := rs x (IF(x, g(x) = holds), g(x) = fails);");
    struct Case {
        const char* instance;
        const char* rewritten;
    } cases[] = {{"0", "fails"}, {"1", "holds"},     {"-3", "holds"},
                 {"a", "holds"}, {"\"0\"", "holds"}, {"100000000000000000000", "holds"}};
    for (const Case& c : cases)
        EXPECT_EQ(rewrite("R", std::string("g(") + c.instance + ")"), c.rewritten) << c.instance;
}

// A procedure that rewrites in place the node its argument's name holds: k(a, b) becomes k(b', a'),
// fresh copies, so that the old arguments go unless something else holds them. It answers 0.
int swap_in_place(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    Handle<node> t = count > 0 ? in.name_slot_of(args[0]) : Handle<node>();
    if (in.aryty_of(t) == 2)
        in.assign(t, in.make_node(t->mark(), {in.copy_term(t->arg(1)), in.copy_term(t->arg(0))}));
    in.set_out(in.make_int(0));
    return 1;
}

TEST_F(Application, AlternativesAfterAConditionMatchTheTermAsItWasBeforeIt) {
    // The condition of the first rule rewrites the subject in place and fails; the next rule still
    // matches the argument the machine had reached before the condition ran, as it was then.
    in.procedures["swap"] = {swap_in_place, "0V"};
    source(R"(
NAMES T, R;
R := rs (x, y) (IF(swap(T), k(g(x), y) = done(y)), k(g(x), g(y)) = done(k(x, y)));
T := k(g(p), g(q));
)");
    applr(in, value("T"), value("R"));
    EXPECT_EQ(value_text("T"), "done(k(p,q))");
    EXPECT_TRUE(yes());
}

TEST_F(Application, SubjectsPinnedUnderManyNestedConditionsStayReadable) {
    // Each level's condition applies the system one level deeper and fails, so every level pins its
    // subjects and then matches them again in the last rule, after the levels below pinned many more.
    source("NAMES R; R := rs (x, y) (k(0, y) = 0, IF(R k(x, 0), k(s(x), y) = bad), k(x, y) = y);");
    for (int depth : {1, 100}) {
        EXPECT_EQ(rewrite("R", "k(" + peano(depth) + ", a)"), "a") << depth;
        EXPECT_TRUE(yes()) << depth;
    }
}

TEST_F(Application, ARightHandSideThatRewritesTheSubjectMeanwhileStillReplacesIt) {
    // Building the right-hand side rewrites the subject in place; the subject still ends as the
    // instance, made of the arguments bound before, whatever the shape of its root.
    in.procedures["swap"] = {swap_in_place, "0V"};
    source(R"(
NAMES T, R;
R := rs (x, y) (k(x, g(y)) = h(swap(T), x, y), k(x, y) = done(swap(T), y, x), f(x, y) = k(swap(T), x));
)");
    struct Case {
        const char* subject;
        const char* rewritten;
    } cases[] = {{"k(p, g(q))", "h(0,p,q)"}, {"k(p, q)", "done(0,q,p)"}, {"f(p, g(q))", "k(0,p)"}};
    for (const Case& c : cases) {
        value("T") = term(c.subject);
        Handle<node> holder = in.make_node(in.get_mark("f"), {value("T")});
        applr(in, value("T"), value("R"));
        EXPECT_EQ(text(holder), std::string("f(") + c.rewritten + ")") << c.subject;
        EXPECT_TRUE(yes()) << c.subject;
    }
}

// Binds the mark g to the rule system the name Other holds, dropping the one g held; answers 0.
int rebind_g(Handle<Interpreter>* interp, Handle<node>*, int) {
    Interpreter& in = **interp;
    in.get_mark("g")->set_can_slot(in.value_of(in.get_name("Other")), 1);
    in.set_out(in.make_int(0));
    return 1;
}

TEST_F(Application, ACanonicalRuleSystemMayDropItselfWhileItRewrites) {
    // The system is held by its mark alone, which the can driver reads without taking a count. Its
    // right-hand side rebinds the mark, which ends the system while its instance is being built: the
    // machine must read nothing of it but the program it holds, and the driver nothing of the mark.
    in.procedures["rebind"] = {rebind_g, "0V"};
    source("NAMES Other; Other := rs x (g(x) = done(x));");
    Handle<mark> g = in.get_mark("g");
    g->set_can_slot(Handle<node>::marker(), 0);
    g->set_can_slot(term("rs x (g(x) = k(rebind(0), x))"), 1);
    EXPECT_EQ(text(in.evaluate(term("g(a)"))), "k(0,a)");
    EXPECT_TRUE(yes());
    EXPECT_EQ(text(in.evaluate(term("g(a)"))), "done(a)");  // the new system from then on
}

TEST_F(Application, WhatIsNoRuleSystemIsReportedAndChangesNothing) {
    value("yes") = in.make_int(5);
    Handle<node> t = term("f(1, 2)");
    for (const char* bad : {"f(a, b)", "rs x", "NIL"}) {
        EXPECT_EQ(applr(in, t, term(bad)), 0) << bad;
        EXPECT_NE(take_err().find("applr: not rs!"), std::string::npos) << bad;
    }
    EXPECT_EQ(applr(in, t, Handle<node>()), 0);
    EXPECT_EQ(text(t), "f(1,2)");
    EXPECT_EQ(value_text("yes"), "5");

    Handle<Interpreter> self(&in);
    Handle<node> args[] = {t, term("rs x (f(x, 2) = x)")};
    EXPECT_EQ(applr_fun(&self, args, 1), 0);
    EXPECT_EQ(applr_fun(&self, args, 2), 1);
    EXPECT_EQ(text(t), "1");
}

TEST_F(Application, StatementsEvaluationAndCanonicalFormsApplyRuleSystems) {
    source("NAMES R, t; R := rs (x, z) (f(x, 1) = a, f(2, z) = c); t := f(2, 5);");
    EXPECT_EQ(text(in.evaluate(term("R f(2, 1)"))), "a");
    in.run(term("R t"));  // a statement rewrites the value of t in place
    EXPECT_EQ(value_text("t"), "c");
    value("t") = term("f(7, 1)");
    in.run(term("applr(t, R)"));  // the procedure, as a rule module calls it
    EXPECT_EQ(value_text("t"), "a");

    peano_arithmetic();
    EXPECT_EQ(text(in.evaluate(term("plus(" + peano(2) + ", " + peano(3) + ")"))), peano(5));
    EXPECT_EQ(text(in.evaluate(term("fib(" + peano(6) + ")"))), peano(8));
}

TEST_F(Application, NestedApplicationsKeepTheirOwnBindings) {
    // The inner system binds its own x while the outer one's x must survive for the second argument.
    source(R"(
NAMES In, Out;
In := rs (x) (g(x) = done(x));
Out := rs (x, y) (f(x, y) = k(In g(y), x));
)");
    EXPECT_EQ(rewrite("Out", "f(a, b)"), "k(done(b),a)");
    EXPECT_TRUE(yes());
}

TEST_F(Application, RunawayRecursionEndsTheRequestNotTheProcess) {
    source("NAMES Loop; Loop := rs x (x = Loop g(x));");
    Handle<node> t = term("a");
    EXPECT_THROW(applr(in, t, value("Loop")), request_error);
    EXPECT_EQ(in.trace_indent, 0);
    EXPECT_EQ(in.rule_number, 0);
    // The machine is whole again for the next request.
    peano_arithmetic();
    EXPECT_EQ(text(in.evaluate(term("plus(" + peano(1) + ", " + peano(1) + ")"))), peano(2));
}

TEST_F(Application, AMachineThatRanOnAnotherThreadStillGuardsTheStackOfThisOne) {
    // Applications that passed the stack guard let shallower ones skip it, but only on their own thread:
    // another thread's stack says nothing of this one's room.
    peano_arithmetic();
    std::thread([&] {
        EXPECT_EQ(text(in.evaluate(term("plus(" + peano(2) + ", " + peano(1) + ")"))), peano(3));
    }).join();
    source("NAMES Loop; Loop := rs x (x = Loop g(x));");
    Handle<node> t = term("a");
    EXPECT_THROW(applr(in, t, value("Loop")), request_error);
    EXPECT_EQ(text(in.evaluate(term("plus(" + peano(1) + ", " + peano(1) + ")"))), peano(2));
}

TEST_F(Application, TheWatchdogEndsALongApplication) {
    // 2^n applications that never nest deeper than n.
    source(R"(
MARKS t(1), first(2);
NAMES T;
T := rs (n, y) (t(0) = 0, t(s(n)) = first(t(n), t(n)), first(n, y) = n);
)");
    set_can_rules("t", "T");
    set_can_rules("first", "T");
    EXPECT_EQ(text(in.evaluate(term("t(" + peano(3) + ")"))), "0");
    value("MAXDELAY") = in.make_int(1);
    in.arm_watchdog();
    try {
        in.evaluate(term("t(" + peano(60) + ")"));
        FAIL() << "the application ended by itself";
    } catch (long code) {
        EXPECT_EQ(code, kTimeOutCode);
    }
    in.stop_watchdog();
    EXPECT_EQ(text(in.evaluate(term("t(" + peano(3) + ")"))), "0");
}

}  // namespace
}  // namespace ovr::testing
