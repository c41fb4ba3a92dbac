// What the radical forms and the number conversions of this library provide to the arithmetic here,
// in one place until those forms are built. Each keeps the contract its callers rely on; where the
// later form is missing it answers 0, "not applicable", and leaves the term as it is.
#pragma once

#include "contract.h"

namespace ovr {

// a op b (codes 1 to 5) when a radical may take part. Radical operands, and a number raised to a RAT
// (a root, such as 4^(1//2)), are not applicable yet. Any other pair goes to the operation fallback, as
// the radical forms do with what they do not handle.
int rad_arith(Interpreter& in, Handle<node>& t, OpCode code);
// The square root of argument 0. Exact radicals and complex roots are not applicable yet; in order-only
// mode nothing happens; a non-negative INTEGER or RAT with USERAT off, or a non-negative FLOAT, becomes
// its FLOAT root.
int rad_sqrt(Handle<Interpreter>* interp, Handle<node>* term);
// The greatest common divisor of two INTEGERs, never negative (0 for 0 and 0); 0 for other operands.
int gcd_can(Handle<Interpreter>* interp, Handle<node>* term);
// The term evaluated with USERAT off, in place; USERAT gets its setting back, also when a code is thrown.
void eval_without_userat(Interpreter& in, const Handle<node>& t);

}  // namespace ovr
