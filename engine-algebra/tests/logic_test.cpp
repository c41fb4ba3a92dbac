/*
 * Checks truth operations on numbers, sets and decision trees, comparing printed results or
 * calling one bulalg function directly to see its answer and message. A tree AA(v,a,b) gives a
 * where v holds and b where it does not, so a bare p enters as AA(p,1,0).
 */
#include "set_fixture.h"

namespace ovr::testing {
namespace {

using Logic = SetTest;

TEST_F(Logic, TruthValues) {
    expect_shown({
        {"lor(0,x)", "x"},       {"lor(5,x)", "1"},       {"lor(x,0)", "x"},      {"land(0,x)", "0"},
        {"land(3,x)", "x"},      {"land(x,2)", "x"},      {"lnot(0)", "1"},       {"lnot(7)", "0"},
        {"iff(2,5)", "1"},       {"iff(0,3)", "0"},       {"iff(0,0)", "1"},      {"iff(a,1)", "iff(a,1)"},
        {"lnot(Interval(1,1,0,1))", "lnot(Interval(1,1,0,1))"},
        // Other operands are sets.
        {"lor(Interval(1,1,0,2),Interval(1,1,1,3))", "Interval(1,1,0,3)"},
        {"land(Interval(1,1,0,2),Interval(1,1,1,3))", "Interval(1,1,1,2)"},
    });
    // Terms left as they stand, such as iff(a,1) and lnot of an interval, must not write a message
    // either.
    EXPECT_EQ(take_err(), "");
}

TEST_F(Logic, DecisionTreesAndTheirExternalForm) {
    Handle<node> args[] = {read("lor(p,q)")};
    bulalg_ext2int(&in_, args, 1);
    EXPECT_EQ(text(args[0]), "lor(AA(p,1,0),AA(q,1,0))");
    EXPECT_EQ(bulalg_or(&in_, &args[0]), 1);
    // q is tested first although p is the first operand; with q = 0 and p = 1 the else branch
    // AA(p,1,0) still gives 1.
    EXPECT_EQ(text(args[0]), "AA(q,1,AA(p,1,0))");
    bulalg_int2ext(&in_, args, 1);
    EXPECT_EQ(text(args[0]), "OR(q,mrkAnd(mrkNot(q),p))");

    expect_shown({
        {"AA(p,1,1)", "1"},
        {"land(AA(p,1,0),AA(q,1,0))", "AA(q,AA(p,1,0),0)"},
        {"land(AA(p,1,0),AA(p,0,1))", "0"},
        {"lor(AA(p,1,0),AA(p,0,1))", "1"},
        {"lnot(AA(p,1,0))", "AA(p,0,1)"},
        {"lnot(AA(q,AA(p,1,0),0))", "AA(q,AA(p,0,1),1)"},
    });

    Handle<node> negation[] = {read("AA(p,0,1)")};
    bulalg_int2ext(&in_, negation, 1);
    EXPECT_EQ(text(negation[0]), "mrkNot(p)");
}

TEST_F(Logic, InvalidOperandsAreReported) {
    // Beside a tree the number 2 is refused with answer 0, whereas lor(5,x) above takes 5 as true.
    EXPECT_EQ(apply(bulalg_or, "lor(AA(p,1,0),2)").first, 0);
    EXPECT_EQ(take_err(), "Invalid arguments in bulalg_or(0,1 or any)");
    EXPECT_EQ(apply(bulalg_and, "land(AA(p,1,0),Interval(1,1,0,1))").first, 0);
    EXPECT_EQ(take_err(), "Invalid arguments in bulalg_and");
    EXPECT_EQ(apply(bulalg_not, "lnot(3)").first, 0);
    EXPECT_EQ(take_err(), "Invalid arguments in bulalg_not");
}

}  // namespace
}  // namespace ovr::testing
