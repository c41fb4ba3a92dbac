// The polynomial operations that the other algebra families and the dispatch call besides the exports
// of ovralg.h (glalgebra_*, rec_view_can).
#pragma once

#include "ovralg.h"

namespace ovr {

// The greatest common divisor of two polynomials (Append lists, Component sums, Factor monomials,
// numbers): the numeric content they share times their primitive gcd, whose leading coefficient is
// positive. The term becomes it; 1. 0 with the term unchanged for operands that are no polynomials with
// rational coefficients. A request past its time limit ends with TIME_OUT.
int gl_gcd(Handle<Interpreter>* interp, Handle<node>* term);
// The exact quotient of two polynomials in their main variable (remainder dropped); an Append list by a
// number goes to div_can. -1 after a message for other operands.
int gl_div(Handle<Interpreter>* interp, Handle<node>* term);
// The remainder of two polynomials in their main variable, cleared of fractions, with a positive integral
// leading coefficient and no numeric content (a number remainder is left as it is); 0 for a polynomial by
// a number. -1 after a message for other operands.
int gl_node(Handle<Interpreter>* interp, Handle<node>* term);
// Two fractions: numerators and denominators equal by value. One fraction: 0; none: -1 after a message.
int glalgebra_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);
// a ^ b of algebra terms (the family table's power): a fraction, monomial, power product or power by its
// family; an Append sum or a number raised to an INTEGER by repeated squaring.
int algebra_power(Handle<Interpreter>* interp, Handle<node>* term);

}  // namespace ovr
