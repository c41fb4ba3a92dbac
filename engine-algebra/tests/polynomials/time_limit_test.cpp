#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "polynomial_forms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

class TimeLimitTest : public PolynomialTest {
  protected:
    // A one-second limit, waited out.
    void let_the_limit_pass() {
        in.value_of(in.names.MAXDELAY) = in.make_int(1);
        in.arm_watchdog();
        while (!in.timed_out()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Each function applied to its term, read before the limit passes (the reader stops at the limit).
    template <class Case, std::size_t n>
    void expect_time_out(const Case (&cases)[n]) {
        std::vector<Handle<node>> terms;
        for (const Case& c : cases) terms.push_back(read(c.term));
        let_the_limit_pass();
        for (std::size_t i = 0; i < n; ++i) {
            try {
                cases[i].f(&in_, &terms[i]);
                ADD_FAILURE() << "answered although the time limit had passed: " << cases[i].term;
            } catch (long code) {
                EXPECT_EQ(code, kTimeOutCode) << cases[i].term;
            }
        }
    }
    ~TimeLimitTest() override { in.stop_watchdog(); }
};

// A request whose time limit has passed gets no answer from the polynomial work, not even a partial one:
// it ends with TIME_OUT.
TEST_F(TimeLimitTest, PolynomialWorkPastTheLimitEndsWithTimeOut) {
    struct Case {
        CanFunction f;
        const char* term;
    } cases[] = {
        {gl_gcd, "nod(1 $ x ^^ 2 @! -1, 1 $ x ^^ 2 ++ -2 $ x ^^ 1 @! 1)"},
        {gl_gcd, "nod(1 $ x ^^ 1 @! 1, 1 $ x ^^ 1 @! 1)"},
        {gl_div, "divide(1 $ x ^^ 2 @! -1, 1 $ x ^^ 1 @! -1)"},
        {gl_node, "mod(1 $ x ^^ 2 @! 1, 1 $ x ^^ 1 @! 1)"},
        {glalgebra_div, "divide(1 $ x ^^ 2 @! -1, 2 $ x ^^ 1 @! -2)"},
        {glalgebra_add, "plus(1 /. (1 $ x ^^ 1 @! 1), 1 /. (1 $ x ^^ 1 @! -1))"},
    };
    expect_time_out(cases);
}

// Long number work polls the limit too: a product of large integers, the square split and the least
// divisor of a product of two large primes (trial division), a decimal expansion.
TEST_F(TimeLimitTest, NumberWorkPastTheLimitEndsWithTimeOut) {
    // 1000000007 · 998244353 has no factor below 998244353.
    const std::string two_primes = "998244359987710471";
    struct Case {
        CanFunction f;
        std::string term;
    } cases[] = {
        {mult_can, "12345678901234567890123456789012345678901 * 98765432109876543210987654321098765432109"},
        {get_whole_part_can, "f(" + two_primes + ")"},
        {get_least_multy, "f(" + two_primes + ")"},
        {rat2period_can, "f(1//7)"},
    };
    expect_time_out(cases);
}

}  // namespace
}  // namespace ovr::testing
