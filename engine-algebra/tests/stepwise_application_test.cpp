// Stepwise application: the whole system once, then only the rule selected last, one iteration at a
// time; the outcome in yes; the walk down the first arguments with the canonical form after each pass.
#include "module_services_fixture.h"

namespace ovr::testing {
namespace {

class Stepwise : public ModuleServicesTest {
  protected:
    Stepwise() {
        // Rule 2 strips one s at a time; rule 1 would finish the term off but is never selected after it.
        source("NAMES R, indprn; R := rs x (g(0) = done(0), g(s(x)) = g(x)); indprn := 0;");
        value("stop_trace_ent") = in.make_int(1);  // the trace runs on without pauses
    }
    // appls_fun on the term read from the text with the rule system R: its answer and the term after.
    std::pair<int, std::string> step(const std::string& subject) {
        Handle<node> t = read(subject);
        int answer = call(appls_fun, {t, value("R")});
        return {answer, text(t)};
    }
};

TEST_F(Stepwise, OnlyTheRuleSelectedFirstIsRepeated) {
    struct Case {
        const char* subject;
        const char* after;
        bool applied;
    } cases[] = {
        {"g(s(s(s(0))))", "g(0)", true},  // rule 2 three times; rule 1 would apply now but is not tried
        {"g(0)", "done(0)", true},        // rule 1 once, and not again on done(0)
        {"k(1, 2)", "k(1,2)", false},     // no rule applies: the term stays as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step(c.subject), std::make_pair(1, std::string(c.after))) << c.subject;
        EXPECT_TRUE(yes_is(c.applied ? in.one_node : in.zero_node)) << c.subject;
        // yes holds a copy: a rule module assigning to yes cannot change the truth values themselves.
        EXPECT_NE(value("yes"), in.one_node);
        EXPECT_NE(value("yes"), in.zero_node);
    }
    EXPECT_EQ(take_out(), "");  // indprn is 0: nothing is traced
}

TEST_F(Stepwise, EachRewritingIsATracedIteration) {
    Handle<node> ref = variable("R");
    ASSERT_EQ(call(trace_fun, {ref}), 1);
    value("indprn") = in.make_int(1);
    in.trace_indent = 2;
    in.rule_number = 9;
    EXPECT_EQ(step("g(s(s(s(0))))"), std::make_pair(1, std::string("g(0)")));
    EXPECT_EQ(take_out(),
              "\n  R: t= g(s(s(s(0))))"
              "\n  iteration:1\n  Rule 2 is applicable\n  R: new t= g(s(s(0)))"
              "\n  \niteration :2\n  Rule 2 is applicable\n  R: new t= g(s(0))"
              "\n  \niteration :3\n  Rule 2 is applicable\n  R: new t= g(0)"
              "\n  \niteration :4"
              "\n  System R is not applicable");
    EXPECT_TRUE(yes_is(in.one_node));
    // The caller's trace state is back.
    EXPECT_EQ(in.trace_indent, 2);
    EXPECT_EQ(in.rule_number, 9);
    EXPECT_EQ(in.trace_flag, 0);
}

TEST_F(Stepwise, TheProgramsOfTheSingleRulesAreMadeOnce) {
    step("g(s(0))");
    Handle<node> holder = value("R");
    ASSERT_EQ(holder->mark(), in.marks.compiled_rs);
    Handle<node> programs = holder->arg(2);
    ASSERT_EQ(in.aryty_of(programs), 2);
    EXPECT_EQ(step("g(s(s(0)))"), std::make_pair(1, std::string("g(0)")));
    EXPECT_EQ(holder->arg(2), programs);
    // The system itself still applies as a whole, its rules unnumbered.
    Handle<node> t = read("g(0)");
    applr(in, t, holder);
    EXPECT_EQ(text(t), "done(0)");
    EXPECT_EQ(text(holder->arg(0)), "rs x (g(0)=done(0),g(s(x))=g(x))");
}

TEST_F(Stepwise, WhatIsNoRuleSystemIsReported) {
    value("yes") = in.make_int(1);
    for (const char* bad : {"f(a, b)", "rs x", "NIL"}) {
        Handle<node> t = read("g(s(0))");
        EXPECT_EQ(call(appls_fun, {t, read(bad)}), 0) << bad;
        EXPECT_NE(take_err().find("appls: not rs!\n"), std::string::npos) << bad;
        EXPECT_EQ(text(t), "g(s(0))");
        EXPECT_TRUE(yes_is(in.zero_node));
    }
    EXPECT_EQ(call(appls_fun, {read("g(0)")}), 0);
    EXPECT_EQ(take_err(), "appls_fun: 2 argument(s) expected, 1 given");
    EXPECT_EQ(call(ntb2_fun, {read("g(0)")}), 0);
    EXPECT_EQ(take_err(), "ntb2_fun: 2 argument(s) expected, 1 given");
}

TEST_F(Stepwise, DownTheFirstArgumentsEveryLevelIsReduced) {
    source("NAMES Inc; Inc := rs n (f(n, 0) = plus(n, 1));");
    struct Case {
        const char* subject;
        const char* after;
    } cases[] = {
        {"f(f(f(1, 0), 0), 0)", "4"},  // each level becomes plus(…, 1) and then a number
        {"k(a, b)", "k(a,b)"},         // nothing applies and nothing is canonical: one pass, then stop
        {"k(f(2, 0), b)", "k(3,b)"},   // the first argument is reduced, the term keeps its arguments
    };
    for (const Case& c : cases) {
        Handle<node> t = read(c.subject);
        EXPECT_EQ(call(ntb2_fun, {t, value("Inc")}), 1) << c.subject;
        EXPECT_EQ(text(t), c.after) << c.subject;
    }
}

TEST_F(Stepwise, ARuleThatAlwaysAppliesEndsAtTheTimeLimit) {
    source("NAMES Loop; Loop := rs x (g(x) = g(x));");
    value("MAXDELAY") = in.make_int(1);
    in.arm_watchdog();
    Handle<node> t = read("g(a)");
    try {
        call(appls_fun, {t, value("Loop")});
        FAIL() << "the application ended by itself";
    } catch (long code) {
        EXPECT_EQ(code, kTimeOutCode);
    }
    in.stop_watchdog();
    EXPECT_EQ(in.rule_number, 0);
    EXPECT_EQ(in.trace_flag, 0);
}

}  // namespace
}  // namespace ovr::testing
