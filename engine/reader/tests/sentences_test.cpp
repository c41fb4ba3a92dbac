/*
 * Runs whole rule sources, made of declarations and assignments, and then looks into the store for
 * what they left: marks, names, atoms and values. Messages are taken from err after a source has
 * run, and out must stay empty. Sentences act on the store in order, so a later one sees what an
 * earlier one declared, and a faulty one does not stop those after it.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

using Sentences = ReaderTest;

// Parameters left out or given as UNDEF take defaults: aryty -1 and priority 255. A mark declared
// with no brackets at all gets 1 and 0. The "#" of s is kept as its infix text but sets no infix
// flag, as s is not declared with two arguments.
TEST_F(Sentences, MarkDeclarations) {
    struct Case {
        const char* declaration;
        const char* mark;
        int aryty, priority;
        uint8_t flags;
        const char* infix;  // null: none
    } cases[] = {
        {"MARKS plus(2, 50, \"+\", 1);", "plus", 2, 50, mark::kInfix | mark::kLeftAssoc, "+"},
        {"MARKS m(2, 50, UNDEF, 1);", "m", 2, 50, mark::kInfix | mark::kLeftAssoc, nullptr},
        {"MARKS r(2, 40, \"^\", 2);", "r", 2, 40, mark::kInfix | 4, "^"},
        {"MARKS s(,, \"#\");", "s", -1, 255, 0, "#"},
        {"MARKS u(1);", "u", 1, 255, 0, nullptr},
        {"MARKS d;", "d", 1, 0, 0, nullptr},
        {"MARKS e();", "e", -1, 255, 0, nullptr},
        {"MARKS k(3 UNDEF);", "k", 3, 255, 0, nullptr},
        {"MARKS w(UNDEF, 7, UNDEF);", "w", -1, 7, 0, nullptr},
        {"MARKS v(2, 20, \"%\" UNDEF);", "v", 2, 20, mark::kInfix, "%"},
    };
    for (const Case& c : cases) {
        source(c.declaration);
        EXPECT_EQ(take_err(), "") << c.declaration;
        Handle<mark> m = ts.find_mark(c.mark);
        // Ends the test when the mark is missing, since the lines below dereference it.
        ASSERT_TRUE(m) << c.declaration;
        EXPECT_EQ(m->aryty(), c.aryty) << c.declaration;
        EXPECT_EQ(m->priority(), c.priority) << c.declaration;
        EXPECT_EQ(m->flags(), c.flags) << c.declaration;
        // The infix text is read only when the mark says it has one; the placeholder lets both
        // cases share one comparison.
        EXPECT_STREQ(m->has_infix_text() ? m->infix->c_str() : "<none>", c.infix ? c.infix : "<none>")
            << c.declaration;
    }
    // A two-argument mark without infix text prints, and reads, in prefix form.
    Handle<node> t = term("m(a, b)");
    EXPECT_EQ(term_text(ts, t), "m(a,b)");
    EXPECT_EQ(shape(term(term_text(ts, t))), "m(a,b)");
    EXPECT_EQ(out.str(), "");  // the reader writes only messages
}

TEST_F(Sentences, RedeclaringAMark) {
    ts.statement_marks = {"ADD"};
    source("MARKS ADD(2, 50, \"+\", 1), plus(2, 50, \"+\", 1);");
    EXPECT_EQ(take_err(), "");
    // Declared again without infix text, the mark keeps none.
    source("MARKS ADD(2, 50), plus(2, 50, UNDEF, 1);");
    // Column 19 is where the word plus begins in this source, after "MARKS ADD(2, 50), ".
    EXPECT_NE(take_err().find("Warning(line 1, col 19) - redefinition of mark 'plus'"), std::string::npos);
    EXPECT_FALSE(ts.find_mark("plus")->has_infix_text());
    // Both marks had "+" as their infix text, so the lookup comes back empty only if both have
    // given it up.
    EXPECT_FALSE(ts.find_mark_by_infix("+"));
}

TEST_F(Sentences, NamesAtomsAndAssignments) {
    source(kArithmetic);
    // w[x] and z[0] have unusable indexes. They are reported but still declared, with aryty 1, and
    // the sentences after them are carried out.
    source("NAMES x, v[10], w[x], z[0]; ATOMS p, q; x := a+b*c; v[3] := f(x); VALUE := 1;");
    std::string message = take_err();
    EXPECT_NE(message.find("invalid index of name: 'x'"), std::string::npos) << message;
    EXPECT_NE(message.find("invalid index of name: '0'"), std::string::npos) << message;
    EXPECT_NE(message.find("invalid begin of sentence: 'VALUE'"), std::string::npos) << message;
    EXPECT_EQ(ts.find_name("v")->aryty(), 10);
    EXPECT_EQ(ts.find_name("w")->aryty(), 1);
    EXPECT_EQ(ts.find_name("z")->aryty(), 1);
    EXPECT_TRUE(ts.find_atom("p") && ts.find_atom("q"));
    EXPECT_EQ(shape(ts.value_of(ts.find_name("x"))), "plus(a,times(b,c))");
    // The text's v[3] is element 2 in the store.
    EXPECT_EQ(shape(ts.element_of(ts.find_name("v"), 2)), "f(x)");

    source("NAMES x;");
    EXPECT_NE(take_err().find("redefinition of name 'x'"), std::string::npos);
}

TEST_F(Sentences, AnErrorSkipsOnlyItsOwnSentence) {
    source(kArithmetic);
    // The assignment to x is carried out in spite of its error, with NIL for the missing operand.
    // The one to v[3] is dropped, as v has two elements. ATOMS rejects x because it is a name
    // already. The last sentence declares n to show that reading got to the end.
    source("NAMES x, y, v[2]; MARKS h(q); x := a+; ;; y := 2; v[3] := b; ATOMS p, x; x y; NAMES n;");
    std::string message = take_err();
    for (const char* expected : {"syntax error: 'q'", "syntax error ';'", "invalid begin of sentence: ';'",
                                 "invalid index of name: '3'", "syntax error 'x'", "syntax error 'y'"})
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\n" << message;
    EXPECT_EQ(shape(ts.value_of(ts.find_name("x"))), "plus(a,NIL)");
    EXPECT_EQ(shape(ts.value_of(ts.find_name("y"))), "2");
    // The rejected index must not have been written to the first element instead.
    EXPECT_TRUE(ts.is_nil(ts.value_of(ts.find_name("v"))));
    EXPECT_TRUE(ts.find_name("n"));
    EXPECT_EQ(out.str(), "");  // the reader writes only messages
}

TEST_F(Sentences, ReadingASourceBindsTheSystemNamesAgain) {
    EXPECT_TRUE(read_source(ts, kTextSource, TermStore::make_text("NAMES a;")));
    EXPECT_EQ(ts.binds, 1);
    // A null text and an unknown source kind are turned away before anything is read: each returns
    // false with one message, and the bind count stays at 1.
    EXPECT_FALSE(read_source(ts, kTextSource, Handle<StringCell>()));
    EXPECT_FALSE(read_source(ts, 7, TermStore::make_text("NAMES b;")));
    EXPECT_EQ(ts.binds, 1);
    EXPECT_EQ(take_err(), "Error - input string is NULL\nError - unknown source kind 7\n");
}

}  // namespace
}  // namespace ovr::testing
