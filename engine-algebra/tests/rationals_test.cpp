#include <gmpxx.h>

#include <iterator>
#include <vector>

#include "fixture.h"
#include "number_terms.h"

namespace ovr::testing {
namespace {

using Rationals = AlgebraTest;

TEST_F(Rationals, RatCanGivesTheNormalForm) {
    struct Case {
        const char* term;
        const char* result;
    } cases[] = {
        {"RAT(4,6)", "2//3 RAT"},
        {"RAT(6,3)", "2 INTEGER"},
        {"RAT(0,5)", "0 INTEGER"},
        {"RAT((-4),(-6))", "2//3 RAT"},  // the sign goes to the numerator
        {"RAT(3,(-6))", "(-1)//2 RAT"},
        {"RAT(5,(-1))", "(-5) INTEGER"},
        {"RAT(1//2,3)", "1//6 RAT"},
        {"RAT(1//2,3//(-4))", "(-2)//3 RAT"},
        {"RAT((-2147483648),(-1))", "2147483648 INTEGER"},
        {"RAT(2147483647,(-2147483648))", "(-2147483647)//2147483648 RAT"},
        {"RAT(6,4//3)", "9//2 RAT"},
        {"RAT(x,2)", "x//2 RAT"},
        // A float part leaves no exact fraction: the float quotient, never a fraction of floats.
        {"RAT(1.5,2)", "0.75 FLOAT"},
        {"RAT(1,0.5)", "2 FLOAT"},
        {"RAT(1.5,1)", "1.5 FLOAT"},
        {"RAT(0.5,2)", "0.25 FLOAT"},
        {"RAT((-1),0.25)", "(-4) FLOAT"},
    };
    for (const Case& c : cases) {
        Handle<node> t = read(c.term);
        EXPECT_EQ(rat_can(&in_, &t), 1) << c.term;
        EXPECT_EQ(typed(t), c.result) << c.term;
    }
    Handle<node> other = read("1+2");
    EXPECT_EQ(rat_can(&in_, &other), 0);
    EXPECT_EQ(text(other), "1+2");
    // A float zero divides by zero as the INTEGER 0 does, in every mode.
    for (int userat : {1, 0}) {
        in.set_userat(userat);
        for (const char* term : {"RAT(1,0.0)", "RAT(1.5,0.0)", "RAT(0.0,0.0)"}) {
            Handle<node> t = read(term);
            EXPECT_THROW(rat_can(&in_, &t), long) << term << " USERAT " << userat;
        }
    }
    in.set_userat(1);
}

TEST_F(Rationals, SettingsDecideTheForm) {
    in.set_userat(0);
    EXPECT_EQ(value("RAT(1,4)"), "0.25 FLOAT");
    EXPECT_EQ(value("RAT(1.5,3)"), "0.5 FLOAT");
    in.set_userat(1);
    in.set_use_only_order(1);
    EXPECT_EQ(value("RAT(4,6)"), "4//6 RAT");
    EXPECT_EQ(value("RAT(4,1)"), "4 INTEGER");
    EXPECT_EQ(thrown("RAT(5,0)"), kDivisionByZeroCode);
    EXPECT_EQ(thrown("RAT(5,0.0)"), kDivisionByZeroCode);
    EXPECT_EQ(value("RAT(1,0.5)"), "2 FLOAT");
}

TEST_F(Rationals, TestsAndAccessors) {
    EXPECT_EQ(value("israt(2//3)"), "1 INTEGER");
    EXPECT_EQ(value("israt(2)"), "0 INTEGER");
    EXPECT_EQ(value("numer((-2)//3)"), "(-2) INTEGER");
    EXPECT_EQ(value("denum(4//6)"), "3 INTEGER");
    EXPECT_EQ(take_err(), "");
    EXPECT_EQ(apply(numer_can, "numer(5)"), std::make_pair(0, std::string("numer(5) numer")));
    EXPECT_EQ(take_err(), "\nError argument in numer_can");
    EXPECT_EQ(apply(denum_can, "denum(x)"), std::make_pair(0, std::string("denum(x) denum")));
    EXPECT_EQ(take_err(), "\nError argument in denum_can");
}

TEST_F(Rationals, UnreducedFractionsAreReducedBeforeTheArithmetic) {
    // Fractions stay unreduced in order-only mode or when a term is built without evaluation; GMP's
    // arithmetic would give wrong or unreduced results from them.
    struct Case {
        CanFunction fn;
        const char* term;
        const char* result;
    } cases[] = {
        {add_can, "RAT(2,4)+RAT(1,(-2))", "0 INTEGER"},
        {add_can, "RAT(2,4)+RAT(2,4)", "1 INTEGER"},
        {mult_can, "RAT(4,6)*RAT(3,(-2))", "(-1) INTEGER"},
        {sub_can, "RAT((-3),(-9))-1", "(-2)//3 RAT"},
        {div_can, "RAT(20000000000,40000000000)/RAT(30000000000,20000000000)", "1//3 RAT"},
        {add_can, "RAT(20000000000,(-40000000000))+1", "1//2 RAT"},
        // Parts at the 32-bit limits: a sum of 2^62 + 2^62 leaves the machine word, a product leaves 32 bits.
        {add_can, "RAT((-2147483648),(-2147483648))+RAT((-2147483648),(-2147483648))", "2 INTEGER"},
        {sub_can, "RAT((-2147483648),3)-RAT(2147483647,(-2147483648))",
         "(-4611686011984936963)//6442450944 RAT"},
        {mult_can, "RAT(2147483647,2)*RAT(2147483647,3)", "4611686014132420609//6 RAT"},
        {div_can, "RAT((-2147483648),1)/RAT((-1),2147483647)", "4611686016279904256 INTEGER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c.fn, c.term), std::make_pair(1, std::string(c.result))) << c.term;
}

TEST_F(Rationals, FractionsWithAZeroDenominatorOrDivisorThrow) {
    const std::pair<CanFunction, const char*> cases[] = {
        {add_can, "RAT(1,0)+RAT(1,2)"},
        {mult_can, "RAT(1,2)*RAT(3,0)"},
        {div_can, "RAT(1,2)/RAT(0,5)"},
        {div_can, "RAT(1,2)/RAT(0,(-5))"},
    };
    for (const auto& [fn, term] : cases) {
        Handle<node> t = read(term);
        long code = 0;
        try {
            fn(&in_, &t);
        } catch (long thrown_code) {
            code = thrown_code;
        }
        EXPECT_EQ(code, kDivisionByZeroCode) << term;
        EXPECT_EQ(text(t), text(read(term))) << term;  // nothing is rewritten before the throw
    }
}

// Fractions checked against GMP's own arithmetic. Parts are drawn near the 32-bit limits, where the
// machine-word path must hand over to GMP, from school sizes, and from 200 bits; operands may be left
// unreduced or carry the sign on the denominator, and results are fed back as operands, so that big
// fractions made by the arithmetic are read back as well.
TEST_F(Rationals, ArithmeticAgreesWithGmp) {
    gmp_randclass random(gmp_randinit_default);
    random.seed(20261217);
    const long edges[] = {1, -1, 2, 3, 6, 46341, 65536, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1};
    auto pick = [&random](unsigned long n) { return mpz_class(random.get_z_range(n)).get_ui(); };
    auto part = [&]() -> mpz_class {
        mpz_class v;
        switch (pick(4)) {
            case 0:
                return edges[pick(std::size(edges))];
            case 1:
                v = random.get_z_bits(12) + 1;
                break;
            case 2:
                v = random.get_z_bits(32) + 1;
                break;
            default:
                v = random.get_z_bits(200) + 1;
        }
        return pick(2) ? v : mpz_class(-v);
    };
    struct Operand {
        Handle<node> term;
        mpq_class value;
    };
    // The operations pass an INTEGER 0 or 1 operand through untouched, so none is drawn.
    auto passed_through = [](const mpq_class& q) { return q == 0 || q == 1; };
    auto operand = [&]() -> Operand {
        for (;;) {
            mpz_class n = part(), d = part();
            if (pick(4) == 0 && n != 1) return {in.mpz_to_node(n), mpq_class(n)};
            if (pick(3) == 0) n *= d;  // unreduced on purpose
            mpq_class q(n, d);
            q.canonicalize();
            if (pick(2)) return {in.make_node(in.mk.RAT, {in.mpz_to_node(n), in.mpz_to_node(d)}), q};
            if (!passed_through(q)) return {make_rat_node(in, q), q};
        }
    };
    const std::pair<CanFunction, char> operations[] = {
        {add_can, '+'}, {sub_can, '-'}, {mult_can, '*'}, {div_can, '/'}};

    std::vector<Operand> pool;
    for (int i = 0; i < 16; ++i) pool.push_back(operand());
    for (int round = 0; round < 3000; ++round) {
        Operand a = pick(2) ? pool[pick(pool.size())] : operand();
        Operand b = pick(2) ? pool[pick(pool.size())] : operand();
        std::size_t k = pick(std::size(operations));
        auto [fn, sign] = operations[k];
        auto inputs = [&] { return text(a.term) + " " + sign + " " + text(b.term); };
        Handle<node> a_before = in.copy_term(a.term), b_before = in.copy_term(b.term);

        bool by_zero = sign == '/' && b.value == 0;
        mpq_class expected;
        if (!by_zero) number_op(expected, a.value, b.value, static_cast<OpCode>(kAdd + k));
        Handle<node> t = in.make_node(in.mk.APPLMRK, {a.term, b.term});
        try {
            ASSERT_EQ(fn(&in_, &t), 1) << inputs();
            ASSERT_FALSE(by_zero) << inputs();
        } catch (long code) {
            ASSERT_TRUE(by_zero) << inputs();
            ASSERT_EQ(code, kDivisionByZeroCode) << inputs();
            continue;
        }
        ASSERT_TRUE(in.equal_terms(t, make_rat_node(in, expected))) << inputs() << " gave " << text(t);
        ASSERT_TRUE(in.equal_terms(a.term, a_before) && in.equal_terms(b.term, b_before)) << inputs();
        // Results stay operands while their parts are moderate: repeated products would grow without end.
        bool moderate =
            mpz_sizeinbase(expected.get_num_mpz_t(), 2) + mpz_sizeinbase(expected.get_den_mpz_t(), 2) < 1200;
        if (moderate && !passed_through(expected)) pool[pick(pool.size())] = {t, expected};
    }
}

TEST_F(Rationals, FractionsWithOtherOperandsAreHandedOn) {
    // A fraction of symbols is no number: the arithmetic leaves it to the algebraic forms.
    EXPECT_EQ(apply(add_can, "RAT(x,2)+1"), std::make_pair(0, std::string("x//2+1 plus")));
    EXPECT_EQ(apply(mult_can, "1//2*x"), std::make_pair(0, std::string("1//2*x times")));
    // A radical takes the fraction into its rational part.
    EXPECT_EQ(apply(add_can, "1//2+RAD(0,1,2)"), std::make_pair(1, std::string("1//2+_sqrt(2) RAD")));
}

}  // namespace
}  // namespace ovr::testing
