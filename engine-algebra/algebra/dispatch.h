// What the algebraic forms share: the equality of algebra terms, the rule module's operation marks by
// operation code, and the evaluation of the external arithmetic inside a term. The operation exports
// themselves (algebras_add ... algebras_me) are in ovralg.h; their routing is the family table.
#pragma once

#include "contract.h"
#include "ovralg.h"

namespace ovr {

// 1 equal, 0 not equal, -1 when the family of an operand cannot compare them. Changes neither operand.
int algebras_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// Codes of the operations whose marks belong to the rule module.
enum OpMarkCode { kMarkAdd = 0, kMarkMult, kMarkDiv, kMarkSub, kMarkPow, kMarkGcd, kMarkMod };

// The rule module's mark of the operation: with the flag its second name ("mrkAdd", "mrkMult", "mrkDiv",
// "mrkSub", "mrkPow", "mrkNode", "mrkMode"), without it the plain one ("ADD", "Mult", "DIV", "SUB",
// "POW", "NOD", "MOD"). APPLMRK when the module has no such mark or the code is unknown; never creates one.
Handle<mark> get_op_mark(const TermStore& ts, int code, bool flag);

// Computes, bottom-up and in place, every sum, product, quotient and power node of the term that carries
// the module's "mrk" operation mark (binary APPLMRK nodes when the module has none) through the number
// functions; differences are left as they are.
void numeric_eval(Interpreter& in, Handle<node>& term);
// numeric_eval of a deep copy with order-only mode off meanwhile; USEONLYORDER and the term stay as
// they were.
Handle<node> numeric_eval_copy(Interpreter& in, const Handle<node>& term);

}  // namespace ovr
