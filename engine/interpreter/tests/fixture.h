// An Interpreter set up with its streams captured, a small procedure table standing in for the library
// tables, a hook standing in for the rule machinery, and builders for statements and procedures.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "printer.h"
#include "procedure_table.h"

namespace ovr::testing {

// Rule application goes to whatever function the test puts in apply_rules, so one test can rewrite
// the term in place and another can count or decline calls. Returning 0 stands for no rules having
// been applied.
class ScriptedInterpreter : public ProcedureTableInterpreter {
public:
    int call_procedure(const Handle<node>& term, const Handle<node>& rules) override {
        // Calling an empty std::function throws std::bad_function_call, so a test that sets no
        // hook needs this check.
        return apply_rules ? apply_rules(term, rules) : 0;
    }

    std::function<int(const Handle<node>&, const Handle<node>&)> apply_rules;
};

// Records the texts of its arguments.
inline int note(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    // The cast is unchecked. It holds because the fixture registers note only on the
    // ScriptedInterpreter it creates itself.
    auto& in = static_cast<ScriptedInterpreter&>(**interp);
    std::string line;
    // A space goes before each text but the first, so the arguments 1 and 2 are recorded as "1 2"
    // and a call without arguments as an empty string.
    for (int i = 0; i < count; ++i) line += (i > 0 ? " " : "") + term_text(in, args[i]);
    in.notes.push_back(line);
    return 1;
}

class InterpreterTest : public ::testing::Test {
protected:
    InterpreterTest() : in_(new ScriptedInterpreter()), in(*in_) {
        in.init();
        in.set_out_stream(&out);
        in.set_err_stream(&err);
        in.procedures["note"] = {note, "0V"};
        // One function serves both marks: it looks at the mark's text and compares for less, adds
        // otherwise.
        set_can("plus", small_arithmetic);
        set_can("less", small_arithmetic);
    }

    // A binary mark with a native canonical function.
    void set_can(const char* mark_text, CanFunction f) {
        Handle<mark> m = in.get_mark(mark_text);
        // The canonical functions bound here read arg(0) and arg(1), so the mark has to take two
        // arguments.
        m->set_aryty(2);
        m->set_can_slot(Handle<node>::from_raw(new CanFnCell(f)), 0);
    }

    Handle<node> atom(const char* text) { return in.make_atom_node(in.get_atom(text)); }
    Handle<node> integer(int32_t v) { return in.make_int(v); }
    Handle<node> str(const char* text) { return in.make_string(text); }
    Handle<node> ref(const char* name_text, int index = 0) {
        return in.make_name_node(in.get_name(name_text), index);
    }
    Handle<node> t(const char* mark_text, std::initializer_list<Handle<node>> args) {
        return in.make_node(in.get_mark(mark_text), args);
    }
    Handle<node> pair(const Handle<node>& a, const Handle<node>& b) { return in.make_pair(a, b); }
    // Nests the statements to the right: seq({a, b, c}) starts from c and becomes pair(a, pair(b,
    // c)). A single statement comes back unwrapped. The list must not be empty, since back() needs
    // an element.
    Handle<node> seq(std::initializer_list<Handle<node>> statements) {
        std::vector<Handle<node>> s(statements);
        Handle<node> chain = s.back();
        // The index is tested before it is decremented, so the body sees size - 2 down to 0 and
        // the unsigned value causes no extra pass.
        for (size_t i = s.size() - 1; i-- > 0;) chain = pair(s[i], chain);
        return chain;
    }
    Handle<node> call(const Handle<node>& f, const Handle<node>& x) {
        return in.make_node(in.mk.APPLMRK, {f, x});
    }
    Handle<node> set(const char* name_text, const Handle<node>& e) {
        return in.make_node(in.marks.ASS, {ref(name_text), e});
    }
    Handle<node> if_(const Handle<node>& c, const Handle<node>& s) {
        return in.make_node(in.marks.IF, {c, s});
    }
    Handle<node> note_of(const Handle<node>& x) { return call(atom("note"), x); }
    Handle<node> ret(const Handle<node>& v) { return call(atom("return"), v); }
    // proc (parameters) body, and proc (parameters) loc (locals) body, as the reader builds them.
    Handle<node> proc(const Handle<node>& params, const Handle<node>& body) {
        return call(atom("proc"), call(params, body));
    }
    Handle<node> proc(const Handle<node>& params, const Handle<node>& locals, const Handle<node>& body) {
        return proc(params, call(atom("loc"), call(locals, body)));
    }

    // Returns the slot itself, so a test can replace the node by assignment as well as compare
    // which node it holds.
    Handle<node>& value(const char* name_text) { return in.value_of(in.get_name(name_text)); }
    std::string text(const Handle<node>& term) { return term_text(in, term); }
    std::string value_text(const char* name_text) { return text(value(name_text)); }
    void run(const Handle<node>& statement) { in.run(statement); }

    // Only the contents are exchanged. The stream object stays where it is, so the pointer given
    // to the interpreter remains valid and the next check starts from an empty stream.
    std::string take_out() { return std::exchange(out, std::ostringstream()).str(); }
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    // Declaration order matters: the streams come before in_ so that they outlast it, and in_
    // comes before in, which is bound to the object it holds.
    std::ostringstream out, err;
    Handle<ScriptedInterpreter> in_;
    ScriptedInterpreter& in;
};

}  // namespace ovr::testing
