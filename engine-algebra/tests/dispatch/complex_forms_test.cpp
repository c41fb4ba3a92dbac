// The canonical form of complex numbers and the square root into them.
#include "dispatch_fixture.h"
#include "radicals.h"

namespace ovr::testing {
namespace {

using ComplexForms = DispatchTest;

// Only an integer 0 is dropped: COMPLEX(3, 0) becomes 3, while COMPLEX(3, 0.0) stays complex
// although it prints as complex(3,0). A COMPLEX term is answered with 1 even when it keeps its
// form; a term with another mark gets 0 and is left as it is.
TEST_F(ComplexForms, AZeroIntegerImaginaryPartLeavesTheRealPart) {
    struct Case {
        const char* term;
        int answer;
        const char* after;
    } cases[] = {
        {"COMPLEX(3, 0)", 1, "3 INTEGER"},
        {"COMPLEX(1//2, 0)", 1, "1//2 RAT"},
        {"COMPLEX(3, 2)", 1, "complex(3,2) COMPLEX"},
        {"COMPLEX(3, 0.0)", 1, "complex(3,0) COMPLEX"},
        {"1.5", 0, "1.5 FLOAT"},
        {"q(3)", 0, "q(3) q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(complex_can, c.term), std::make_pair(c.answer, std::string(c.after))) << c.term;
    // A RAT has two arguments just as a COMPLEX does, so the count alone must not let it through.
    Handle<node> rational = in.make_node(in.mk.RAT, {in.make_int(1), in.make_int(2)});
    EXPECT_EQ(complex_can(&in_, &rational), 0);
}

TEST_F(ComplexForms, SquareRootOfANegativeNumberIsImaginary) {
    struct Case {
        const char *radicand, *root;
    } cases[] = {{"(-4)", "complex(0,2) COMPLEX"}, {"(-2)", "complex(0,_sqrt(2)) COMPLEX"}};
    // The radicand is the single argument of q, and the root replaces the whole term in place:
    // q((-4)) becomes complex(0,2), and -2, which has no whole root, keeps a radical as its
    // imaginary part.
    for (const Case& c : cases) {
        Handle<node> t = read(std::string("q(") + c.radicand + ")");
        EXPECT_EQ(complex_sqrt(in, t), 1);
        EXPECT_EQ(typed(t), c.root) << c.radicand;
    }
}

TEST_F(ComplexForms, ARadicandThatIsNoNumberIsRootedByItsAlgebra) {
    Handle<node> t = read("q(x ^^ 4)");
    EXPECT_EQ(complex_sqrt(in, t), 1);
    EXPECT_EQ(typed(t), "x^^2 DEGREE");
}

}  // namespace
}  // namespace ovr::testing
