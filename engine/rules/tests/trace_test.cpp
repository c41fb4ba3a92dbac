/*
 * Compares the exact text written while traced rule systems rewrite a term, and checks how systems
 * enter and leave the traced list. The fixture defines S and R, whose second rule applies S, sets
 * indprn to 1 so that traces are printed, and turns pauses off through stop_trace_ent. A test
 * registers a system with trace_fun, by name or by value, and then rewrites a term; the last two
 * tests turn the pauses on again.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

class Trace : public RulesTest {
  protected:
    Trace() {
        source(R"(
NAMES R, S, indprn;
S := rs y (g(y) = done(y));
R := rs x (f(x, 1) = a, k(x, 1) = S g(x));
indprn := 1;
)");
        value("stop_trace_ent") = in.make_int(1);  // run on without pauses
    }
    int call(ExtProcedure procedure, const Handle<node>& x) {
        Handle<Interpreter> self(&in);
        Handle<node> args[] = {x};
        return procedure(&self, args, 1);
    }
    // Stands for the name itself, where value() gives what the name holds; only an entry made from
    // a name has a name to display.
    Handle<node> ref(const char* name_text) { return in.make_name_node(in.get_name(name_text), 0); }
    // The trace written while the system rewrites the term.
    std::string traced(const char* rs_name, const char* subject) {
        // Drops earlier output, so that the result holds this rewrite alone.
        take_out();
        rewrite(rs_name, subject);
        return take_out();
    }
};

TEST_F(Trace, TracedSystemsShowTheTermTheRuleAndTheNewTerm) {
    EXPECT_EQ(traced("R", "f(2, 1)"), "");  // nothing traced yet
    call(trace_fun, ref("R"));
    EXPECT_EQ(traced("R", "f(2, 1)"), "\nR: t= f(2,1)\nRule 1 is applicable\nR: new t= a");
    EXPECT_EQ(traced("R", "f(2, 2)"), "\nR: t= f(2,2)\nSystem R is not applicable");
    // A traced system applied inside another one is indented under it.
    call(trace_fun, ref("S"));
    // k(2,1) fails rule 1 and matches rule 2 with x = 2; building S g(x) then runs S on g(2)
    // before R has its new term.
    EXPECT_EQ(
        traced("R", "k(2, 1)"),
        "\nR: t= k(2,1)\nRule 2 is applicable\n  S: t= g(2)\n  Rule 1 is applicable\n  S: new t= done(2)"
        "\nR: new t= done(2)");
    EXPECT_EQ(in.trace_indent, 0);
    EXPECT_FALSE(in.trace_flag);

    // R is still in the list, but with indprn at 0 nothing is printed.
    value("indprn") = in.make_int(0);
    EXPECT_EQ(traced("R", "f(2, 1)"), "");
}

TEST_F(Trace, ASystemTracedByValueHasNoName) {
    call(trace_fun, value("S"));
    EXPECT_EQ(traced("S", "g(1)"), "\n????: t= g(1)\nRule 1 is applicable\n????: new t= done(1)");
    EXPECT_STREQ(rs_display_name(in, value("S"))->c_str(), "????");
    EXPECT_FALSE(rs_display_name(in, value("R")));
}

TEST_F(Trace, UntraceRemovesOneEntry) {
    call(trace_fun, ref("R"));
    call(trace_fun, ref("R"));
    EXPECT_EQ(call(untrace_fun, ref("R")), 1);
    EXPECT_STREQ(rs_display_name(in, value("R"))->c_str(), "R");  // traced twice, still traced
    EXPECT_EQ(call(untrace_fun, ref("R")), 1);
    EXPECT_FALSE(rs_display_name(in, value("R")));
    EXPECT_EQ(take_err(), "");
    // A third removal finds no entry; it still returns 1 and only warns.
    EXPECT_EQ(call(untrace_fun, ref("R")), 1);
    EXPECT_EQ(take_err(), "untrace: system not traced yet!");
}

TEST_F(Trace, AtMostAHundredSystemsAreTraced) {
    // Repeated entries take a slot each, so one name can fill the list and a single untrace frees
    // one place.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(call(trace_fun, ref("S")), 1);
    EXPECT_EQ(call(trace_fun, ref("R")), 0);
    EXPECT_EQ(take_err(), "trace_fun: 100 rule systems are traced already");
    EXPECT_FALSE(rs_display_name(in, value("R")));
    call(untrace_fun, ref("S"));
    EXPECT_EQ(call(trace_fun, ref("R")), 1);
}

TEST_F(Trace, PausesOfAHostedEngineOnlyReport) {
    std::istringstream keys("r\n\n");
    in.set_in_stream(&keys);
    value("stop_trace_ent") = in.zero_node;
    call(trace_fun, ref("R"));
    EXPECT_EQ(traced("R", "f(2, 1)"),
              "\nR: t= f(2,1)\nRule 1 is applicable\n Skein warning: \nR: new t= a\n Skein warning: ");
    EXPECT_EQ(take_err(), "trace: no console in a hosted enginewait_ent: no console in a hosted engine");
    EXPECT_EQ(keys.tellg(), 0);  // no key was read
}

TEST_F(Trace, TheConsoleProgramPausesAndShowsTheRuleOnRequest) {
    std::istringstream keys("xr\n\n");
    in.set_in_stream(&keys);
    in.console_mode = true;
    value("stop_trace_ent") = in.zero_node;
    call(trace_fun, ref("R"));
    // The keys serve three stops: the step prompt after the rule line, the pause after the rule is
    // shown, and the pause after the new term.
    EXPECT_EQ(traced("R", "f(2, 1)"), "\nR: t= f(2,1)\nRule 1 is applicablef(x,1)=a\nR: new t= a");
    EXPECT_EQ(take_err(), "  Ent\n Ent\n Ent\n");
    EXPECT_EQ(keys.get(), std::char_traits<char>::eof());
}

}  // namespace
}  // namespace ovr::testing
