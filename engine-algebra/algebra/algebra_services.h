// The operations of the algebraic forms (polynomials, factors, components, degrees, sets) that the
// number and comparison forms hand their other operands to. Two set-like operands go to the set forms;
// until the other forms are built, each answers as no family applied: the term is left unchanged and the
// answer is 0; equality falls back to the structure of the terms.
#pragma once

#include "interpreter.h"

namespace ovr {

int algebras_add(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_sub(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_mult(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_div(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_pow(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_nod(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_mod(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_sqrt(Handle<Interpreter>* interp, Handle<node>* term);
// 1 equal, 0 not equal, -1 when the family of an operand cannot compare them.
int algebras_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);
int algebras_ls(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_mr(Handle<Interpreter>* interp, Handle<node>* term);
// a <= b and a >= b: equal operands give 1; otherwise the answer of algebras_ls or algebras_mr.
int algebras_le(Handle<Interpreter>* interp, Handle<node>* term);
int algebras_me(Handle<Interpreter>* interp, Handle<node>* term);

}  // namespace ovr
