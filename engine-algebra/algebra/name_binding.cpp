// Procedures that bind names: an element set directly, and the names of a pattern matched against a term.
#include "ovralg.h"
#include "term_predicates.h"

namespace ovr {
namespace {

Handle<node> argument(Handle<node>* args, int count, int i) { return i < count ? args[i] : Handle<node>(); }

// Matches t against the pattern p: the wildcard "_" matches anything, a NAME takes the sub-term it meets,
// any other pattern must be of t's kind with as many arguments, matched from the last one down. Bindings
// made before a failing argument stay made.
bool match_pattern(Interpreter& in, const Handle<node>& wildcard, const Handle<node>& t,
                   const Handle<node>& p) {
    if (in.equal_leaf(p, wildcard)) return true;
    if (in.is_name(p)) return in.assign_name_ref(p, t);
    if (!same_kind(in, t, p)) return false;
    int n = in.aryty_of(t);
    // A variadic mark may carry patterns of another length: they do not match.
    if (n > 0 && n != in.aryty_of(p)) return false;
    for (int i = n - 1; i >= 0; --i)
        if (!match_pattern(in, wildcard, t->arg(i), p->arg(i))) return false;
    return true;
}

}  // namespace

extern "C" int setname_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Handle<node> ref = argument(args, count, 0);
    return (*interp)->assign_name_ref(ref, argument(args, count, 1)) ? 1 : 0;
}

// let(t, p): binds the names of the pattern p to the parts of t they stand for; yes tells whether t
// matched.
extern "C" int let(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    Handle<node> wildcard = in.make_atom_node(in.get_atom("_"));
    bool matched = match_pattern(in, wildcard, argument(args, count, 0), argument(args, count, 1));
    in.set_value(in.get_name("yes"), in.make_int(matched ? 1 : 0));
    return 1;
}

}  // namespace ovr
