// The exports of the algebra library ovralg: canonical functions that rule modules bind to their marks
// through the canonical-function table. Each rewrites the term it is given in place and answers nonzero
// when it handled it; the operands are arguments 0 and 1 whatever the term's mark.
#pragma once

#include "interpreter.h"

#define OVRALG_EXPORT extern "C" [[gnu::visibility("default")]]

namespace ovr {

// Arithmetic on numbers; every other operand goes on to the algebraic forms.
OVRALG_EXPORT int add_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sub_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int mult_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int div_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int mod_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int pow_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int nod_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int abs_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sqrt_can(Handle<Interpreter>* interp, Handle<node>* term);

// Rationals: the normal form of RAT terms, and the tests and accessors of rule modules.
OVRALG_EXPORT int rat_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int israt_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int numer_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int denum_can(Handle<Interpreter>* interp, Handle<node>* term);

// Comparisons =, <, <=, >, >=: the term becomes the INTEGER 1 or 0.
OVRALG_EXPORT int eq_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int ls_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int le_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int mr_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int me_can(Handle<Interpreter>* interp, Handle<node>* term);

}  // namespace ovr
