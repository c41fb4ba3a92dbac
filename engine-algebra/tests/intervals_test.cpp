#include "intervals.h"
#include "line_sets.h"

#include "set_fixture.h"

namespace ovr::testing {
namespace {

using Intervals = SetTest;

TEST_F(Intervals, NormalFormAndInconsistentIntervals) {
    expect_shown({
        {"Interval(1,1,5,5)", "5"},
        {"Interval(1,0,0,5)", "Interval(1,0,0,5)"},
        {"Interval(0,0,MinusInfSet,PlusInfSet)", "Interval(0,0,MinusInfSet,PlusInfSet)"},
        {"Interval(0,0,2,Sets(InfSet))", "Interval(0,0,2,Sets(InfSet))"},
        // An open interval of one point holds nothing.
        {"Interval(0,0,5,5)", "Sets(EmptySet)"},
    });
    struct Thrown {
        const char* term;
        long code;
    } thrown_cases[] = {
        {"Interval(1,0,5,5)", kNoResultCode},
        {"Interval(0,0,7,3)", kIntervalErrorCode},
        {"Interval(1,0,MinusInfSet,3)", kIntervalErrorCode},
        {"Interval(0,1,3,PlusInfSet)", kIntervalErrorCode},
        {"Interval(0,0,PlusInfSet,MinusInfSet)", kIntervalErrorCode},
        {"Interval(0,1,2,Sets(InfSet))", kIntervalErrorCode},
        {"Interval(0,0,Sets(2),5)", kIntervalErrorCode},
    };
    for (const Thrown& c : thrown_cases) EXPECT_EQ(thrown(c.term), c.code) << c.term;
    EXPECT_EQ(apply(interval_can, "Sets(1)"), std::make_pair(0, std::string("Sets(1) Sets")));
}

TEST_F(Intervals, UnionAndIntersection) {
    expect_shown({
        {"cup(Interval(1,1,0,2),Interval(1,1,1,3))", "Interval(1,1,0,3)"},
        {"cup(Interval(1,0,0,2),Interval(0,1,2,3))", "OR(Interval(1,0,0,2),Interval(0,1,2,3))"},
        {"cup(Interval(1,1,0,2),Interval(0,1,2,3))", "Interval(1,1,0,3)"},
        {"cup(Interval(0,0,1,4),Interval(1,1,1,2))", "Interval(1,0,1,4)"},
        {"cup(Interval(0,0,3,4),Interval(0,0,0,1))", "OR(Interval(0,0,0,1),Interval(0,0,3,4))"},
        {"cup(Interval(0,1,0,2),Interval(1,0,0,2))", "Interval(1,1,0,2)"},
        {"cap(Interval(0,1,0,2),Interval(1,0,0,2))", "Interval(0,0,0,2)"},
        {"cap(Interval(1,0,0,2),Interval(1,1,2,5))", "Sets(EmptySet)"},
        {"cap(Interval(0,0,0,5),Interval(1,1,1,2))", "Interval(1,1,1,2)"},
        {"cap(Interval(1,0,0,PlusInfSet),Interval(1,1,0,5))", "Interval(1,1,0,5)"},
        {"cap(Interval(1,1,0,5),Interval(1,0,0,PlusInfSet))", "Interval(1,1,0,5)"},
        // A point in common is a set of that point, whichever end meets the other.
        {"cap(Interval(1,1,0,2),Interval(1,1,2,5))", "Sets(2)"},
        {"cap(Interval(1,1,2,5),Interval(1,1,0,2))", "Sets(2)"},
        // A merge that reaches the next member of a union merges that one too.
        {"cup(Interval(1,1,0,3),OR(Interval(1,1,1,2),Interval(1,1,3,5)))", "Interval(1,1,0,5)"},
        {"cup(OR(Interval(1,1,0,1),Interval(1,1,2,3)),OR(Interval(0,0,1,2),Interval(1,1,6,7)))",
         "OR(Interval(1,1,0,3),Interval(1,1,6,7))"},
        {"cap(OR(Interval(1,1,0,2),Interval(1,1,4,6)),Interval(1,1,1,5))",
         "OR(Interval(1,1,1,2),Interval(1,1,4,5))"},
    });
    // Symbolic bounds cannot be placed: the term is left to the rule module.
    EXPECT_EQ(apply(interval_unification, "cup(Interval(1,1,a,b),Interval(1,1,0,1))").first, 0);
    EXPECT_EQ(apply(interval_unification, "cup(Interval(1,1,0,1),5)").first, 0);
}

TEST_F(Intervals, Difference) {
    expect_shown({
        {"setminus(Interval(1,1,0,5),Interval(1,1,2,3))", "OR(Interval(1,0,0,2),Interval(0,1,3,5))"},
        {"setminus(Interval(1,1,0,5),Interval(0,0,2,3))", "OR(Interval(1,1,0,2),Interval(1,1,3,5))"},
        {"setminus(Interval(1,1,0,5),Interval(0,1,3,7))", "Interval(1,1,0,3)"},
        {"setminus(Interval(1,1,0,5),Interval(1,1,3,7))", "Interval(1,0,0,3)"},
        {"setminus(Interval(1,1,0,2),Interval(0,0,0,2))", "Sets(0,2)"},
        {"setminus(Interval(1,0,0,2),Interval(0,0,0,2))", "Sets(0)"},
        {"setminus(Interval(0,0,0,2),Interval(1,1,0,2))", "Sets(EmptySet)"},
        {"setminus(Interval(1,1,0,5),Interval(0,1,0,3))", "OR(Sets(0),Interval(0,1,3,5))"},
        // The parts stay in ascending order: the point 5 lies above [0, 2).
        {"setminus(Interval(1,1,0,5),Interval(1,0,2,5))", "OR(Interval(1,0,0,2),Sets(5))"},
        {"setminus(Interval(1,1,0,2),Interval(1,1,2,3))", "Interval(1,0,0,2)"},
        {"setminus(Interval(1,1,0,2),Interval(0,1,2,3))", "Interval(1,1,0,2)"},
        {"setminus(Interval(0,0,1,2),Interval(0,0,5,6))", "Interval(0,0,1,2)"},
        {"setminus(OR(Interval(1,1,0,2),Interval(1,1,4,6)),OR(Interval(1,1,1,5),Interval(0,0,5,6)))",
         "OR(Interval(1,0,0,1),Sets(6))"},
        // Through the arithmetic: a - b of two sets is their difference.
        {"Interval(1,1,0,5)-Interval(1,1,2,3)", "OR(Interval(1,0,0,2),Interval(0,1,3,5))"},
    });
    EXPECT_EQ(apply(interval_sub, "setminus(3,Interval(1,1,0,1))").first, -1);
    EXPECT_EQ(take_err(), "\nInvalid argument in interval_sub");
}

TEST_F(Intervals, InclusionAnswersTruth) {
    expect_shown({
        {"Interval(1,1,1,2) < Interval(0,0,0,5)", "1"},
        {"Interval(0,0,0,5) < Interval(0,0,0,5)", "1"},
        {"Interval(1,1,0,5) < Interval(0,0,0,5)", "0"},
        {"Interval(0,0,0,5) > OR(Interval(1,1,1,2),Interval(1,1,3,4))", "1"},
    });
    EXPECT_EQ(apply(interval_mr, "mr(3,Interval(1,1,0,1))").first, 0);
    EXPECT_EQ(take_err(), "Invalid argument in interval_mr");
}

// No operation changes its operands or the interpreter's truth nodes, although the results reuse
// flags and bounds of the operands.
TEST_F(Intervals, OperationsWriteOnlyTheirResult) {
    const std::pair<CanFunction, const char*> cases[] = {
        {sets_unification, "cup(Interval(0,1,0,2),Interval(1,0,0,2))"},
        {sets_intersection, "cap(Interval(0,1,0,2),Interval(1,0,0,2))"},
        {sets_unification, "cup(Sets(0,5),Interval(0,0,0,3))"},
        {sets_unification, "cup(Interval(0,0,0,3),Sets(3))"},
        {sets_sub, "setminus(Interval(1,1,0,2),Interval(0,1,2,3))"},
        {sets_intersection, "cap(Interval(1,1,0,2),Interval(1,1,2,3))"},
    };
    for (const auto& [fn, term] : cases) {
        // The flags read as 0 and 1 are the interpreter's own truth nodes, as a rule module's are.
        Handle<node> t = read(term);
        for (int i : {0, 1})
            if (is_interval(in, t->arg(i)))
                for (int f : {0, 1})
                    t->arg(i)->arg(f) = in.int_of(t->arg(i)->arg(f))->value ? in.one_node : in.zero_node;
        Handle<node> a = t->arg(0), b = t->arg(1);
        std::string before = text(a) + " " + text(b);
        EXPECT_EQ(fn(&in_, &t), 1) << term;
        EXPECT_EQ(text(a) + " " + text(b), before) << term;
        EXPECT_EQ(text(in.one_node) + text(in.zero_node), "10") << term;
    }
}

TEST_F(Intervals, ExternalUnionMarkInAFreshInterpreter) {
    // No union has run in this interpreter: the marks are its own, looked up on the call.
    Handle<node> t = read("f(OR(Interval(1,1,0,1),OR(Interval(1,1,2,3),Sets(5))))");
    EXPECT_EQ(interval_int2ext(&in_, &t), 1);
    EXPECT_EQ(text(t), "f(mrkOR(Interval(1,1,0,1),mrkOR(Interval(1,1,2,3),Sets(5))))");
}

}  // namespace
}  // namespace ovr::testing
