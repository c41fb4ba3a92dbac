/*
 * Gives two set-like operands to the set functions and declines the arithmetic and strict
 * orderings of other pairs with 0. Difference and the strict orderings pass the same term on once
 * both operands have been tested. The inclusive orderings first ask for equality and turn to the
 * matching strict ordering only when it answers 0. Equality takes two nodes rather than a term, so
 * its answer is just the returned code.
 */
#include "algebra_services.h"

#include "contract.h"
#include "line_sets.h"
#include "number_sets.h"

namespace ovr {
namespace {

// An ordering that holds for equal operands: the term becomes 1; otherwise the strict comparison decides.
int or_equal(Handle<Interpreter>* interp, Handle<node>* term, CanFunction strict) {
    Interpreter& in = **interp;
    if (algebras_eq(in, operand(*term, 0), operand(*term, 1)) != 0) {
        in.assign(*term, in.one_node);
        return 1;
    }
    return strict(interp, term);
}

// Both sides must qualify: an interval beside a number fails here, so the strict orderings answer
// 0 for that pair.
bool set_like_operands(const TermStore& ts, const Handle<node>& term) {
    return is_set_like(ts, operand(term, 0)) && is_set_like(ts, operand(term, 1));
}

}  // namespace

int algebras_add(Handle<Interpreter>*, Handle<node>*) { return 0; }
int algebras_sub(Handle<Interpreter>* interp, Handle<node>* term) {
    return set_like_operands(**interp, *term) ? sets_sub(interp, term) : 0;
}
int algebras_mult(Handle<Interpreter>*, Handle<node>*) { return 0; }
int algebras_div(Handle<Interpreter>*, Handle<node>*) { return 0; }
int algebras_pow(Handle<Interpreter>*, Handle<node>*) { return 0; }
int algebras_nod(Handle<Interpreter>*, Handle<node>*) { return 0; }
int algebras_mod(Handle<Interpreter>*, Handle<node>*) { return 0; }
int algebras_sqrt(Handle<Interpreter>*, Handle<node>*) { return 0; }

int algebras_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    // A pair with only one set-like side is compared by structure.
    if (is_set_like(in, a) && is_set_like(in, b)) return sets_eq(in, a, b);
    return in.equal_terms(a, b);
}

int algebras_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return set_like_operands(**interp, *term) ? sets_ls(interp, term) : 0;
}
int algebras_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return set_like_operands(**interp, *term) ? sets_mr(interp, term) : 0;
}
int algebras_le(Handle<Interpreter>* interp, Handle<node>* term) {
    return or_equal(interp, term, algebras_ls);
}
int algebras_me(Handle<Interpreter>* interp, Handle<node>* term) {
    return or_equal(interp, term, algebras_mr);
}

}  // namespace ovr
