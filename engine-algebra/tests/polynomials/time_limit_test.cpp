#include <chrono>
#include <thread>

#include "polynomial_forms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using TimeLimitTest = PolynomialTest;

// A request whose time limit has passed gets no answer from the polynomial work, not even a partial one:
// it ends with TIME_OUT.
TEST_F(TimeLimitTest, PolynomialWorkPastTheLimitEndsWithTimeOut) {
    in.value_of(in.names.MAXDELAY) = in.make_int(1);
    in.arm_watchdog();
    while (!in.timed_out()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    for (const Case& c : cases) {
        try {
            run(c.f, c.term);
            ADD_FAILURE() << "answered although the time limit had passed: " << c.term;
        } catch (long code) {
            EXPECT_EQ(code, kTimeOutCode) << c.term;
        }
    }
    in.stop_watchdog();
}

}  // namespace
}  // namespace ovr::testing
