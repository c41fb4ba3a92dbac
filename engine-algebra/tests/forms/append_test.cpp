// List sums h @! t: element-wise sums and differences, numbers joining the last element, crosswise
// products, quotients by numbers, order, equality and the conversions.
#include "append.h"

#include "forms_fixture.h"

namespace ovr::testing {
namespace {

using AppendTest = FormsTest;

// The list nests to the right, so dropping the head of 0 @! 2 @! 0 leaves 2 @! 0. A zero in the
// tail is kept, because it closes the list: 1 @! 0 stays a list and does not turn into the number
// 1.
TEST_F(AppendTest, TidyingDropsOnlyAnIntegerZeroHead) {
    const struct {
        const char *list, *expected;
    } cases[] = {
        {"0 @! (1 $ x)", "1 $ x"},
        {"0 @! 2 @! 0", "2 @! 0"},
        {"1 @! 0", "1 @! 0"},
    };
    for (const auto& c : cases) {
        Handle<node> t = term(c.list);
        EXPECT_EQ(append_can(&in_, &t), 1) << c.list;
        EXPECT_TRUE(same_term(t, c.expected)) << c.list;
    }
    // A FLOAT zero is not dropped, so the head must still be there and still be a FLOAT.
    Handle<node> float_zero_head = term("0.0 @! 2");
    EXPECT_EQ(append_can(&in_, &float_zero_head), 1);
    EXPECT_TRUE(in.is_float(operand(float_zero_head, 0)));
    // A polynomial sum is not a list, which is an error with -1 and a message.
    Handle<node> sum = term("a ++ b");
    EXPECT_EQ(append_can(&in_, &sum), -1);
    EXPECT_EQ(take_err(), "\n Invalid argument int append_can");
}

// Elements are paired by position: (2x, 3x) plus (x, x) is (3x, 4x) and not 9x. When 2x meets -2x
// the head becomes 0 and is dropped, which leaves the closing 0 as the whole result. In 5 minus
// (2a, 0) the signs of the list turn and 5 joins its end, giving (-2a, 5). A monomial is neither a
// list nor a number, so it is refused and the term stays.
TEST_F(AppendTest, SumsAndDifferencesGoElementByElement) {
    check({
        // Like monomials in different places of a list are never merged.
        {append_add, {"(2 $ x) @! (3 $ x) @! 0", "(1 $ x) @! (1 $ x) @! 0"}, 1, "(3 $ x) @! (4 $ x) @! 0"},
        {append_add, {"1 @! 2 @! 0", "3 @! 4 @! 0"}, 1, "4 @! 6 @! 0"},
        {append_add, {"(2 $ x) @! 0", "((0 - 2) $ x) @! 0"}, 1, "0"},
        // A number joins the last element.
        {append_add, {"5", "(1 $ a) @! 0"}, 1, "(1 $ a) @! 5"},
        {append_add, {"(1 $ a) @! 2", "5"}, 1, "(1 $ a) @! 7"},
        {append_add, {"(1 $ a) @! (1 $ b) @! 0", "5"}, 1, "(1 $ a) @! (1 $ b) @! 5"},
        {append_sub, {"(1 $ a) @! 0", "5"}, 1, "(1 $ a) @! (0 - 5)"},
        {append_sub, {"5", "(2 $ a) @! 0"}, 1, "((0 - 2) $ a) @! 5"},
        {append_sub, {"(3 $ a) @! 4 @! 0", "(1 $ a) @! 1 @! 0"}, 1, "(2 $ a) @! 3 @! 0"},
        {append_add, {"(1 $ a) @! 0", "1 $ b"}, -1, "op((1 $ a) @! 0, 1 $ b)", "\n Invalid argument int append_add"},
        {append_sub, {"1 $ b", "(1 $ a) @! 0"}, -1, "op(1 $ b, (1 $ a) @! 0)", "\n Invalid argument int append_sub"},
    });
}

// The same pairs are refused as in the normal mode, with the same -1 and the term unchanged, but
// no message is expected.
TEST_F(AppendTest, AdditionRefusesSilentlyInOrderOnlyMode) {
    in.set_use_only_order(1);
    check({
        {append_add, {"(1 $ a) @! 0", "1 $ b"}, -1, "op((1 $ a) @! 0, 1 $ b)"},
        {append_mult, {"(1 $ a) @! 0", "1 $ b"}, -1, "op((1 $ a) @! 0, 1 $ b)"},
    });
}

// A list times a number multiplies each element, so 3 times (a, 2) is (3a, 6). For two lists the
// products are summed by kind: in (x + 1)(x + 1) the two x products merge to 2x and join x^2 in
// one polynomial head, while the constant 1 goes to the tail. A product that is zero shrinks to
// the plain number 0.
TEST_F(AppendTest, ProductsMultiplyCrosswise) {
    check({
        {append_mult, {"(2 $ x ^^ 1) @! 0", "(3 $ x ^^ 1) @! 0"}, 1, "(6 $ x ^^ 2) @! 0"},
        {append_mult, {"(2 $ x ^^ 1) @! 0", "0 @! 0"}, 1, "0"},
        // (1 + 2)(3 + 4) = 21, and (x + 1)(x + 1) = x^2 + 2x + 1.
        {append_mult, {"1 @! 2", "3 @! 4"}, 1, "21"},
        {append_mult, {"(1 $ x ^^ 1) @! 1", "(1 $ x ^^ 1) @! 1"}, 1, "((1 $ x ^^ 2) ++ (2 $ x ^^ 1)) @! 1"},
        {append_mult, {"3", "(1 $ a) @! 2"}, 1, "(3 $ a) @! 6"},
        {append_mult, {"(1 $ a) @! (1 $ b) @! 0", "2"}, 1, "(2 $ a) @! (2 $ b) @! 0"},
        {append_mult, {"(1 $ a) @! 0", "1 $ b"}, -1, "op((1 $ a) @! 0, 1 $ b)", "\n Invalid argument int append_mult"},
    });
}

// The answer is 1 although nothing is multiplied: the step only moves the list with the two-term
// sum to the front. The second case starts in the reverse order and must end the same.
TEST_F(AppendTest, StepByStepAProductOfSumsIsOnlyPutInOrder) {
    in.set_use_only_order(1);
    check({
        {append_mult, {"((1 $ y) ++ (1 $ x)) @! 0", "(2 $ x) @! 0"}, 1, "op(((1 $ y) ++ (1 $ x)) @! 0, (2 $ x) @! 0)"},
        {append_mult, {"(2 $ x) @! 0", "((1 $ y) ++ (1 $ x)) @! 0"}, 1, "op(((1 $ y) ++ (1 $ x)) @! 0, (2 $ x) @! 0)"},
    });
}

// Each element is divided, so (2a, 4, 0) by 2 is (a, 2, 0), and 3 by 2 stays the exact fraction
// 3//2. Unlike the refusals of the other operations, a divisor that is no number gives 0 without a
// message, which leaves the term open to another family.
TEST_F(AppendTest, QuotientsByNumbersOnly) {
    check({
        {append_div, {"(2 $ a) @! 4 @! 0", "2"}, 1, "(1 $ a) @! 2 @! 0"},
        {append_div, {"3 @! 0", "2"}, 1, "(3 // 2) @! 0"},
        // A list by a list is not this form's quotient: not handled, term unchanged.
        {append_div, {"(1 $ a) @! 1", "(1 $ b) @! 1"}, 0, "op((1 $ a) @! 1, (1 $ b) @! 1)"},
        {append_div, {"(1 $ a) @! 1", "1 $ b"}, 0, "op((1 $ a) @! 1, 1 $ b)"},
    });
    // Evaluated as a whole expression, because a zero divisor ends the evaluation by throwing a
    // code and gives no answer to compare.
    EXPECT_EQ(thrown("((1 $ a) @! 1) / 0"), kDivisionByZeroCode);
}

// The first unequal pair decides, whatever the lengths: (1, 5, 0) is below (2, 0) because 1 is
// below 2, and (2, 1, 0) is below (2, 5, 0) only at the second element. A number is below a list
// whatever its size, so 5 is below (2, 0).
TEST_F(AppendTest, OrderGoesElementByElementAndListsRankAboveNumbers) {
    check({
        {append_ls, {"1 @! 5 @! 0", "2 @! 0"}, 1, "1"},
        {append_ls, {"2 @! 1 @! 0", "2 @! 5 @! 0"}, 1, "1"},
        {append_mr, {"2 @! 1 @! 0", "2 @! 5 @! 0"}, 1, "0"},
        {append_mr, {"3 @! 0", "2 @! 7"}, 1, "1"},
        {append_ls, {"2 @! 0", "5"}, 1, "0"},
        {append_ls, {"5", "2 @! 0"}, 1, "1"},
        {append_mr, {"2 @! 0", "5"}, 1, "1"},
        {append_mr, {"5", "2 @! 0"}, 1, "0"},
        {append_ls, {"1 $ a", "2 @! 0"}, -1, "op(1 $ a, 2 @! 0)", "\n Invalid argument int append_ls"},
        {append_mr, {"1 $ a", "2"}, -1, "op(1 $ a, 2)", "\n Invalid argument int append_mr"},
    });
}

// One list is enough for an answer: against a monomial it is 0. With no list at all the answer is
// -1, which is not zero, so a caller that tests it as a truth value would take it for equal.
TEST_F(AppendTest, EqualityComparesElementByElement) {
    const struct {
        const char *a, *b;
        int equal;
    } cases[] = {
        {"(1 $ a) @! 2 @! 0", "(1 $ a) @! 2 @! 0", 1},
        {"(1 $ a) @! 2 @! 0", "(1 $ a) @! 3 @! 0", 0},
        {"(1 $ a) @! 0", "(1 $ b) @! 0", 0},
        {"(1 $ a) @! 0", "1 $ a", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(append_eq(in, term(c.a), term(c.b)), c.equal) << c.a << " = " << c.b;
    EXPECT_EQ(append_eq(in, term("1 $ a"), term("1 $ a")), -1);
    EXPECT_EQ(take_err(), "\n Invalid argument int append_eq");
}

// On the way in, 1 is returned only when the whole term was a monomial and has been wrapped.
// Monomials deeper inside are wrapped too, but the answer is then 0, so 0 does not mean that the
// term is unchanged. In a list only the last element gets the closing 0.
TEST_F(AppendTest, ConversionWrapsMonomialsAndConversionBackMakesRightNestedSums) {
    const struct {
        const char* external;
        int answer;
        const char* internal;
    } into[] = {
        {"2 $ x", 1, "(2 $ x) @! 0"},
        {"mrkAdd(2 $ x, 3 $ y)", 0, "mrkAdd((2 $ x) @! 0, (3 $ y) @! 0)"},
        {"(2 $ x) @! (3 $ y)", 0, "(2 $ x) @! ((3 $ y) @! 0)"},
        {"x", 0, "x"},
    };
    for (const auto& c : into) {
        // Read without evaluation, so the external marks reach the conversion as they were
        // written.
        Handle<node> t = read(c.external);
        EXPECT_EQ(append_ext2int(&in_, &t), c.answer) << c.external;
        EXPECT_TRUE(same_as_read(t, c.internal)) << c.external;
    }
    const struct {
        const char *internal, *external;
    } back[] = {
        {"a @! b @! 0", "mrkAdd(a, b)"},
        {"a @! 0", "a"},
        {"(a @! b) @! c", "mrkAdd(a, mrkAdd(b, c))"},
        {"(a @! 0) /. (b @! c)", "(a /. mrkAdd(b, c))"},
    };
    // The closing 0 disappears, so (a, 0) becomes a alone. Lists nested to the left are regrouped,
    // and a node of another mark stays while its operands are converted.
    for (const auto& c : back) {
        Handle<node> t = read(c.internal);
        EXPECT_EQ(appendint2ext(&in_, &t, 1), 1);
        EXPECT_TRUE(same_as_read(t, c.external)) << c.internal;
    }
}

}  // namespace
}  // namespace ovr::testing
