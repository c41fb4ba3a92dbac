#include "printer.h"

#include "fixture.h"

namespace ovr::testing {
namespace {

class Printer : public TermStoreTest {
protected:
    Printer() : plus(infix("plus", "+", 50)), minus(infix("minus", "-", 50)), times(infix("times", "*", 60)) {}

    Handle<node> a = atom("a"), b = atom("b"), c = atom("c");
    Handle<mark> plus, minus, times;
    Handle<node> bin(const Handle<mark>& m, Handle<node> l, Handle<node> r) { return ts.make_node(m, {l, r}); }
};

TEST_F(Printer, InfixBracketsFollowPriorityAndAssociativity) {
    Handle<mark> f = ts.get_mark("f");
    Handle<mark> g = ts.get_mark("g");
    Handle<mark> appl = ts.mk.APPLMRK;
    struct Case {
        Handle<node> term;
        const char* text;
    } cases[] = {
        {bin(plus, a, bin(times, b, c)), "a+b*c"},
        {bin(times, bin(plus, a, b), c), "(a+b)*c"},
        {bin(minus, a, bin(minus, b, c)), "a-(b-c)"},
        {bin(minus, bin(minus, a, b), c), "a-b-c"},
        {bin(minus, bin(plus, a, b), c), "a+b-c"},     // equal priority, other mark: still left-grouped
        {bin(minus, a, bin(plus, b, c)), "a-(b+c)"},
        {bin(plus, bin(minus, a, b), c), "a-b+c"},
        {bin(appl, a, b), "a b"},
        {bin(appl, atom("f"), ts.make_node(g, {a})), "f (g(a))"},  // never runs together with its operand
        {bin(plus, bin(appl, atom("f"), a), b), "f a+b"},
        {bin(f, a, b), "f(a,b)"},
        {ts.make_node(g, {integer(-5)}), "g((-5))"},
        {ts.make_node(ts.mk.RAD, {integer(0), integer(1), integer(5)}), "_sqrt(5)"},
        {ts.make_node(ts.mk.RAD, {integer(2), integer(3), integer(5)}), "2+3*_sqrt(5)"},
        {ts.make_node(ts.mk.RAD, {a, integer(1), integer(5)}), "a+_sqrt(5)"},
        {ts.make_node(ts.mk.COMPLEX, {integer(1), integer(2)}), "complex(1,2)"},
        {bin(ts.mk.RAT, integer(2), integer(3)), "2//3"},
        {ts.make_float(mpf_class(-2.5)), "(-2.5)"},
        {ts.mpz_to_node(mpz_class("-12345678901234567890")), "(-12345678901234567890)"},
        {ts.make_string("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\""},
        {ts.make_nil(), "NULL"},
        {ts.make_node(f, {ts.make_nil()}), "f(NIL)"},
    };
    for (const Case& c : cases) EXPECT_EQ(term_text(ts, c.term), c.text);
}

TEST_F(Printer, EmptyInfixTextJoinsTheArguments) {
    Handle<mark> join = infix("join", "", 40);
    EXPECT_EQ(term_text(ts, bin(join, a, b)), "ab");
}

TEST_F(Printer, NameElementsCountFromOne) {
    Handle<name> x = ts.get_name("x");
    Handle<name> v = ts.get_name("v");
    v->set_aryty(4);
    EXPECT_EQ(term_text(ts, ts.make_name_node(x, 0)), "x");
    EXPECT_EQ(term_text(ts, ts.make_name_node(v, 2)), "v[3]");
}

TEST_F(Printer, DepthLimitCutsDeepTerms) {
    Handle<mark> f = ts.get_mark("f");
    Handle<node> t = a;
    for (int i = 0; i < 3; ++i) t = ts.make_node(f, {t});
    EXPECT_EQ(term_text(ts, t, 2), "f(f(...))");
    EXPECT_EQ(term_text(ts, t), "f(f(f(a)))");
}

TEST_F(Printer, PrintTermWritesToTheOutputStream) {
    print_term(ts, Handle<node>());
    print_term(ts, bin(plus, a, integer(1)));
    EXPECT_EQ(take_out(), "NULLa+1");
}

TEST_F(Printer, SameHead) {
    Handle<mark> f = ts.get_mark("f");
    EXPECT_TRUE(same_head(ts, ts.make_node(f, {a}), ts.make_node(f, {b})));
    EXPECT_FALSE(same_head(ts, ts.make_node(f, {a}), ts.make_node(f, {a, b})));
    EXPECT_TRUE(same_head(ts, integer(3), integer(3)));
    EXPECT_FALSE(same_head(ts, integer(3), a));
}

}  // namespace
}  // namespace ovr::testing
