/*
 * Reads terms from text and compares their shape, a prefix notation in which "a+b*c" becomes
 * "plus(a,times(b,c))", along with the messages written. The fixture declares the arithmetic marks
 * first, as operators mean nothing to the reader until a declaration gives them a mark. Later
 * declarations go into the same store, so what a word means can change from one read to the next.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

class TermReading : public ReaderTest {
  protected:
    TermReading() { source(kArithmetic); }
};

// Juxtaposition groups to the right and binds tighter than the operators: "f x y" applies f to x
// y, while "f x + y" adds y to f x. A blank before the bracket matters too: "f(g(a))" uses the
// mark f, "f (g(a))" applies an atom.
TEST_F(TermReading, PrecedenceAssociativityAndJuxtaposition) {
    struct Case {
        const char* text;
        const char* shape;
    } cases[] = {
        {"a+b*c", "plus(a,times(b,c))"},
        {"a*b+c", "plus(times(a,b),c)"},
        {"(a+b)*c", "times(plus(a,b),c)"},
        {"a-b-c", "minus(minus(a,b),c)"},
        {"a-(b-c)", "minus(a,minus(b,c))"},
        // Equal priority, different marks: still grouped to the left.
        {"a-b+c", "plus(minus(a,b),c)"},
        {"a+b-c", "minus(plus(a,b),c)"},
        {"a+b-c+d-e", "minus(plus(minus(plus(a,b),c),d),e)"},
        {"a^b^c", "pow(a,pow(b,c))"},
        {"f x y", "APPLMRK(f,APPLMRK(x,y))"},
        {"f x + y", "plus(APPLMRK(f,x),y)"},
        {"f (g(a))", "APPLMRK(f,g(a))"},
        {"f(g(a))", "f(g(a))"},
        {"a*-5", "APPLMRK(a,APPLMRK(*-,5))"},  // one operator run, not two operators
        {"a*(-5)+(-2.5)", "plus(times(a,(-5)),(-2.5))"},
        {"-12345678901234567890", "(-12345678901234567890)"},
        {"ARRAY(a, \"s\", 1.5)", "ARRAYMRK(a,\"s\",1.5)"},
        {"ARRAY(a,)", "ARRAYMRK(a,NIL)"},
        {"ARRAY(,a,,)", "ARRAYMRK(NIL,a,NIL,NIL)"},
        {"()", "NULL"},
        {"NIL", "NIL"},
        {"a; b", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape(term(c.text)), c.shape) << c.text;
        EXPECT_EQ(take_err(), "") << c.text;
    }
}

// NIL fills the place of a missing operand and the rest of the term is kept; NULL is the shape
// when no term results. The warning for "g(a,b)" points at column 6, the closing bracket, where
// the number of arguments is known.
TEST_F(TermReading, ErrorsAreReportedAndReadingGoesOn) {
    struct Case {
        const char* text;
        const char* shape;
        const char* message;
    } cases[] = {
        {"f()", "NULL", "there must be one term at least"},
        {"g(a", "NULL", "unexpected EOF"},
        {"", "NULL", "unexpected EOF"},
        {"a+", "plus(a,NIL)", "unexpected EOF"},
        {"(a+)", "plus(a,NIL)", "syntax error ')'"},
        {"-x", "APPLMRK(NIL,x)", "syntax error 'x'"},
        {"*a", "times(NIL,a)", "syntax error '*'"},
        {"(a", "a", "missing ')'"},
        {"ARRAY a", "APPLMRK(NIL,a)", "missing '('"},
        {"VAL 5", "APPLMRK(NIL,5)", "VAL must be followed by name, '5' - incorrect"},
        {"a ] b", "APPLMRK(a,APPLMRK(NIL,b))", "syntax error ']'"},
        {"g(a,b)", "g(a,b)", "Warning(line 1, col 6) - mark 'g' defined with different aryty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape(term(c.text)), c.shape) << c.text;
        std::string message = take_err();
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\n" << message;
    }
}

TEST_F(TermReading, NamesElementsAndValues) {
    source("NAMES x, v[4]; v[3] := t;");
    Handle<name> v = ts.find_name("v");
    EXPECT_EQ(shape(term("x+v[3]")), "plus(x,v[3])");
    Handle<node> leaf = term("v[3]");
    EXPECT_EQ(ts.name_of(leaf), v);
    // Elements count from 1 in the text and from 0 in the store, so v[3] has index 2.
    EXPECT_EQ(ts.name_index_of(leaf), 2);
    // VAL gives the very node the name holds.
    EXPECT_EQ(term("VAL v[3]"), ts.element_of(v, 2));
    EXPECT_EQ(shape(term("VAL v[3]")), "t");
    EXPECT_EQ(take_err(), "");

    // v has four elements, so 5 lies past the end as 0 lies before the start; both give no term. A
    // missing ']' is milder: the error is reported and the element still read.
    EXPECT_EQ(shape(term("VAL v[5]")), "NULL");
    EXPECT_NE(take_err().find("invalid index of name: '5'"), std::string::npos);
    EXPECT_EQ(shape(term("v[0]")), "NULL");
    EXPECT_NE(take_err().find("invalid index of name: '0'"), std::string::npos);
    EXPECT_EQ(shape(term("v[2")), "v[2]");
    EXPECT_NE(take_err().find("missing ']'"), std::string::npos);
}

// Words and operators are remembered between reads; every declaration made between them counts.
TEST_F(TermReading, WordsFollowTheDeclarationsMadeBetweenReads) {
    EXPECT_TRUE(ts.is_atom(term("<<>>")));
    // While h is undeclared, the blank before the bracket makes no difference; after the
    // declaration "h(a)" is a use of the mark.
    EXPECT_EQ(shape(term("h(a)")), shape(term("h (a)")));
    source("MARKS inc(2, 50, \"<<>>\", 1), h(1);");
    EXPECT_EQ(shape(term("a<<>>b")), "inc(a,b)");
    EXPECT_EQ(shape(term("h(a)")), "h(a)");
    // Redefined without its infix text.
    source("MARKS inc(2, 50);");
    EXPECT_TRUE(ts.is_atom(term("<<>>")));
    source("MARKS inc(2, 50, \"<<>>\", 1);");
    EXPECT_EQ(shape(term("a<<>>b")), "inc(a,b)");
    // A module may clear the mark's infix use without a definition.
    ts.find_mark("inc")->set_flags(0);
    EXPECT_TRUE(ts.is_atom(term("<<>>")));
    source("NAMES <<>>;");
    EXPECT_TRUE(ts.is_name(term("<<>>")));
    // Looks for errors only, since declaring inc again may write warnings.
    EXPECT_EQ(take_err().find("Error"), std::string::npos);
}

}  // namespace
}  // namespace ovr::testing
