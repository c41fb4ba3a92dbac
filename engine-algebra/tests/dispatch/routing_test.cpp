// The routing of the algebra operations: which family function each pair of operands reaches, and how
// the dispatch answers through the functions a table holds.
#include "dispatch_fixture.h"
#include "family_table.h"

namespace ovr::testing {
namespace {

using Routing = DispatchTest;

// Picks the row of a table that belongs to an operation, so tests can ask for the route without
// running the function behind it.
std::span<const CanRoute> row_of(const FamilyTable& table, AlgebraOp op) {
    // The order here must follow the numeric values of AlgebraOp, because the operation is cast to
    // an index. A new operation placed in the middle of only one of the two would send later ones
    // to the wrong row.
    const std::span<const CanRoute> rows[] = {table.add, table.sub,  table.mult, table.div, table.nod,
                                              table.mod, table.sqrt, table.ls,   table.mr};
    return rows[static_cast<int>(op)];
}

// Only the names of the chosen routes are compared, so no family function runs. The order of
// operands can matter: 5 divided by an Append goes to glalgebra_div, while an Append divided by 5
// goes to append_div.
TEST_F(Routing, EachOperationReachesTheFirstFamilyOfItsRow) {
    struct Case {
        AlgebraOp op;
        const char *a, *b, *route;  // "" when no family applies
    } cases[] = {
        {AlgebraOp::kAdd, "GLAlgebra", "Factor", "glalgebra_add"},
        {AlgebraOp::kAdd, "Factor", "Append", "append_add"},
        {AlgebraOp::kAdd, "3", "Component", "component_add"},
        {AlgebraOp::kAdd, "3", "x", ""},
        {AlgebraOp::kSub, "Interval", "Sets", "sets_sub"},
        {AlgebraOp::kSub, "Interval", "3", ""},
        {AlgebraOp::kSub, "Interval", "Factor", "factor_sub"},
        {AlgebraOp::kMult, "DEGREE", "DEGREE", "deg_mult"},
        {AlgebraOp::kMult, "DEGREE", "3", ""},
        {AlgebraOp::kMult, "Append", "MComponent", "append_mult"},
        {AlgebraOp::kDiv, "5", "Append", "glalgebra_div"},
        {AlgebraOp::kDiv, "Append", "Append", "glalgebra_div"},
        {AlgebraOp::kDiv, "Append", "5", "append_div"},
        {AlgebraOp::kDiv, "Factor", "Append", "append_div"},
        {AlgebraOp::kDiv, "MComponent", "DEGREE", "mcomponent_div"},
        {AlgebraOp::kNod, "Append", "6", "glalgebra_nod"},
        {AlgebraOp::kNod, "6", "Append", "glalgebra_nod"},
        {AlgebraOp::kNod, "Append", "Factor", "gl_gcd"},
        {AlgebraOp::kNod, "Component", "2", "gl_gcd"},
        {AlgebraOp::kNod, "DEGREE", "DEGREE", "deg_nod"},
        {AlgebraOp::kNod, "DEGREE", "2", ""},
        {AlgebraOp::kMod, "Append", "Append", "glalgebra_mod"},
        {AlgebraOp::kMod, "Factor", "Component", "glalgebra_mod"},
        {AlgebraOp::kMod, "Factor", "2", "factor_mod"},
        {AlgebraOp::kSqrt, "DEGREE", "", "deg_sqrt"},
        {AlgebraOp::kSqrt, "4", "", ""},
        {AlgebraOp::kLs, "DEGREE", "3", "deg_ls"},
        {AlgebraOp::kLs, "Interval", "OR", "sets_ls"},
        {AlgebraOp::kMr, "Sets", "Factor", "factor_mr"},
    };
    const FamilyTable& table = family_table();
    for (const Case& c : cases) {
        // An empty text for b leaves a null handle, which is how the square root, with its single
        // operand, is asked for.
        Handle<node> a = sample(c.a), b = *c.b ? sample(c.b) : Handle<node>();
        // The result is null when no family takes the pair, which the cases write as an empty
        // name.
        const CanRoute* r = choose_route(row_of(table, c.op), in, a, b);
        EXPECT_STREQ(r ? r->name : "", c.route) << c.a << ", " << c.b;
    }
}

// The route can settle the answer alone, as for a DEGREE against the number 4, which is never
// equal. Two plain numbers have no route, so algebras_eq compares their structure: separate nodes
// of 3 are equal, while f(x) and f(y) are not.
TEST_F(Routing, EqualityDecidesByFamilyThenByStructure) {
    struct Case {
        const char *a, *b, *route;
    } cases[] = {
        {"Sets", "OR", "sets_eq"},
        {"DEGREE", "DEGREE", "deg_eq"},
        {"DEGREE", "4", "never_equal"},
        {"Factor", "DEGREE", "factor_eq"},
        {"3", "3", ""},
    };
    for (const Case& c : cases) {
        const EqRoute* r = choose_route(family_table().eq, in, sample(c.a), sample(c.b));
        EXPECT_STREQ(r ? r->name : "", c.route) << c.a << ", " << c.b;
    }
    EXPECT_EQ(algebras_eq(in, sample("DEGREE"), in.make_int(4)), 0);
    EXPECT_EQ(algebras_eq(in, in.make_int(3), in.make_int(3)), 1);
    EXPECT_EQ(algebras_eq(in, read("f(x)"), read("f(x)")), 1);
    EXPECT_EQ(algebras_eq(in, read("f(x)"), read("f(y)")), 0);
}

// Fake family functions that leave a sign of which one ran.
int fake_done(Handle<Interpreter>* interp, Handle<node>* term) {
    (*interp)->assign(*term, (*interp)->make_string("done"));
    // The term has been overwritten in place, so the caller finds the result there and the 1 only
    // says that it was handled.
    return 1;
}
// Leaves the term alone and answers -1, which the dispatch must hand on as it is.
int fake_refused(Handle<Interpreter>*, Handle<node>*) { return -1; }
// Answers 0 although its route was chosen, which tells a declining function apart from a missing
// route only by the routes that follow it.
int fake_declined(Handle<Interpreter>*, Handle<node>*) { return 0; }
// Says equal without looking at the operands, so a 1 for different terms can come only from this
// route.
int fake_equal(Interpreter&, const Handle<node>&, const Handle<node>&) { return 1; }

using M = BuiltinMarks;
// The order of the rows is part of the test. An operand pair of Append and Factor fits both the
// second and the third row, and the second must win.
constexpr CanRoute kFakeAdd[] = {
    {"refuses", either<&M::GLAlgebra>, fake_refused},
    {"declines", either<&M::Append>, fake_declined},
    {"done", either<&M::Factor>, fake_done},
};
// Applies only when both operands carry the DEGREE mark, so pairs of Factor terms fall through to
// the comparison by structure.
constexpr EqRoute kFakeEq[] = {{"equal", both<&M::DEGREE>, fake_equal}};
// Only addition and equality have routes; the empty rows let the test show what the dispatch does
// for an operation without any family.
constexpr FamilyTable kFakeTable{kFakeAdd, {}, {}, {}, {}, {}, {}, {}, {}, kFakeEq, nullptr};

TEST_F(Routing, TheFirstRouteThatAppliesAnswersAlone) {
    struct Case {
        const char *a, *b;
        int answer;
        const char* term_after;  // "" when the term must stay as it was
    } cases[] = {
        {"Factor", "3", 1, "\"done\" STRING"},
        {"GLAlgebra", "Factor", -1, ""},
        // The Append route comes first and declines: the Factor route is not tried.
        {"Append", "Factor", 0, ""},
        {"x", "3", 0, ""},
    };
    for (const Case& c : cases) {
        Handle<node> t = in.make_node(in.find_mark("plus"), {sample(c.a), sample(c.b)});
        // Taken before the call because a route may overwrite the term in place; a refusal, a
        // decline or a missing route must leave this text unchanged.
        std::string before = typed(t);
        EXPECT_EQ(route_operation(kFakeTable, AlgebraOp::kAdd, &in_, &t), c.answer) << c.a << ", " << c.b;
        EXPECT_EQ(typed(t), *c.term_after ? c.term_after : before) << c.a << ", " << c.b;
    }
    // Two Factor operands would reach fake_done in the addition row, so a 0 here shows that
    // multiplication looks only in its own row.
    Handle<node> lone = in.make_node(in.find_mark("times"), {sample("Factor"), sample("Factor")});
    EXPECT_EQ(route_operation(kFakeTable, AlgebraOp::kMult, &in_, &lone), 0) << "an empty row";
    EXPECT_EQ(route_equality(kFakeTable, in, sample("DEGREE"),
                             in.make_node(in.mk.DEGREE, {atom("y"), in.make_int(3)})),
              1);
    // Without a route, the terms compare by structure.
    EXPECT_EQ(route_equality(kFakeTable, in, sample("Factor"), sample("Factor")), 1);
    EXPECT_EQ(route_equality(kFakeTable, in, sample("Factor"), sample("Append")), 0);
}

// Runs the exported functions on the real table. Subtracting Sets from an Interval has a route and
// rewrites the term, so its mark changes; subtracting 3 has none and gives 0.
TEST_F(Routing, ExportsAnswerThroughTheirRows) {
    Handle<node> difference = in.make_node(in.find_mark("minus"), {sample("Interval"), sample("Sets")});
    EXPECT_EQ(algebras_sub(&in_, &difference), 1);
    EXPECT_NE(difference->mark(), in.find_mark("minus"));
    Handle<node> plain = in.make_node(in.find_mark("minus"), {sample("Interval"), in.make_int(3)});
    EXPECT_EQ(algebras_sub(&in_, &plain), 0);
    // Equal operands satisfy <= and >= before any family compares them; the answer is a new 1.
    for (CanFunction f : {algebras_le, algebras_me}) {
        // The mark of the term does not choose the comparison, so the same "le" term serves both
        // functions.
        Handle<node> t = in.make_node(in.find_mark("le"), {sample("Factor"), sample("Factor")});
        EXPECT_EQ(f(&in_, &t), 1);
        EXPECT_EQ(typed(t), "1 INTEGER");
        // Compares nodes, not values: if the answer held the node of the shared constant, a later
        // change in place to the answer would change the constant as well.
        EXPECT_NE(t->arg(0), in.one_node->arg(0)) << "the answer shares the value of $_one";
    }
}

}  // namespace
}  // namespace ovr::testing
