// The request entry points: a procedure of the rule module applied to a term read from engine text,
// answered with the printed result.
#include <cerrno>
#include <string>

#include "interpreter.h"
#include "printer.h"
#include "reader.h"

namespace ovr {

Handle<node> Interpreter::entry_procedure(int solve_type) {
    // The rule module defines dot over EXTERNFUNCS so that dot(EXTERNFUNCS, solve type) evaluates to
    // the entry procedure; a solve type it does not know leaves the dot term as it is.
    if (entry_dot_symbols_ != symbols_changed) {
        entry_dot_ = find_mark("dot");
        entry_dot_symbols_ = symbols_changed;
    }
    const Handle<mark>& dot = entry_dot_;
    Handle<node> entry;
    if (dot) entry = evaluate(make_node(dot, {make_name_node(names.EXTERNFUNCS, 0), make_int(solve_type)}));
    if (!entry || is_nil(entry) || entry->mark() == dot)
        throw request_error("Can't allocate procedure with id = " + std::to_string(solve_type));
    return is_name(entry) ? name_slot_of(entry) : entry;
}

void Interpreter::apply_and_print(const Handle<node>& procedure, const Handle<StringCell>& text,
                                  const char* failure, std::string& printed) {
    ReadOutcome read;
    Handle<node> argument = read_string_term(*this, text, &read);
    // A text refused as a whole (nested too deeply, too many errors, too little stack) is no request.
    if (read.refused) {
        if (timed_out()) throw kTimeOutCode;
        throw request_error("The request text was refused");
    }
    Handle<node> call = make_node(mk.APPLMRK, {procedure, argument});
    if (!apply(call)) throw request_error(failure);
    // The call node holds the outcome of whatever was applied: the result of a procedure, or the term a
    // rule system rewrote, which never reaches `result`.
    printed.clear();
    append_term_text(*this, printed, call, kPrintDepth);
    result.release();
}

void Interpreter::get_result(int solve_type, const Handle<StringCell>& task, std::string& printed) {
    errno = 0;
    if (!task) throw request_error("Null argument in GetResult");
    apply_and_print(entry_procedure(solve_type), task, "\nError function call in GetResult ", printed);
}

Handle<StringCell> Interpreter::get_named_result(const Handle<StringCell>& procedure,
                                                 const Handle<StringCell>& text) {
    if (!procedure || !text) throw request_error("Null argument in GetResult");
    Handle<name> n = find_name(procedure->c_str());
    if (!n) {
        out_stream() << "Can't allocate procedure " << procedure->c_str();
        return {};
    }
    std::string printed;
    apply_and_print(n->value(), text, "Error function call in GetResult ", printed);
    return make_text(printed);
}

}  // namespace ovr
