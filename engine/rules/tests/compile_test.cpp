/*
 * Pins down what the rule compiler produces by comparing the printed shape of programs, templates
 * and regrouped terms with literal text. In those shapes a pattern variable var(i) prints as #i.
 * Several systems are also applied through the name R, so that an expected program is backed by
 * the rewriting it must yield. The remaining cases cover numbering, refused input, the limit on
 * variables and the two procedures that wrap compilation and regrouping.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

class Compilation : public RulesTest {
  protected:
    // The program of the rule system read from the text, compiled as applying it would.
    std::string program(const std::string& rs) {
        // Numbers must be on the rules before compilation, because each rewrite instruction takes
        // its rule number from there; unnumbered rules would print -1. The compiled node is Rs
        // (template, instructions), so arg(1)->arg(1) below picks the instructions.
        Handle<node> work = term(rs);
        EXPECT_EQ(enum_rules(in, work), 1);
        Handle<node> compiled = compile_rs(in, work);
        EXPECT_EQ(enum_clear(in, work), 1);
        return shape(compiled->arg(1)->arg(1));
    }
};

TEST_F(Compilation, RulesWithOneHeadShareATestAndKeepTheirOrder) {
    // Rule 3 may move ahead of rule 2 because no term has both head f and head g. Under the shared
    // test the arguments are matched one by one, while g, alone with its head, keeps one match of
    // its whole pattern.
    EXPECT_EQ(program("rs (x, y, z) (f(x, 1) = a, g(y) = b, f(2, z) = c)"),
              "ADD(APPLMRK(test(f(NIL,NIL)),ADD(APPLMRK(match(#0),APPLMRK(match(1),rewrite(a,1))),"
              "APPLMRK(match(2),APPLMRK(match(#2),rewrite(c,3))))),APPLMRK(match(g(#1)),rewrite(b,2)))");
    // f(2, 1) fits rules 1 and 3 and must give a, the earlier one. f(7, 7) passes the head test
    // but fails both alternatives, so it stays as it is.
    source("NAMES R; R := rs (x, y, z) (f(x, 1) = a, g(y) = b, f(2, z) = c);");
    struct Case {
        const char* subject;
        const char* result;
    } cases[] = {{"f(2, 1)", "a"}, {"f(2, 5)", "c"}, {"f(7, 1)", "a"}, {"g(0)", "b"}, {"f(7, 7)", "f(7,7)"}};
    for (const Case& c : cases) EXPECT_EQ(rewrite("R", c.subject), c.result) << c.subject;
}

TEST_F(Compilation, LeafRulesMoveOnlyPastRulesNoTermMatchesWithThem) {
    // A subject paired with itself, such as 2 under rules for 0 and 1, means that no rule applies.
    // The last two systems differ only in a variable: g(x) twice is one pattern and shares a
    // match, whereas g(x) and g(y) share just the head test.
    struct Case {
        const char* rs;
        const char* program;
        std::vector<std::pair<const char*, const char*>> rewrites;
    } cases[] = {
        // The variable unifies with 0: nothing moves and every term gets a.
        {"rs x (x = a, 0 = b, 1 = c)",
         "ADD(APPLMRK(match(#0),rewrite(a,1)),ADD(APPLMRK(match(0),rewrite(b,2)),APPLMRK(match(1),rewrite(c,"
         "3))))",
         {{"0", "a"}, {"1", "a"}, {"5", "a"}}},
        // A rule that could match with the one before it is never moved past it.
        {"rs x (IF(less(x, 0), x = a), 0 = b, x = c)",
         "ADD(APPLMRK(match(#0),If(less(#0,0),rewrite(a,1))),ADD(APPLMRK(match(0),rewrite(b,2)),"
         "APPLMRK(match(#0),rewrite(c,3))))",
         {{"-1", "a"}, {"0", "b"}, {"5", "c"}}},
        // 0 and 1 do not unify: the second 0 joins the first under one match, the rule for 1 follows.
        {"rs NIL (0 = a, 1 = b, 0 = c)",
         "ADD(APPLMRK(match(0),ADD(rewrite(a,1),rewrite(c,3))),APPLMRK(match(1),rewrite(b,2)))",
         {{"0", "a"}, {"1", "b"}, {"2", "2"}}},
        {"rs NIL (0 = a)", "APPLMRK(match(0),rewrite(a,1))", {{"0", "a"}}},
        // A false condition falls through to the next rule, under a shared match or a shared head test.
        {"rs x (IF(less(x, 3), g(x) = small), g(x) = big)",
         "APPLMRK(match(g(#0)),ADD(If(less(#0,3),rewrite(small,1)),rewrite(big,2)))",
         {{"g(1)", "small"}, {"g(5)", "big"}}},
        {"rs (x, y) (IF(less(x, 3), g(x) = small), g(y) = big)",
         "APPLMRK(test(g(NIL)),ADD(APPLMRK(match(#0),If(less(#0,3),rewrite(small,1))),"
         "APPLMRK(match(#1),rewrite(big,2))))",
         {{"g(1)", "small"}, {"g(5)", "big"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program(c.rs), c.program) << c.rs;
        // A fresh parse, since program() worked on a term of its own; the first rewrite compiles
        // this one in place and the later subjects reuse it.
        value("R") = term(c.rs);
        for (auto [subject, result] : c.rewrites)
            EXPECT_EQ(rewrite("R", subject), result) << c.rs << " on " << subject;
    }
}

TEST_F(Compilation, TemplatesHaveOneUnboundSlotPerVariable) {
    Handle<node> compiled = compile_rs(in, term("rs (x, y) (f(x, y) = y)"));
    EXPECT_EQ(text(compiled->arg(0)), "Rs");
    EXPECT_EQ(shape(compiled->arg(1)->arg(0)), "array(_,_)");
    // Unnumbered rules carry the default number.
    EXPECT_EQ(shape(compiled->arg(1)->arg(1)), "APPLMRK(match(f(#0,#1)),rewrite(#1,(-1)))");
    // An empty variable list still gets a template, with no slots.
    EXPECT_EQ(compile_rs(in, term("rs NIL (a = b)"))->arg(1)->arg(0)->aryty(), 0);
}

TEST_F(Compilation, NumberingGoesOnAndOffInPlace) {
    Handle<node> rs = term("rs x (f(x, 1) = a, IF(c, g(x) = b))");
    // Taken before numbering, so the shape below shows that this very node gained the number. It
    // goes on the IF, not on the equation inside.
    Handle<node> second = rs->arg(1)->arg(1)->arg(1);
    ASSERT_EQ(enum_rules(in, rs), 1);
    EXPECT_EQ(shape(second), "IF(c,EQU(g(x),b),2)");
    ASSERT_EQ(enum_clear(in, rs), 1);
    EXPECT_EQ(shape(rs), "APPLMRK(rs,APPLMRK(x,comma(EQU(f(x,1),a),IF(c,EQU(g(x),b)))))");
}

TEST_F(Compilation, WhatIsNoRuleSystemIsRefusedWithAMessage) {
    // Three ways to be no rule system: another head, the bare atom rs, and rs with variables but
    // no rules.
    for (const char* bad : {"f(a, b)", "rs", "rs x"}) {
        EXPECT_EQ(enum_rules(in, term(bad)), 0) << bad;
        EXPECT_EQ(enum_clear(in, term(bad)), 0) << bad;
        Handle<node> t = term(bad);
        EXPECT_EQ(compile_rs(in, t), t) << bad;
    }
    EXPECT_NE(take_err().find("enum_rules: not rs"), std::string::npos);
    EXPECT_NE(take_out().find("Error: ovlan2rem: not rs!"), std::string::npos);

    // Rules that are no equations stay in the program unchanged, after a message.
    EXPECT_EQ(program("rs x (f(x, 1) = a, junk)"), "ADD(APPLMRK(match(f(#0,1)),rewrite(a,1)),junk)");
    // The source mark IF remains here; a compiled condition would show the instruction If.
    EXPECT_EQ(program("rs x (IF(c, junk))"), "IF(c,junk)");
    EXPECT_NE(take_err().find("equ2match: not rs"), std::string::npos);
}

TEST_F(Compilation, MoreThanAHundredVariablesAreRefused) {
    // Needs n of at least 2, as the rule uses v0 and v1.
    auto with_variables = [&](int n) {
        std::string list = "v0";
        for (int i = 1; i < n; ++i) list += ", v" + std::to_string(i);
        return term("rs (" + list + ") (f(v0, v1) = v1)");
    };
    Handle<node> hundred = compile_rs(in, with_variables(100));
    EXPECT_EQ(hundred->arg(1)->arg(0)->aryty(), 100);
    Handle<node> too_many = with_variables(101);
    EXPECT_EQ(compile_rs(in, too_many), too_many);
    EXPECT_NE(take_err().find("ovlan2rem: 101 variables, at most 100"), std::string::npos);
}

TEST_F(Compilation, TurnRightRegroupsInPlaceKeepingTheRoot) {
    source("MARKS plus(2, 50, \"+\", 1);");
    // The parentheses force grouping to the left, the form that needs the most regrouping.
    Handle<node> t = term("((a + b) + c) + d");
    Handle<node> root = t;
    Handle<node> turned = turn_right(in, t);
    EXPECT_EQ(turned, root);
    EXPECT_EQ(shape(turned), "plus(a,plus(b,plus(c,d)))");
    EXPECT_EQ(shape(turn_right(in, term("k(a + b, c)"))), "k(plus(a,b),c)");  // another mark at the root
    EXPECT_EQ(shape(turn_right(in, term("h((a + b), c, d)"))), "h(plus(a,b),c,d)");

    Handle<Interpreter> self(&in);
    // One regrouping is not enough here: it gives a + ((b + c) + d), whose right operand must be
    // regrouped in turn.
    Handle<node> args[] = {term("(a + (b + c)) + d")};
    EXPECT_EQ(turn_right_fun(&self, args, 1), 1);
    EXPECT_EQ(value("out"), args[0]);
    EXPECT_EQ(shape(args[0]), "plus(a,plus(b,plus(c,d)))");
}

TEST_F(Compilation, CompileRsFunCompilesACopy) {
    Handle<Interpreter> self(&in);
    Handle<node> args[] = {term("rs x (g(x) = x)")};
    // Kept because compile_rs itself changes its argument, which the procedure must hide from its
    // caller.
    std::string before = shape(args[0]);
    EXPECT_EQ(compile_rs_fun(&self, args, 1), 1);
    EXPECT_EQ(shape(value("out")), "APPLMRK(Rs,APPLMRK(array(_),APPLMRK(match(g(#0)),rewrite(#0,(-1)))))");
    EXPECT_EQ(shape(args[0]), before);
}

}  // namespace
}  // namespace ovr::testing
