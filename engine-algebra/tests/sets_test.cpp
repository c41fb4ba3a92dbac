/*
 * Checks set operations, comparisons and membership against fixed answers, mostly by evaluating a
 * term and comparing its printed form. Because the comparison is textual, the order of elements,
 * the end flags and the parentheses around negative numbers all count. The last test instead calls
 * the exports directly, to see their return value and the exact report. Reports gather until
 * take_err() reads them, so each expected failure is followed by its own read.
 */
#include "set_fixture.h"

namespace ovr::testing {
namespace {

using Sets = SetTest;

// Interval takes its closed flags first, left then right, and then the two ends. Adding 0 and 5 to
// Interval(0,0,0,3) closes the left end and leaves 5 apart, giving OR(Interval(1,0,0,3),Sets(5)).
// Taking 0 and 2 out of Interval(1,1,0,5) opens the left end and splits the rest at 2.
TEST_F(Sets, KnownAnswers) {
    expect_shown({
        // Normal form: ascending, each value once, the first met stays.
        {"Sets(3,1,2,1)", "Sets(1,2,3)"},
        {"Sets(2,2.0)", "Sets(2)"},
        {"Sets(5)", "Sets(5)"},
        {"Sets(EmptySet)", "Sets(EmptySet)"},
        {"Sets(b,a)", "Sets(a,b)"},
        // Finite sets with each other.
        {"cup(Sets(1,3),Sets(2,3))", "Sets(1,2,3)"},
        {"cup(Sets(1),Sets(1.0))", "Sets(1)"},
        {"cup(Sets(EmptySet),Sets(5))", "Sets(5)"},
        {"cup(Sets(InfSet),Sets(5))", "Sets(InfSet)"},
        {"cap(Sets(EmptySet),Sets(5))", "Sets(EmptySet)"},
        {"cap(Sets(InfSet),Sets(5))", "Sets(5)"},
        {"cap(Sets(1,2),Sets(2,3))", "Sets(2)"},
        {"cap(Sets(1),Sets(2))", "Sets(EmptySet)"},
        // Finite sets against intervals.
        {"cup(Interval(0,0,0,3),Sets(0,5))", "OR(Interval(1,0,0,3),Sets(5))"},
        {"cup(Interval(0,0,0,3),Sets(-1,1))", "OR(Sets((-1)),Interval(0,0,0,3))"},
        {"cup(Sets(-2,-1,4,6),Interval(0,0,0,3))", "OR(Sets((-2),(-1)),OR(Interval(0,0,0,3),Sets(4,6)))"},
        {"cup(Sets(3),Interval(0,0,0,3))", "Interval(0,1,0,3)"},
        {"cap(Sets(0,1,3,5),Interval(0,1,0,3))", "Sets(1,3)"},
        {"cap(Sets(0,1,3,5),Interval(1,0,0,PlusInfSet))", "Sets(0,1,3,5)"},
        {"cup(Sets(EmptySet),Interval(1,1,0,1))", "Interval(1,1,0,1)"},
        {"cap(Sets(InfSet),Interval(1,1,0,1))", "Interval(1,1,0,1)"},
        {"cup(Sets(InfSet),Interval(1,1,0,1))", "Sets(InfSet)"},
        {"cup(Sets(1),5)", "cup(Sets(1),5)"},
        // Differences with finite sets, element by element.
        {"setminus(Sets(1,2,3),Sets(2))", "Sets(1,3)"},
        {"setminus(Sets(a,1),Sets(a))", "Sets(1)"},
        {"setminus(Sets(1,2),Sets(1,2))", "Sets(EmptySet)"},
        {"setminus(Sets(0,2,7,9),Interval(0,1,0,5))", "Sets(0,7,9)"},
        {"setminus(Interval(1,1,0,5),Sets(0,2))", "OR(Interval(0,0,0,2),Interval(0,1,2,5))"},
        {"setminus(Sets(InfSet),Sets(3))", "OR(Interval(0,0,MinusInfSet,3),Interval(0,0,3,PlusInfSet))"},
        {"Sets(1,2,3)-Sets(2)", "Sets(1,3)"},
        // Membership and inclusion.
        {"member(2,Sets(1,2))", "1"},
        {"member(2.0,Interval(0,0,0,2))", "0"},
        {"member(a,Sets(a,1))", "1"},
        {"Sets(1) < Sets(1,2)", "1"},
        {"Sets(1,2) > Sets(2)", "1"},
        {"Sets(1,3) < Interval(1,0,1,3)", "0"},
        {"Interval(1,1,1,3) > Sets(1,3)", "1"},
    });
    // Covers the whole table, including cup(Sets(1),5), which must come back unchanged and without
    // a report.
    EXPECT_EQ(take_err(), "");
}

TEST_F(Sets, EqualSetsCompareEqualWhateverTheirShape) {
    // Different shapes of one set must give 1: [0,1) with [1,2] covers the same points as [0,2],
    // and so does 0 joined to (0,2]. A single differing end flag is enough for 0.
    expect_shown({
        {"Sets(1) = Sets(1.0)", "1"},
        {"Sets(1,2) = Sets(1.0,2)", "1"},
        {"Sets(1,2) = Sets(1,3)", "0"},
        // Unequal numbers of pieces, either way round: the shorter one is never read past its end.
        {"Sets(1) = Sets(1,2)", "0"},
        {"Sets(1,2) = Sets(1)", "0"},
        {"Interval(1,1,0,2) = OR(Interval(1,1,0,2),Interval(1,1,3,4))", "0"},
        {"OR(Interval(1,1,0,2),Interval(1,1,3,4)) = Interval(1,1,0,2)", "0"},
        {"OR(Interval(1,1,0,1),OR(Interval(1,1,2,3),Interval(1,1,5,6))) = "
         "OR(OR(Interval(1,1,0,1),Interval(1,1,2,3)),Interval(1,1,5,6))",
         "1"},
        {"OR(Interval(1,0,0,1),Interval(1,1,1,2)) = Interval(1,1,0,2)", "1"},
        {"OR(Sets(0),Interval(0,1,0,2)) = Interval(1,1,0,2)", "1"},
        {"Interval(1,1,0,2) = Interval(1,0,0,2)", "0"},
        {"Sets(a,1) = Sets(1,a)", "1"},
    });
}

TEST_F(Sets, InvalidOperandsAreReported) {
    // The lone atom a is neither EmptySet nor InfSet, the two that the message names.
    EXPECT_EQ(apply(sets_unification, "cup(Sets(a),Sets(1))").first, 0);
    EXPECT_EQ(take_err(), "\n sets_unification with invalid arguments(set,EmptySet|InfSet)");
    EXPECT_EQ(apply(sets_intersection, "cap(Sets(a),Interval(1,1,0,1))").first, 0);
    EXPECT_EQ(take_err(), "\n sets_intersection with invalid arguments(set,interval)");
    // A bare number is no set, so 3 is refused here, while Sets(3) would be a valid operand.
    EXPECT_EQ(apply(sets_sub, "setminus(Sets(1),3)").first, 0);
    EXPECT_EQ(take_err(), "\n sets_sub with invalid arguments");
}

}  // namespace
}  // namespace ovr::testing
