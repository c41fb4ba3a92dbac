// The trace of rule systems: the list of traced systems, their display names and the trace's lines.
#include "trace.h"

#include <ostream>

#include "printer.h"
#include "rule_terms.h"
#include "rules.h"

namespace ovr {
namespace rules {
namespace {

// The traced-systems list has this many slots.
constexpr int kMaxTraced = 100;

// The newline comes before the line and not after it, so the line stays open for the text and the
// term that follow.
std::ostream& line_start(Interpreter& in, int indent) {
    in.out_stream() << '\n';
    print_spaces(in, indent);
    return in.out_stream();
}

// The rule numbered n in the source of the traced system: the rule list is followed one comma cell
// per earlier rule.
Handle<node> traced_rule(Interpreter& in, int number) {
    // For a list r1, (r2, r3), number 2 takes one step and returns the left side of that cell, r2.
    // Number 3 takes two steps and reaches r3, which is no comma cell and is returned as it is. A
    // number past the end also gives the last rule.
    Handle<node> rule = arg_of(arg_of(arg_of(in.traced_rs, 0), 1), 1);
    for (int i = 1; i < number && has_shape(rule, in.marks.comma, 2); ++i) rule = Handle<node>(rule->arg(1));
    return has_shape(rule, in.marks.comma, 2) ? Handle<node>(rule->arg(0)) : rule;
}

// An entry designates x when both name the same element of a name, or both lead to the same node.
bool designates(Interpreter& in, const Handle<node>& entry, const Handle<node>& x) {
    // Two names are settled here, so different names holding the same system do not match.
    if (in.is_name(entry) && in.is_name(x))
        return in.name_of(entry) == in.name_of(x) && in.name_index_of(entry) == in.name_index_of(x);
    // Lets an entry made by name be found by value, and the reverse. The test of a keeps two empty
    // results from counting as equal.
    Handle<node> a = in.deref(entry);
    return a && a == in.deref(x);
}

bool run_on(Interpreter& in) { return !is_zero(in, in.value_of(in.names.stop_trace_ent)); }

}  // namespace

void trace_application(Interpreter& in, const Handle<node>& term) {
    line_start(in, in.trace_indent) << in.trace_name->c_str() << ": t= " << std::flush;
    print_term(in, term);
}

void trace_rule(Interpreter& in, int number) {
    // The caller has raised trace_indent by 2 since the "t=" line, so taking 2 off lines this up
    // with it: at the outermost level 2 becomes 0.
    line_start(in, in.trace_indent - 2) << "Rule " << number << " is applicable" << std::flush;
    // run_on comes first, so that no prompt appears and no key is read when pauses are off.
    if (run_on(in) || step_prompt(in) != 1) return;
    print_spaces(in, in.trace_indent - 2);
    print_term(in, traced_rule(in, number));
    trace_pause(in);
}

void trace_new_term(Interpreter& in, const Handle<node>& term) {
    line_start(in, in.trace_indent - 2) << in.trace_name->c_str() << ": new t= " << std::flush;
    print_term(in, term);
}

void trace_not_applicable(Interpreter& in) {
    // Uses trace_indent unreduced, so the caller must have restored the level of the "t=" line by
    // now.
    line_start(in, in.trace_indent) << "System " << in.trace_name->c_str() << " is not applicable"
                                    << std::flush;
}

void trace_pause(Interpreter& in) {
    if (!run_on(in)) wait_ent_body(in);
}

}  // namespace rules

Handle<StringCell> rs_display_name(Interpreter& in, const Handle<node>& rs) {
    for (int i = 0; i < in.traced_count; ++i) {
        const Handle<node>& entry = in.traced_systems->arg(i);
        // Without the test of rs, an entry that leads to nothing would match an empty rs.
        if (!rs || in.deref(entry) != rs) continue;
        return in.is_name(entry) ? in.name_of(entry)->text : TermStore::make_text("????");
    }
    return {};
}

extern "C" int trace_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 1, "trace_fun")) return 0;
    // The list is created at the first use, when there is no array with slots yet.
    if (in.aryty_of(in.traced_systems) == 0) {
        in.traced_systems = in.make_node_with_mark(in.get_mark("array"), rules::kMaxTraced);
        in.traced_count = 0;
    }
    if (in.traced_count >= in.traced_systems->aryty()) {
        report(in, kError, "trace_fun: %d rule systems are traced already", in.traced_count);
        return 0;
    }
    // The argument is stored as given and not dereferenced, which keeps the name for display.
    // Duplicates are not looked for, so a system traced twice must be untraced twice.
    in.traced_systems->arg(in.traced_count++) = args[0];
    return 1;
}

extern "C" int untrace_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 1, "untrace_fun")) return 0;
    int found = 0;
    while (found < in.traced_count && !rules::designates(in, in.traced_systems->arg(found), args[0])) ++found;
    if (found == in.traced_count) {
        report(in, kWarning, "untrace: system not traced yet!");
        return 1;
    }
    Handle<node>& list = in.traced_systems;
    // Closes the gap and keeps the order, on which rs_display_name depends. Removing a from a, b,
    // c gives b, c, c; the count then drops to 2 and the spare last slot becomes NIL.
    for (int i = found; i + 1 < in.traced_count; ++i) list->arg(i) = list->arg(i + 1);
    list->arg(--in.traced_count) = in.make_nil();
    return 1;
}

}  // namespace ovr
