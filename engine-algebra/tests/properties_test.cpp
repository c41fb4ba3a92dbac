// Randomized consistency of the exact arithmetic against GMP, with a fixed seed; a failure prints the
// operands that broke the law.
#include <random>
#include <set>

#include "comparisons.h"
#include "fixture.h"
#include "number_terms.h"
#include "rationals.h"

namespace ovr::testing {
namespace {

class Properties : public AlgebraTest {
  protected:
    static constexpr int kRounds = 400;

    // Integers up to 2^45 in magnitude (so that some leave the 32-bit range), rationals with
    // denominators up to 10^6.
    mpz_class random_integer() {
        int64_t bound = int64_t{1} << (random_() % 46);
        return mpz_class(static_cast<long>(std::uniform_int_distribution<int64_t>(-bound, bound)(random_)));
    }
    mpq_class random_rational() {
        mpq_class q(random_integer(), mpz_class(static_cast<long>(random_() % 1000000 + 1)));
        q.canonicalize();
        return q;
    }
    Handle<node> term(const mpq_class& q) { return make_rat_node(in, q); }
    bool equals(const Handle<node>& t, const mpq_class& q) { return in.equal_terms(t, term(q)); }
    mpq_class exact(const Handle<node>& t) {
        mpq_class q;
        EXPECT_TRUE(rational_value(in, t, q)) << typed(t);
        return q;
    }

    // A number of a random kind (exact, FLOAT, or COMPLEX of either with the imaginary part 0.0) for one
    // of a few values chosen so that kinds often meet at the same or nearly the same value: a float next
    // to 1, two big integers that round to the same float, a third that no float holds.
    Handle<node> random_real() {
        const mpz_class big = mpz_class(1) << 300;
        const mpq_class values[] = {0,
                                    1,
                                    -1,
                                    mpq_class(1, 2),
                                    mpq_class(1, 3),
                                    mpq_class(-7, 4),
                                    big,
                                    big + 1,
                                    1 + 1 / mpq_class(mpz_class(1) << 90)};
        const mpq_class& v = values[random_() % std::size(values)];
        Handle<node> exact_term = term(v), float_term = in.make_float(mpf_class(v));
        switch (random_() % 4) {
            case 0:
                return exact_term;
            case 1:
                return float_term;
            case 2:
                return in.make_node(in.mk.COMPLEX, {exact_term, in.make_float(0)});
            default:
                return in.make_node(in.mk.COMPLEX, {float_term, in.make_float(0)});
        }
    }
    // The exact value of every float, which the printed digits would hide.
    std::string describe(const Handle<node>& t) {
        if (in.is_float(t)) {
            mpq_class q;
            mpq_set_f(q.get_mpq_t(), in.float_of(t)->value.get_mpf_t());
            return "FLOAT " + q.get_str();
        }
        if (t->mark() == in.mk.COMPLEX)
            return "COMPLEX(" + describe(t->arg(0)) + ", " + describe(t->arg(1)) + ")";
        return typed(t);
    }
    // The answers of a = b, a < b, a <= b, a > b and a >= b as five digits.
    std::string relations(const Handle<node>& a, const Handle<node>& b) {
        std::string digits;
        for (CanFunction fn : {eq_can, ls_can, le_can, mr_can, me_can}) {
            Handle<node> t = apply_op(in, fn, a, b);
            digits += in.is_small_int(t) ? std::to_string(in.int_of(t)->value) : "?";
        }
        return digits;
    }

