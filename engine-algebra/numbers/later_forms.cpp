/*
 * Rewrites terms in place for numeric arithmetic, square roots and gcds, answering 0 for operands
 * it does not take, and evaluates terms with USERAT switched off for the duration.
 */
#include "later_forms.h"

#include <gmpxx.h>

#include "complex.h"
#include "number_terms.h"
#include "rationals.h"

namespace ovr {

int rad_arith(Interpreter& in, Handle<node>& t, OpCode code) {
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    // Only a RAT exponent makes a root: 4^(1//2) stops here, (1//2)^4 goes on to number_arith.
    bool root = code == kPow && in.is_number(a) && is_rat(in, b);
    if (is_rad(in, a) || is_rad(in, b) || root) return 0;
    return number_arith(in, t, code);
}

int rad_sqrt(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    if (in.use_only_order()) return 1;
    Handle<node> x = operand(*term, 0);
    // A FLOAT qualifies whatever USERAT says; with USERAT on, the INTEGER 2 does not, and its root
    // stays unevaluated.
    bool approximate = in.is_float(x) || ((in.is_int(x) || is_rat(in, x)) && !in.userat());
    mpf_class value;
    if (!approximate || !term_to_mpf(in, x, value) || sgn(value) < 0) return 0;
    mpf_class root;
    mpf_sqrt(root.get_mpf_t(), value.get_mpf_t());
    in.assign(*term, in.make_float(root));
    return 1;
}

int gcd_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!in.is_int(a) || !in.is_int(b)) return 0;
    mpz_class g;
    // GMP ignores the signs: -12 and 18 give 6.
    mpz_gcd(g.get_mpz_t(), TermStore::int_to_mpz(a).get_mpz_t(), TermStore::int_to_mpz(b).get_mpz_t());
    in.assign(*term, in.mpz_to_node(g));
    return 1;
}

void eval_without_userat(Interpreter& in, const Handle<node>& t) {
    // The setting is saved before it is cleared, so a nested call restores "off" and the outermost
    // one the caller's value.
    struct Restore {
        Interpreter& in;
        bool saved;
        ~Restore() { in.set_userat(saved); }
    } restore{in, in.userat()};
    in.set_userat(0);
    in.assign(t, in.evaluate(t));
}

}  // namespace ovr
