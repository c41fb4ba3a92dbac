#include "polynomial_terms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using NormalFormTest = PolynomialTest;

// The exact arithmetic writes its polynomials in the normal form the sums of the forms keep: the same
// monomial order (by base, then exponent, a power product that ends first ranking above), like terms
// merged, the constant at the end. Each sum is built monomial by monomial through the module's +.
TEST_F(NormalFormTest, ExactResultsAreWrittenAsTheFormsWriteTheirSums) {
    const char* sums[] = {
        "(1 $ x ^^ 1 @! 0) + (1 $ x ^^ 2 @! 0) + 5",
        "(1 $ x ^^ 1 @! 0) + (1 $ y ^^ 1 @! 0) + (1 $ z ^^ 1 @! 0)",
        "(1 $ y ^^ 1 @! 0) + (1 $ (y ^^ 1 ** x ^^ 2) @! 0) + (1 $ x ^^ 2 @! 0) + (3 $ x ^^ 1 @! 5)",
        "(2 $ (z ^^ 1 ** x ^^ 1) @! 0) + (1 $ (y ^^ 2 ** x ^^ 1) @! 0) + (-1 $ (y ^^ 1 ** x ^^ 3) @! 0)",
        "(1//2 $ (z ^^ 2 ** (y ^^ 1 ** x ^^ 1)) @! 0) + (1 $ (z ^^ 2 ** y ^^ 1) @! 0) + (1 $ z ^^ 2 @! 1)",
    };
    for (const char* sum : sums) {
        Handle<node> formed = eval(sum);
        VariableTable vars;
        RationalPolynomial p;
        ASSERT_TRUE(read_polynomial(in, formed, vars, p)) << sum << " gave " << text(formed);
        EXPECT_EQ(text(polynomial_term(in, p, vars)), text(formed)) << sum;
    }
}

}  // namespace
}  // namespace ovr::testing