    std::mt19937_64 random_{20240613};
};

TEST_F(Properties, ExactArithmeticAgreesWithGmpAndUndoes) {
    for (int i = 0; i < kRounds; ++i) {
        mpq_class a = random_rational(), b = random_rational();
        SCOPED_TRACE("a = " + a.get_str() + ", b = " + b.get_str());
        Handle<node> sum = apply_op(in, add_can, term(a), term(b));
        EXPECT_TRUE(equals(sum, a + b)) << text(sum);
        EXPECT_TRUE(equals(apply_op(in, sub_can, sum, term(b)), a));
        Handle<node> product = apply_op(in, mult_can, term(a), term(b));
        EXPECT_TRUE(equals(product, a * b)) << text(product);
        if (b != 0) {
            EXPECT_TRUE(equals(apply_op(in, div_can, product, term(b)), a));
        }
    }
}

TEST_F(Properties, ComparisonsAgreeWithGmp) {
    for (int i = 0; i < kRounds; ++i) {
        mpq_class a = random_rational(), b = i % 4 == 0 ? a : random_rational();
        SCOPED_TRACE("a = " + a.get_str() + ", b = " + b.get_str());
        int c = cmp(a, b);
        struct {
            CanFunction fn;
            bool expected;
        } relations[] = {
            {eq_can, c == 0}, {ls_can, c < 0}, {le_can, c <= 0}, {mr_can, c > 0}, {me_can, c >= 0}};
        for (const auto& r : relations) {
            Handle<node> t = apply_op(in, r.fn, term(a), term(b));
            EXPECT_TRUE(in.equal_leaf(t, r.expected ? in.one_node : in.zero_node)) << text(t);
        }
    }
}

TEST_F(Properties, EqualityIsTransitiveAndTheOrderAgreesWithIt) {
    for (int i = 0; i < kRounds; ++i) {
        Handle<node> a = random_real(), b = random_real(), c = random_real();
        SCOPED_TRACE("a = " + describe(a) + ", b = " + describe(b) + ", c = " + describe(c));
        int ab = value_eq(in, a, b), bc = value_eq(in, b, c), ac = value_eq(in, a, c);
        EXPECT_EQ(ab, value_eq(in, b, a));
        if (ab == 1 && bc == 1) {
            EXPECT_EQ(ac, 1);
        }
        // Exactly one of a = b, a < b, a > b; <= and >= follow from them.
        std::string r = relations(a, b);
        static const std::set<std::string> consistent = {"10101", "01100", "00011"};
        EXPECT_TRUE(consistent.count(r)) << r;
        EXPECT_EQ(r[0] - '0', ab) << r;
        std::string mirrored = relations(b, a);
        EXPECT_EQ(mirrored[1], r[3]) << r << " mirrored " << mirrored;
        if (r[1] == '1' && relations(b, c)[1] == '1') {
            EXPECT_EQ(relations(a, c)[1], '1');
        }
    }
}

TEST_F(Properties, FractionRemaindersAndCommonDivisorsObeyTheirLaws) {
    for (int i = 0; i < kRounds; ++i) {
        mpq_class a = random_rational(), b = random_rational();
        if (b == 0) continue;
        SCOPED_TRACE("a = " + a.get_str() + ", b = " + b.get_str());
        // a = k·|b| + r with a whole k and 0 <= r < |b|.
        mpq_class r = exact(apply_op(in, mod_can, term(a), term(b)));
        EXPECT_TRUE(r >= 0 && r < abs(b)) << r;
        EXPECT_EQ(mpq_class((a - r) / b).get_den(), 1) << r;
        // a and b are whole multiples of g, and a/g and b/g share no factor.
        mpq_class g = exact(apply_op(in, nod_can, term(a), term(b)));
        ASSERT_GT(g, 0);
        mpq_class x = a / g, y = b / g;
        EXPECT_TRUE(x.get_den() == 1 && y.get_den() == 1) << g;
        mpz_class common;
        mpz_gcd(common.get_mpz_t(), x.get_num_mpz_t(), y.get_num_mpz_t());
        EXPECT_EQ(common, 1) << g;
    }
}

TEST_F(Properties, IntegerRemainderLiesInRangeAndDividesTheDifference) {
    for (int i = 0; i < kRounds; ++i) {
        mpz_class a = random_integer(), b = random_integer();
        if (b == 0) continue;
        SCOPED_TRACE("a = " + a.get_str() + ", b = " + b.get_str());
        Handle<node> r = apply_op(in, mod_can, in.mpz_to_node(a), in.mpz_to_node(b));
        ASSERT_TRUE(in.is_int(r)) << text(r);
        mpz_class v = TermStore::int_to_mpz(r);
        EXPECT_TRUE(v >= 0 && v < abs(b)) << v;
        EXPECT_TRUE(mpz_divisible_p(mpz_class(a - v).get_mpz_t(), b.get_mpz_t())) << v;
    }
}

TEST_F(Properties, PowersAgreeWithRepeatedProducts) {
    for (int i = 0; i < kRounds / 4; ++i) {
        mpq_class a = random_rational();
        int e = static_cast<int>(random_() % 11) - 5;
        if (a == 0 && e < 0) continue;
        SCOPED_TRACE("a = " + a.get_str() + ", e = " + std::to_string(e));
        mpq_class expected = 1;
        for (int k = 0; k < std::abs(e); ++k) expected *= a;
        if (e < 0) expected = 1 / expected;
        Handle<node> p = apply_op(in, pow_can, term(a), in.make_int(e));
        EXPECT_TRUE(equals(p, expected)) << text(p);
    }
}

TEST_F(Properties, WholeFloatResultsBecomeIntegers) {
    for (int i = 0; i < kRounds; ++i) {
        long k = static_cast<long>(random_() % 4000000000) - 2000000000;
        SCOPED_TRACE("k = " + std::to_string(k));
        Handle<node> sum =
            apply_op(in, add_can, in.make_float(mpf_class(k) + 0.25), in.make_float(mpf_class(0.75)));
        EXPECT_TRUE(in.equal_leaf(sum, in.mpz_to_node(mpz_class(k + 1)))) << typed(sum);
    }
}

}  // namespace
}  // namespace ovr::testing
