#include "basis_answer.h"
#include "fixture.h"

namespace ovr::testing {
namespace {

// The operator marks of the answers' engine text.
class Basis : public ExtTest {
  protected:
    Basis() {
        // The marks must exist before any text is read: both the answers and the expected terms
        // use these operators.
        read_source(in, kTextSource,
                    TermStore::make_text("MARKS plus(2, 50, \"+!\", 1), minus(2, 50, \"-!\", 1), "
                                         "times(2, 60, \"*!\", 1), power(2, 70, \"^!\");"));
    }
    // The term get_greb_proc handed over for the stand-in's answer of that kind, printed.
    std::string answer_of(int kind, const Handle<node>& question) {
        EXPECT_EQ(call(get_greb_proc, {integer(kind), integer(0), question}), 1) << take_err();
        return handed();
    }
};

// A leading minus becomes the factor (-!1), while the minus between y^2 and z stays an operator.
// In "[[1]];;" the brackets go, the first semicolon turns into a comma and the text ends in a
// blank: "1, ".
TEST(BasisTexts, AnswersBecomeEngineText) {
    struct Case {
        const char* answer;
        const char* text;
    } cases[] = {
        {"-3x;", "(-!1)*!3x "}, {"[a;b];", "a,b "}, {"x+y^2-z*w;", "x+!y^!2-!z*!w "},
        {"[[1]];;", "1, "},     {"-", "(-!1) "},    {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(basis_answer_text(c.answer), c.text) << c.answer;
    EXPECT_EQ(basis_question("\nf(a,(b))"), " fa,b");
}

// Expected terms pass through the same reader and printer, so the spacing of the print does not
// matter. For kind 3 the question g(2) loses its parentheses, comes back as "[g2];" and is read as
// g2.
TEST_F(Basis, TheAnswerIsReadAsATerm) {
    EXPECT_EQ(answer_of(1, atom("x")), text(read("(-!1)*!3x ")));
    EXPECT_EQ(answer_of(2, atom("x")), "a,b");
    // The stand-in answers with the question it got.
    EXPECT_EQ(answer_of(3, read("g(2)")), text(read(" g2 ")));
}

// 10000000000 is above 2147483647, the largest 32-bit int, and is refused like the string "0".
// Kind 4 replies with 102400 characters, over the limit of 65536, and kind 9 with a null pointer.
TEST_F(Basis, FailuresAnswerMinusOne) {
    struct Case {
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {{integer(1), integer(0)}, "Argumtnts in get_rev_split_atom must be atom"},
        {{integer(1), str("0"), atom("x")}, "arg1 or arg2 in get_greb_proc not integer"},
        {{read("10000000000"), integer(0), atom("x")}, "arg1 or arg2 in get_greb_proc not integer"},
        {{integer(4), integer(0), atom("x")},
         "get_greb_proc:: ovrbasis gave no answer of at most 65536 characters"},
        {{integer(9), integer(0), atom("x")},
         "get_greb_proc:: ovrbasis gave no answer of at most 65536 characters"},
    };
    for (const Case& c : cases) {
        // Starting from nil, a result that is still nil afterwards shows that the failed call
        // handed nothing over.
        in.result = in.make_nil();
        EXPECT_EQ(call(get_greb_proc, c.args), -1) << c.message;
        EXPECT_EQ(take_err(), c.message);
        EXPECT_TRUE(in.is_nil(in.result)) << c.message;
    }
}

TEST_F(Basis, TheLibraryComesOnlyFromTheEngineFolder) {
    // The scratch folder exists but holds no library, the second path is relative and the third
    // empty; all three end in the same message.
    for (fs::path folder : {scratch, fs::path("engine"), fs::path()}) {
        in.extensions.library_folder = folder;
        EXPECT_EQ(call(get_greb_proc, {integer(1), integer(0), atom("x")}), -1) << folder;
        EXPECT_EQ(take_err(), "ovrbasis.dll not loaded") << folder;
    }
}

}  // namespace
}  // namespace ovr::testing
