// The routes of every algebra operation, in the order the families are tried: fractions (GLAlgebra),
// list sums (Append), polynomials (Component), monomials (Factor), power products (MComponent), powers
// (DEGREE). Two set-like operands go to the sets first.
#include "family_table.h"

#include "append.h"
#include "component.h"
#include "degree.h"
#include "factor.h"
#include "mcomponent.h"
#include "number_sets.h"
#include "polynomial_forms.h"

namespace ovr {
namespace {

using M = BuiltinMarks;

// A power is never equal to a number here: x ^^ 2 and 4 stay apart whatever x is.
int never_equal(Interpreter&, const Handle<node>&, const Handle<node>&) { return 0; }

// One route per line, in the order they are tried.
// clang-format off
constexpr CanRoute kAdd[] = {
    {"glalgebra_add", either<&M::GLAlgebra>, glalgebra_add},
    {"append_add", either<&M::Append>, append_add},
    {"component_add", either<&M::Component>, component_add},
    {"factor_add", either<&M::Factor>, factor_add},
};

// The first matching row wins, so in a mixed pair the family listed earlier takes the term: an
// Append sum minus a Factor goes to append_sub, not factor_sub.
constexpr CanRoute kSub[] = {
    {"sets_sub", both_set_like, sets_sub},
    {"glalgebra_sub", either<&M::GLAlgebra>, glalgebra_sub},
    {"append_sub", either<&M::Append>, append_sub},
    {"component_sub", either<&M::Component>, component_sub},
    {"factor_sub", either<&M::Factor>, factor_sub},
};

// The last row needs a DEGREE on both sides. A DEGREE times a number matches no row and the answer
// is 0, while a DEGREE times an MComponent is taken by mcomponent_mult.
constexpr CanRoute kMult[] = {
    {"glalgebra_mult", either<&M::GLAlgebra>, glalgebra_mult},
    {"append_mult", either<&M::Append>, append_mult},
    {"component_mult", either<&M::Component>, component_mult},
    {"factor_mult", either<&M::Factor>, factor_mult},
    {"mcomponent_mult", either<&M::MComponent>, mcomponent_mult},
    {"deg_mult", both<&M::DEGREE>, deg_mult},
};

// The polynomial_over_append row must stand before append_div, whose test accepts every pair with
// an Append sum and would hide it. So 3 over an Append sum reaches glalgebra_div, while an Append
// sum over 3, or a Component over an Append sum, reaches append_div.
constexpr CanRoute kDiv[] = {
    {"glalgebra_div", either<&M::GLAlgebra>, glalgebra_div},
    {"glalgebra_div", polynomial_over_append, glalgebra_div},
    {"append_div", either<&M::Append>, append_div},
    {"component_div", either<&M::Component>, component_div},
    {"factor_div", either<&M::Factor>, factor_div},
    {"mcomponent_div", either<&M::MComponent>, mcomponent_div},
    {"deg_div", both<&M::DEGREE>, deg_div},
};

// Two Append sums, or one with a number, are caught by the second row. The Append mark in the
// gl_gcd row therefore serves the remaining pairs, such as an Append sum with a Component;
// swapping the two rows would send all of them to gl_gcd.
constexpr CanRoute kNod[] = {
    {"glalgebra_nod", either<&M::GLAlgebra>, glalgebra_nod},
    {"glalgebra_nod", append_with_append_or_number, glalgebra_nod},
    {"gl_gcd", either<&M::Component, &M::Append>, gl_gcd},
    {"factor_nod", either<&M::Factor>, factor_nod},
    {"mcomponent_nod", either<&M::MComponent>, mcomponent_nod},
    {"deg_nod", both<&M::DEGREE>, deg_nod},
};

// One row covers three families, so a Factor paired with an Append sum goes to glalgebra_mod, and
// factor_mod sees a Factor only when none of those three marks is present.
constexpr CanRoute kMod[] = {
    {"glalgebra_mod", either<&M::GLAlgebra, &M::Append, &M::Component>, glalgebra_mod},
    {"factor_mod", either<&M::Factor>, factor_mod},
    {"mcomponent_mod", either<&M::MComponent>, mcomponent_mod},
    {"deg_mod", both<&M::DEGREE>, deg_mod},
};

// The tests look at operand 0 alone. Fractions, Append sums and Components have no row, so their
// roots answer 0.
constexpr CanRoute kSqrt[] = {
    {"factor_sqrt", first<&M::Factor>, factor_sqrt},
    {"mcomponent_sqrt", first<&M::MComponent>, mcomponent_sqrt},
    {"deg_sqrt", first<&M::DEGREE>, deg_sqrt},
};

// Unlike the products, the last row accepts a DEGREE on one side only, so a power compared with a
// number reaches deg_ls.
constexpr CanRoute kLs[] = {
    {"sets_ls", both_set_like, sets_ls},
    {"glalgebra_ls", either<&M::GLAlgebra>, glalgebra_ls},
    {"append_ls", either<&M::Append>, append_ls},
    {"component_ls", either<&M::Component>, component_ls},
    {"factor_ls", either<&M::Factor>, factor_ls},
    {"mcomponent_ls", either<&M::MComponent>, mcomponent_ls},
    {"deg_ls", either<&M::DEGREE>, deg_ls},
};

// The tests and their order match kLs, so a pair goes to the same family whichever way it is
// compared. Keep the two tables in step.
constexpr CanRoute kMr[] = {
    {"sets_mr", both_set_like, sets_mr},
    {"glalgebra_mr", either<&M::GLAlgebra>, glalgebra_mr},
    {"append_mr", either<&M::Append>, append_mr},
    {"component_mr", either<&M::Component>, component_mr},
    {"factor_mr", either<&M::Factor>, factor_mr},
    {"mcomponent_mr", either<&M::MComponent>, mcomponent_mr},
    {"deg_mr", either<&M::DEGREE>, deg_mr},
};

// A DEGREE beside a number is answered 0 by the last row instead of falling through to the
// structural comparison. A DEGREE beside a bare atom matches no row and does fall through.
constexpr EqRoute kEq[] = {
    {"sets_eq", both_set_like, sets_eq},
    {"glalgebra_eq", either<&M::GLAlgebra>, glalgebra_eq},
    {"append_eq", either<&M::Append>, append_eq},
    {"component_eq", either<&M::Component>, component_eq},
    {"factor_eq", either<&M::Factor>, factor_eq},
    {"mcomponent_eq", either<&M::MComponent>, mcomponent_eq},
    {"deg_eq", both<&M::DEGREE>, deg_eq},
    {"never_equal", degree_with_number, never_equal},
};
// clang-format on

constexpr FamilyTable kTable{kAdd, kSub, kMult, kDiv, kNod, kMod, kSqrt, kLs, kMr, kEq, algebra_power};

}  // namespace

// The table is a constant with static storage, so the reference and the spans in it stay valid for
// the whole run.
const FamilyTable& family_table() { return kTable; }

}  // namespace ovr
