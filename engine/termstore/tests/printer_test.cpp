/*
 * Builds terms through the fixture's store and compares the text the printer gives for them,
 * mostly from tables of term and expected text. The fixture prepares three atoms and three infix
 * marks, and the tests combine them into nested terms whose brackets show the priority rules. Most
 * checks read the string from term_text; those for print_term drain the captured output stream
 * instead, so that each comparison sees just the text written since the last drain.
 */
#include "printer.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "fixture.h"
#include "infix_layout.h"

namespace ovr::testing {
namespace {

class Printer : public TermStoreTest {
protected:
    // Times at 60 binds tighter than plus and minus, which share 50, so the tables can cover
    // higher, lower and equal priority with these three marks.
    Printer() : plus(infix("plus", "+", 50)), minus(infix("minus", "-", 50)), times(infix("times", "*", 60)) {}

    Handle<node> a = atom("a"), b = atom("b"), c = atom("c");
    Handle<mark> plus, minus, times;
    Handle<node> bin(const Handle<mark>& m, Handle<node> l, Handle<node> r) { return ts.make_node(m, {l, r}); }
};

// An operand of lower priority is bracketed on either side, so plus (50) under times (60) gives
// "(a+b)*c". At equal priority only the right operand is: minus over minus gives "a-b-c" when
// nested on the left but "a-(b-c)" on the right. Negative numbers carry their own brackets even as
// plain arguments, and nil reads "NULL" alone but "NIL" inside a term.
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
        {ts.make_string("\"\\\""), "\"\\\"\\\\\\\"\""},  // nothing but escapes
        {ts.make_string(""), "\"\""},
        {integer(INT32_MIN), "(-2147483648)"},  // the ends of the machine-word integers
        {integer(INT32_MAX), "2147483647"},
        {ts.mpz_to_node(mpz_class("2147483648")), "2147483648"},
        {ts.make_nil(), "NULL"},
        {ts.make_node(f, {ts.make_nil()}), "f(NIL)"},
    };
    // A term is written to a string and to a stream by one writer: both texts are the same.
    for (const Case& c : cases) {
        EXPECT_EQ(term_text(ts, c.term), c.text);
        print_term(ts, c.term);
        // Taking the output also empties it; otherwise the next case would be compared with the
        // texts of all earlier ones.
        EXPECT_EQ(take_out(), c.text);
    }
}

// Component sums take their brackets from the priority of the mark ADD, which a module may define late.
TEST_F(Printer, ComponentSumsFollowTheMarkADD) {
    Handle<mark> component = ts.mk.Component;
    auto texts = [&] {
        // Looked up anew on every call, because the same lambda runs before and after ADD exists.
        // Until then plus stands in as the ordinary sum.
        Handle<mark> sum = ts.find_mark("ADD") ? ts.find_mark("ADD") : plus;
        return std::vector<std::string>{term_text(ts, bin(component, bin(sum, a, b), c)),
                                        term_text(ts, bin(times, a, bin(component, b, c)))};
    };
    // With no ADD, the component sum binds tighter than both plus and times: the sum inside it is
    // bracketed, while it stands bare under times.
    EXPECT_EQ(texts(), (std::vector<std::string>{"(a+b)++c", "a*b++c"}));
    infix("ADD", "+", 50);
    // ADD at 50 now sets the priority of "++". A left operand of equal priority needs no brackets,
    // and times at 60 outranks the component sum, so the brackets move to the other term.
    EXPECT_EQ(texts(), (std::vector<std::string>{"a+b++c", "a*(b++c)"}));
}

