// The number modes a rule module switches, and the test for trivial steps left in a term.
#include "dispatch_fixture.h"

namespace ovr::testing {
namespace {

using NumberOptions = DispatchTest;

TEST_F(NumberOptions, OneSwitchesFloatsAndOrderOnlyStepsOn) {
    struct Case {
        const char* argument;
        int on;
    } cases[] = {{"1", 1}, {"1.0", 1}, {"2//2", 1}, {"0", 0}, {"2", 0}, {"x", 0}};
    for (const Case& c : cases) {
        Handle<node> args[] = {eval(c.argument)};
        EXPECT_EQ(use_float(&in_, args, 1), 1);
        Handle<node> answer = read("q(0)");
        EXPECT_EQ(get_usefloat_can(&in_, &answer), 1);
        EXPECT_EQ(typed(answer), c.on ? "1 INTEGER" : "0 INTEGER") << c.argument;
        EXPECT_EQ(in.userat(), !c.on) << c.argument;
        EXPECT_EQ(set_use_order(&in_, args, 1), 1);
        EXPECT_EQ(in.use_only_order(), c.on == 1) << c.argument;
    }
}

TEST_F(NumberOptions, TrivialStepsAreFoundThroughTheFirstTwoArguments) {
    declare_operation_marks();
    struct Case {
        const char* term;
        int found;
    } cases[] = {
        {"mrkMult(mrkAdd(x, 0), y)", 1},  // below argument 0 of the product
        {"mrkSub(0, x)", 1},
        {"mrkMult(1, x)", 1},
        {"mrkDiv(0, 0)", 0},  // no value, so no step
        {"mrkDiv(0, 5)", 1},
        {"mrkDiv(x, 1)", 1},
        {"mrkDiv(1, x)", 0},
        {"mrkPow(x, 1)", 1},
        {"mrkPow(x, 0)", 0},
        {"mrkAdd(x, mrkMult(y, 2))", 0},
        {"q(mrkAdd(x, 0))", 0},        // no descent below a node of one argument
        {"g(a, b, mrkAdd(x, 0))", 0},  // nor into a third argument
        {"plus(x, 0)", 0},             // only the module's "mrk" marks count
        {"x", 0},
    };
    for (const Case& c : cases) {
        Handle<node> t = in.make_node(in.find_mark("q"), {read(c.term)});
        EXPECT_EQ(check_order_state(&in_, &t), 1);
        EXPECT_EQ(typed(t), c.found ? "1 INTEGER" : "0 INTEGER") << c.term;
    }
}

}  // namespace
}  // namespace ovr::testing
