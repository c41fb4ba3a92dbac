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

// The trace fields and the rule number belong to one application: a nested one saves and restores
// them, also when a request ends by an exception inside it. The name and the traced system are moved
// out meanwhile, not copied: they are read only while the trace flag is set, and the scope clears it.
class TraceScope {
  public:
    explicit TraceScope(Interpreter& in)
        : in_(in),
          flag_(in.trace_flag),
          indent_(in.trace_indent),
          rule_(in.rule_number),
          name_(std::move(in.trace_name)),
          rs_(std::move(in.traced_rs)) {
        in.trace_flag = 0;
    }
    ~TraceScope() {
        in_.trace_flag = flag_;
        in_.trace_indent = indent_;
        in_.rule_number = rule_;
        // Swapped back: what the application left there is released with the members.
        in_.trace_name.swap(name_);
        in_.traced_rs.swap(rs_);
    }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

  private:
    Interpreter& in_;
    int flag_, indent_, rule_;
    Handle<StringCell> name_;
    Handle<node> rs_;
};

}  // namespace ovr::rules
