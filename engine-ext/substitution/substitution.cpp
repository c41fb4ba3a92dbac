// Substitution through a term by a rule system. Both procedures work on a copy of the caller's term, so
// the term they were given, and every term sharing parts with it, stays as it was.
#include "change_flag.h"
#include "ovrrep.h"
#include "stack_guard.h"

namespace ovr {
namespace {

// Rewrites a copy of t by the rule system. A node that a rule rewrote is the result as it stands; any
// other node is rebuilt from its substituted arguments and evaluated.
Handle<node> substitute(Interpreter& in, const Handle<node>& t, const Handle<node>& rs) {
    ensure_stack_room("Rule systems");
    Handle<node> c = in.copy_value(t);
    // A failed application is no rewriting, whatever yes held before it.
    if (in.call_procedure(c, rs) && rule_applied(in)) return c;
    for (int i = 0; i < c->aryty(); ++i) c->arg(i) = substitute(in, c->arg(i), rs);
    return in.evaluate(c);
}

// Both procedures check their arguments alike and report under the name subs_prog.
bool valid_arguments(Interpreter& in, Handle<node>* args, int count) {
    const char* problem = count != 2 ? "insufficient arguments"
                          : !args[0] ? "first argument must be not NULL"
                          : !args[1] ? "second argument must be not NULL"
                                     : nullptr;
    if (problem) report(in, kError, "subs_prog::%s", problem);
    return problem == nullptr;
}

}  // namespace

int subs_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!valid_arguments(in, args, count)) return 0;
    in.set_out(substitute(in, in.copy_term(args[1]), args[0]));
    return 1;
}

int sub_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!valid_arguments(in, args, count)) return 0;
    Handle<node> walked[] = {in.copy_term(args[1]), args[0]};
    int result = ntb_prog(interp, walked, 2);
    in.set_out(walked[0]);
    return result;
}

}  // namespace ovr
