// Radicals RAD(a, b, c) = a + b·√c: exact square roots of numbers and the arithmetic in which a radical
// takes part. A sum of radicals with different radicands nests in the a-part, the largest radicand
// outermost: a + b1·√c1 + b2·√c2 with c1 < c2 is RAD(RAD(a, b1, c1), b2, c2). With USERAT on radicals
// stay exact; with it off they become floats. No operation changes its operands: results are new terms.
#pragma once

#include "contract.h"

namespace ovr {

// a op b (codes 1 to 5) for the operands of t when a radical may take part; a number raised to a RAT
// (a root, such as 4^(1//2)) is taken exactly where it can be. Other pairs go to the operation fallback.
int rad_arith(Interpreter& in, Handle<node>& t, OpCode code);
// √x of a real x < 0 is COMPLEX(0, √-x); a COMPLEX x = u + v·i is rooted by
// √((|x| + u)/2) ± √((|x| - u)/2)·i, the sign that of v. 1 when t was rewritten; 0 after a message
// naming the step that could not be computed.
int complex_sqrt(Interpreter& in, Handle<node>& t);

}  // namespace ovr
