// Questions about terms that the predicates of rule modules and the pattern binding of `let` share.
#pragma once

#include "contract.h"

namespace ovr {

// Leaves are of one kind when they are equal; compound terms when they carry the same mark.
bool same_kind(const TermStore& ts, const Handle<node>& a, const Handle<node>& b);

// The atoms that name constants, not variables: True, False and the set atoms.
bool is_special_atom(const TermStore& ts, const Handle<node>& t);

// The term becomes a new INTEGER 1 or 0 (never the interpreter's own truth nodes).
int answer_truth(Interpreter& in, Handle<node>& term, bool v);

}  // namespace ovr
