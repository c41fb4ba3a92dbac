// The lines the trace of a traced rule system writes to the output stream while it is applied.
#pragma once

#include "interpreter.h"

namespace ovr::rules {

// "<name>: t= <term>" as the application of a traced system begins.
void trace_application(Interpreter& in, const Handle<node>& term);
// "Rule <n> is applicable", and on request the rule's source text.
void trace_rule(Interpreter& in, int number);
// "<name>: new t= <term>" once the right-hand side is built.
void trace_new_term(Interpreter& in, const Handle<node>& term);
// "System <name> is not applicable".
void trace_not_applicable(Interpreter& in);
// A pause after a step, unless stop_trace_ent says to run on.
void trace_pause(Interpreter& in);

}  // namespace ovr::rules
