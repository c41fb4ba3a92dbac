// Powers x ^^ e of one variable: the smallest unit of the power products and monomials. The base is an
// ATOM, the exponent a number (or, in order-only mode, an external expression not yet computed); x ^^ 1
// is the internal form of the variable x. The operations answer as the shared contract of the forms says:
// 1 rewritten or answered, 0 not applicable (term unchanged), -1 invalid operands after a message.
// deg_red and the converters degext2int, degint2ext are exports of ovralg.h.
#pragma once

#include "ovralg.h"

namespace ovr {

// The product and quotient of two powers: of one base, the power of the summed (subtracted) exponents;
// of two bases, the ordered power product. 0 after a message unless both are powers, 0 for other bases.
int deg_mult(Handle<Interpreter>* interp, Handle<node>* term);
int deg_div(Handle<Interpreter>* interp, Handle<node>* term);
// (x ^^ e) ^ n = x ^^ (e·n), reduced; the square root op(x ^^ e) = x ^^ (e/2), not reduced.
int deg_pow(Handle<Interpreter>* interp, Handle<node>* term);
int deg_sqrt(Handle<Interpreter>* interp, Handle<node>* term);
// gcd: of one base the power with the smaller exponent (the first when undecided), else 1. Remainder:
// of one base 0, else the dividend.
int deg_nod(Handle<Interpreter>* interp, Handle<node>* term);
int deg_mod(Handle<Interpreter>* interp, Handle<node>* term);
// Equal bases and exponents of equal value; -1 unless both are powers.
int deg_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);
// a > b and a < b: powers by base, then by exponent; a power ranks above every number (deg_ls takes
// INTEGERs only). 0 when undecided: the bases differ and the first base is not the greater (the lesser).
int deg_mr(Handle<Interpreter>* interp, Handle<node>* term);
int deg_ls(Handle<Interpreter>* interp, Handle<node>* term);

// The conversions of one term, in place: variables to x ^^ 1 and external powers of a variable by a
// number to DEGREE; and back, x ^^ 1 to x and other powers to the module's power mark.
void deg_ext2int_node(Interpreter& in, const Handle<node>& term);
void deg_int2ext_node(Interpreter& in, const Handle<node>& term);

}  // namespace ovr
