// The exports of the substitution library ovrrep, bound by name through a rule module's procedure table.
// They walk a term and apply a rule system at its nodes in a fixed order, through the module's procedure
// "appls" and the interpreter's canonical form. Procedures that produce a term hand it back as the
// interpreter's result (`set_out`); all answer 1 on success and 0 after a report.
#pragma once

#include "engine_export.h"
#include "interpreter.h"

namespace ovr {

// Substitution (rule system r, term t): a copy of t whose outermost subterms that r rewrites are
// rewritten and every other node is rebuilt from its substituted arguments and evaluated (subs_prog);
// or a copy of t walked top-down by "appls" with r (sub_prog).
OVR_EXPORT int subs_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int sub_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Traversals of a term x (rewritten in place) with a rule system y. At each node, in this order:
// ntb_prog "appls", the arguments, the canonical form; nbt_prog the arguments, "appls", the canonical
// form; ntb0_prog "appls", the arguments; stb_prog the canonical form, "appls", the arguments.
OVR_EXPORT int ntb_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int nbt_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int ntb0_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int stb_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
// Ordering of x with the rule systems y and z: top-down the canonical form and "appls" with (y, z), then
// bottom-up z applied again while it changes a node, and each node merged through the mark "mrg".
OVR_EXPORT int can_ord_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);

// A test hook: the procedure held by the name "GetTest" applied to "1,2,t", printed to standard output.
OVR_EXPORT int GetResTest(Handle<Interpreter>* interp, Handle<node>* args, int count);

}  // namespace ovr