// The printer and the module services' tree writer share one infix writer; they differ in three rules.
TEST_F(Printer, InfixStylesDifferOnlyWhereTheirTextsDo) {
    // Built with the mark g, so it prints as g(a).
    Handle<node> f_of_a = ts.make_node(ts.get_mark("g"), {a});
    struct Case {
        Handle<node> term;
        const char* engine_text;
        const char* shared_tree;
    } cases[] = {
        {bin(minus, bin(plus, a, b), c), "a+b-c", "(a+b)-c"},  // left operand of equal priority
        {bin(minus, a, integer(5)), "a-5", "a-(5)"},           // a leaf on the right
        {bin(minus, a, b), "a-b", "a-b"},                      // but an atom never
        {bin(ts.mk.APPLMRK, f_of_a, b), "(g(a)) b", "(g(a))b"},  // the blank of an application
        {bin(ts.mk.APPLMRK, a, b), "a b", "a b"},
        {bin(plus, a, bin(times, b, c)), "a+b*c", "a+b*c"},
    };
    for (const Case& c : cases) {
        for (InfixStyle style : {InfixStyle::engine_text, InfixStyle::shared_tree}) {
            std::ostringstream os;
            // Operands are rendered by term_text in both styles, so any difference between the two
            // texts comes from write_infix itself and not from deeper levels.
            write_infix(ts, os, c.term, Handle<mark>(), style, [&](const Handle<node>& operand) {
                os << term_text(ts, operand);
                return true;
            });
            EXPECT_EQ(os.str(), style == InfixStyle::engine_text ? c.engine_text : c.shared_tree);
        }
    }
}

// A module or a rule text may build marks the reader never would; printing them must stay safe.
TEST_F(Printer, MarksWithoutANameOrTheUsualShapePrintSafely) {
    Handle<mark> nameless(new mark(&ts, 2, Handle<StringCell>(), 0));
    Handle<mark> no_buffer(new mark(&ts, 1, Handle<StringCell>(), 0));
    // Unlike the mark above, this one has a string cell, but a default-constructed one. The
    // printer has to cope with both forms of a missing text.
    no_buffer->text.reset(new StringCell());
    Handle<mark> infix_without_text = ts.get_mark("h");
    // Only the flag is set, with no infix text to go with it, so the term falls back to the prefix
    // form "h(a,b)".
    infix_without_text->set_infix_flag();
    struct Case {
        Handle<node> term;
        const char* text;
    } cases[] = {
        {bin(nameless, a, b), "(a,b)"},
        {ts.make_node(no_buffer, {a}), "(a)"},
        {bin(infix_without_text, a, b), "h(a,b)"},
        {ts.make_node(ts.mk.RAD, {a, b}), "RAD(a,b)"},
        {ts.make_node(ts.get_mark("k"), {ts.make_string_node(Handle<StringCell>())}), "k(\"\")"},
        {ts.make_atom_node(Handle<ovr::atom>(new ovr::atom())), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(term_text(ts, c.term), c.text);
    // Odd marks must not cause a message either; the right text alone would not show that.
    EXPECT_EQ(take_err(), "");
}

// An infix text that is present but empty still counts as infix: the arguments are joined with
// nothing between them, where a missing text gives the prefix form.
TEST_F(Printer, EmptyInfixTextJoinsTheArguments) {
    Handle<mark> join = infix("join", "", 40);
    EXPECT_EQ(term_text(ts, bin(join, a, b)), "ab");
}

// The stored index counts from zero, so index 2 of v prints as "v[3]". The name x keeps its
// initial arity of 1 and prints without an index.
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
    // Each pass wraps the previous term, giving f(f(f(a))). A limit of 2 prints two levels of f
    // and puts "..." in place of the third; without the argument the whole term appears.
    for (int i = 0; i < 3; ++i) t = ts.make_node(f, {t});
    EXPECT_EQ(term_text(ts, t, 2), "f(f(...))");
    EXPECT_EQ(term_text(ts, t), "f(f(f(a)))");
}

// An empty handle prints as "NULL" instead of being dereferenced. No separator or line end is
// added, so the two calls run together in the output.
TEST_F(Printer, PrintTermWritesToTheOutputStream) {
    print_term(ts, Handle<node>());
    print_term(ts, bin(plus, a, integer(1)));
    EXPECT_EQ(take_out(), "NULLa+1");
}

// Arguments are not compared, but their number is: f(a) matches f(b) and not f(a,b). Leaves of
// equal integer value match, while an integer and an atom do not.
TEST_F(Printer, SameHead) {
    Handle<mark> f = ts.get_mark("f");
    EXPECT_TRUE(same_head(ts, ts.make_node(f, {a}), ts.make_node(f, {b})));
    EXPECT_FALSE(same_head(ts, ts.make_node(f, {a}), ts.make_node(f, {a, b})));
    EXPECT_TRUE(same_head(ts, integer(3), integer(3)));
    EXPECT_FALSE(same_head(ts, integer(3), a));
}

}  // namespace
}  // namespace ovr::testing
