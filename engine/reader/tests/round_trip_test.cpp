/*
 * Builds terms directly in the store, prints them, reads the text back and compares the two. This
 * ties the printer to the reader: brackets, blanks, escapes and signs have to be written just
 * where the reader needs them to rebuild the same tree. Integers are also read on their own, to
 * check when a value is kept in small form.
 */
#include <climits>

#include "fixture.h"

namespace ovr::testing {
namespace {

// Terms printed as engine text read back as the same terms.
class RoundTrip : public ReaderTest {
  protected:
    RoundTrip() {
        source(kArithmetic);
        source("NAMES x, v[4];");
    }
    // The mark has to be declared already, as it is looked up by name; the constructor's
    // declarations provide the ones used here.
    Handle<node> bin(const char* m, Handle<node> l, Handle<node> r) {
        return ts.make_node(ts.find_mark(m), {l, r});
    }
    Handle<node> appl(Handle<node> l, Handle<node> r) { return ts.make_node(ts.mk.APPLMRK, {l, r}); }
    Handle<node> un(const char* m, Handle<node> a) { return ts.make_node(ts.find_mark(m), {a}); }
    // The decimals used below are sums of powers of two, such as 0.125, so the binary value is
    // exact and no rounding can upset the comparison.
    Handle<node> real(const char* decimal) { return ts.make_float(mpf_class(decimal)); }
    Handle<node> big(const char* decimal) { return ts.mpz_to_node(mpz_class(decimal)); }

    // Member initializers run before the constructor's body, so these atoms are made before any
    // declaration is read.
    Handle<node> a = atom("a"), b = atom("b"), c = atom("c");
};

TEST_F(RoundTrip, PrintThenReadGivesTheSameTerm) {
    // An atom that shares its text with the mark f.
    Handle<node> f = atom("f");
    Handle<node> terms[] = {
        bin("plus", a, bin("times", b, c)),
        bin("times", bin("plus", a, b), c),
        bin("minus", a, bin("minus", b, c)),
        bin("minus", bin("minus", a, b), c),
        bin("plus", bin("minus", a, b), c),
        bin("minus", bin("plus", a, b), c),
        bin("minus", a, bin("plus", b, c)),
        bin("pow", a, bin("pow", b, c)),
        bin("pow", bin("pow", a, b), c),
        bin("times", bin("pow", a, b), bin("minus", c, bin("plus", a, b))),
        appl(f, un("g", a)),
        un("f", un("g", a)),
        appl(f, appl(a, b)),
        appl(appl(f, a), b),
        bin("plus", appl(f, a), b),
        appl(f, bin("plus", a, b)),
        appl(f, ts.make_int(-5)),
        un("f", ts.make_int(-5)),
        ts.make_node(ts.mk.ARRAYMRK, {a, ts.make_nil(), ts.make_string("")}),
        ts.make_name_node(ts.find_name("x"), 0),
        bin("plus", ts.make_name_node(ts.find_name("v"), 2), ts.make_name_node(ts.find_name("v"), 0)),
        ts.make_string("say \"hi\" \\ bye \\n"),
        ts.make_string("\xB3\xBF\xBA\xB4\xB8"),
        atom("\xE3\xB3\xF0\xB3\xB4"),
        ts.make_int(-5),
        ts.make_int(INT_MIN),
        ts.make_int(INT_MAX),
        big("1099511627776"),
        big("-123456789012345678901234567890"),
        bin("minus", big("-4294967296"), ts.make_int(-1)),
        real("2.5"),
        real("-0.125"),
        bin("times", real("3.75"), real("-1.5")),
    };
    for (const Handle<node>& t : terms) {
        const std::string text = term_text(ts, t);
        Handle<node> back = term(text);
        // Reading makes new nodes, so the shapes are compared and not the handles.
        EXPECT_EQ(shape(back), shape(t)) << text;
        // Printing the term read back must give the same text again, so a second trip changes
        // nothing.
        EXPECT_EQ(term_text(ts, back), text);
        EXPECT_EQ(take_err(), "") << text;
    }
}

// Small means that the signed value fits in 32 bits, so the sign counts: 2147483648 is not small,
// but -2147483648 is. Leading zeros do not count, and 25 digits that amount to 12 are small.
TEST_F(RoundTrip, BigIntegersAreBuiltFromTheirDigits) {
    struct Case {
        const char* text;
        bool small;
        const char* value;
    } cases[] = {
        {"4294967296", false, "4294967296"},
        {"2147483647", true, "2147483647"},
        {"2147483648", false, "2147483648"},
        // The negation of 2^31 fits in 32 bits again.
        {"-2147483648", true, "-2147483648"},
        {"-2147483649", false, "-2147483649"},
        {"999999999999999999", false, "999999999999999999"},
        {"1000000000000000000", false, "1000000000000000000"},
        {"-99999999999999999999", false, "-99999999999999999999"},
        {"0000000000000000000000012", true, "12"},
    };
    for (const Case& c : cases) {
        Handle<node> t = term(c.text);
        EXPECT_EQ(ts.is_small_int(t), c.small) << c.text;
        // Both forms are converted to a multiprecision integer, so one comparison serves small and
        // big values.
        EXPECT_EQ(TermStore::int_to_mpz(t), mpz_class(c.value)) << c.text;
    }
}

}  // namespace
}  // namespace ovr::testing
