// Rewriting by rule systems: matching patterns, building right-hand sides, compiling rule systems into
// matching programs and applying them, the trace of traced systems, and the engine's built-in procedures.
//
// A rule system in source form is rs (variables) (rules): a comma list of variables (usually atoms) and
// a comma list of rules l = r (mark EQU) or IF(c, l = r). Compiled, it is a $compiled_rs node whose
// argument 0 keeps the source and argument 1 the program: Rs (template, instructions), where the
// template is an "array" node with one `_` slot per variable and the instructions are built from
// ADD(p1, p2), APPLMRK(match(pattern), k), APPLMRK(test(head), k), If(c, k) and rewrite(rhs, rule number).
// In compiled terms variable i is written var(i).
//
// Interpreter::call_procedure, which statements, evaluation and the can driver use to apply a rule
// system, is defined here: every program that uses an Interpreter links this library.
#pragma once

#include <span>
#include <vector>

#include "interpreter.h"

namespace ovr {

// Matching and right-hand sides. A binding slot that is empty, NIL or the atom `_` is unbound; bindings
// share the subject's nodes.

// True when the pattern matches the subject. Variables bind into the slots, and each index bound is
// pushed on the trail when one is given, so that a caller can undo the bindings of a failed attempt.
bool match_pattern(Interpreter& in, const Handle<node>& pattern, const Handle<node>& subject,
                   std::span<Handle<node>> slots, std::vector<int>* trail = nullptr);
// Matches into a copy of the binding array (a node whose argument i binds variable i): the bound copy,
// or a copy of the zero term when the pattern does not match. The array given is left unchanged.
Handle<node> do_match(Interpreter& in, const Handle<node>& pattern, const Handle<node>& subject,
                      const Handle<node>& bindings);
// The instance of a right-hand side or condition: variables become copies of their bindings, quoted
// sub-terms are copied without running anything, applications of rule systems rewrite their built
// argument, other applications are executed by Interpreter::apply, and every other new node passes the
// can driver. Arguments are built left to right, so procedure calls inside them run in that order.
Handle<node> build_rhs(Interpreter& in, const Handle<node>& term, std::span<const Handle<node>> bindings);

// Compilation.

// Give every rule of a source rule system its number 1, 2, ... as a last argument, or take it away;
// 0 after a message when the term is no rule system.
int enum_rules(Interpreter& in, const Handle<node>& rs);
int enum_clear(Interpreter& in, const Handle<node>& rs);
// The compiled form Rs (template, program) of a source rule system, which it changes in place; the rule
// system itself, after a message, when it cannot be compiled. Rules are grouped into shared head tests
// only where no term could match both of two rules whose order changes.
Handle<node> compile_rs(Interpreter& in, const Handle<node>& rs);
// Regroups a chain of one binary mark to the right in place, m(m(a, b), c) becoming m(a, m(b, c)); the
// root stays the same node. Terms of another aryty are left alone.
Handle<node> turn_right(Interpreter& in, const Handle<node>& t);

// Application.

// Applies the rule system to the term: compiles it once (a source rule system is replaced in place by
// its compiled node), then rewrites the term in place by the first rule that applies, setting `yes` to
// 1, or leaves it unchanged and sets `yes` to 0. 0 after "applr: not rs!" when rs is no rule system.
// Ends the request (throws) when the watchdog has fired or nested applications exhaust the stack.
int applr(Interpreter& in, const Handle<node>& term, const Handle<node>& rs);
// 1 when rs is a compiled rule system or could be compiled in place.
int ensure_compiled(Interpreter& in, const Handle<node>& rs);
// Runs a compiled form Rs (template, program) on the term; sets the rule number (0 when no rule
// applied) and `yes`. Always 1.
int run_rule_program(Interpreter& in, const Handle<node>& term, const Handle<node>& compiled);

// Trace.

// The name under which trace_fun registered the rule system, "????" when it was registered by value,
// empty when it is not traced.
Handle<StringCell> rs_display_name(Interpreter& in, const Handle<node>& rs);
// The trace's pauses at the console; in a hosted engine they only report. step_prompt answers 1 when the
// user asks to see the rule that applies.
void wait_ent_body(Interpreter& in);
int step_prompt(Interpreter& in);

// Procedures of the engine library, in the shape of every library procedure.
// Console dialogue, only in the console program: reads a typed term into args[0]; runs typed statements;
// waits for a key.
OVR_EXPORT int answer(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int user_statement(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int wait_ent(Handle<Interpreter>* interp, Handle<node>* args, int count);
// out := the term of the file args[0] names, looked up along INCLUDE; only files below the module folder.
OVR_EXPORT int get_term_file(Handle<Interpreter>* interp, Handle<node>* args, int count);
// Registers or unregisters a rule system (usually a NAME of one) for the trace.
OVR_EXPORT int trace_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int untrace_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
// applr (args[0] term, args[1] rule system).
OVR_EXPORT int applr_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
// out := do_match (pattern, subject, binding array).
OVR_EXPORT int do_match_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
// out := the instance of args[0] under the binding array args[1].
OVR_EXPORT int vsc_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
// out := compile_rs of a copy of the rule system, its rules not numbered.
OVR_EXPORT int compile_rs_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
// turn_right of args[0] in place; out := that term.
OVR_EXPORT int turn_right_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);

}  // namespace ovr
