// Substitution by a rule system: outermost rewritings only, or a top-down walk; the caller's term is
// never changed.
#include "substitution_fixture.h"

namespace ovr::testing {
namespace {

using Outcome = std::pair<std::string, std::string>;  // the term handed over, and the caller's term

class Substitution : public SubstitutionTest {
  protected:
    Substitution() { source("R := rs (x, y) (f(x, y) = k(x, y), a = c);"); }
    // The procedure on the term read from the text with R.
    Outcome substituted(ExtProcedure procedure, const char* term) {
        Handle<node> t = read(term);
        EXPECT_EQ(call(procedure, {value("R"), t}), 1) << term;
        return {text(in.result), text(t)};
    }
};

TEST_F(Substitution, ARewrittenSubtermIsNotEnteredAgain) {
    struct Case {
        const char* term;
        const char* result;
    } cases[] = {
        {"f(a, a)", "k(a,a)"},  // the whole term matches: its arguments are not visited
        {"g(f(a, b))", "g(k(a,b))"},
        {"k(a, b)", "k(c,b)"},
        {"h(k(a, a), b, a)", "h(k(c,c),b,c)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(substituted(subs_prog, c.term), Outcome(c.result, text(read(c.term))));
}

TEST_F(Substitution, TheTopDownWalkEntersWhatItRewrote) {
    EXPECT_EQ(substituted(sub_prog, "k(a, f(a, b))"), Outcome("k(c,k(c,b))", "k(a,f(a,b))"));
    EXPECT_EQ(substituted(subs_prog, "k(a, f(a, b))"), Outcome("k(c,k(a,b))", "k(a,f(a,b))"));
}

TEST_F(Substitution, WrongCallsAreReported) {
    for (ExtProcedure procedure : {subs_prog, sub_prog}) {
        struct Case {
            std::vector<Handle<node>> args;
            const char* message;
        } cases[] = {
            {{value("R")}, "subs_prog::insufficient arguments"},
            {{value("R"), read("a"), read("b")}, "subs_prog::insufficient arguments"},
            {{Handle<node>(), read("a")}, "subs_prog::first argument must be not NULL"},
            {{value("R"), Handle<node>()}, "subs_prog::second argument must be not NULL"},
        };
        for (const Case& c : cases) {
            in.result.release();
            EXPECT_EQ(call(procedure, c.args), 0) << c.message;
            EXPECT_EQ(take_err(), c.message);
            EXPECT_TRUE(in.result.empty());
        }
    }
}

TEST_F(Substitution, AFailedApplicationIsNoRewriting) {
    // yes left at 1 by an earlier application must not pass for a rewriting: the term is still rebuilt
    // and evaluated.
    source("NAMES Val; Val := 5;");
    value("yes") = in.make_int(1);
    EXPECT_EQ(call(subs_prog, {read("not_a_rule_system"), read("f(Val, b)")}), 1);
    EXPECT_EQ(text(in.result), "f(5,b)");
    EXPECT_NE(take_err().find("applr: not rs!"), std::string::npos);
}

}  // namespace
}  // namespace ovr::testing
