// The rule module's operation marks, found by name: the algebraic forms never hold them.
#include "dispatch.h"

namespace ovr {

Handle<mark> get_op_mark(const TermStore& ts, int code, bool flag) {
    static const char* const second_names[] = {"mrkAdd", "mrkMult", "mrkDiv", "mrkSub",
                                               "mrkPow", "mrkNode", "mrkMode"};
    static const char* const plain_names[] = {"ADD", "Mult", "DIV", "SUB", "POW", "NOD", "MOD"};
    if (code < kMarkAdd || code > kMarkMod) return ts.mk.APPLMRK;
    Handle<mark> m = ts.find_mark(flag ? second_names[code] : plain_names[code]);
    return m ? m : ts.mk.APPLMRK;
}

}  // namespace ovr
