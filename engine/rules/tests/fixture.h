// An Interpreter whose procedure table holds a recording procedure and applr, with its streams captured
// and rule sources read from text.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "printer.h"
#include "procedure_table.h"
#include "reader.h"
#include "rules.h"

namespace ovr::testing {

using TableInterpreter = ProcedureTableInterpreter;

// Records the text of its argument; its result is the argument.
inline int note(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    auto& in = static_cast<TableInterpreter&>(**interp);
    in.notes.push_back(count > 0 ? term_text(in, args[0]) : "");
    if (count > 0) in.set_out(args[0]);
    return 1;
}

// Marks the rule sources of the tests use; "=" builds rules and "," lists.
constexpr const char* kPrelude = R"(
MARKS EQU(2, 8, "=", 0), IF(2), f(2), g(1), h(3), k(2), s(1), plus(2), fib(1), add(2), less(2), array, done(1);
)";

class RulesTest : public ::testing::Test {
  protected:
    RulesTest() : in_(new TableInterpreter()), in(*in_) {
        in.init();
        in.set_out_stream(&out);
        in.set_err_stream(&err);
        saved_cerr_ = std::cerr.rdbuf(reader_messages.rdbuf());
        in.procedures["note"] = {note, "0V"};
        in.procedures["applr"] = {applr_fun, "0VV"};
        // The marks are declared before their functions are set: declaring a mark again is reported.
        source(kPrelude);
        set_can("add", small_arithmetic);
        set_can("less", small_arithmetic);
    }
    ~RulesTest() override { std::cerr.rdbuf(saved_cerr_); }

    // A binary mark with a native canonical function.
    void set_can(const char* mark_text, CanFunction f) {
        Handle<mark> m = in.get_mark(mark_text);
        m->set_aryty(2);
        m->set_can_slot(Handle<node>::from_raw(new CanFnCell(f)), 0);
    }
    // A mark whose canonical form is the rule system a name holds.
    void set_can_rules(const char* mark_text, const char* name_text) {
        Handle<mark> m = in.get_mark(mark_text);
        m->set_can_slot(Handle<node>::marker(), 0);
        m->set_can_slot(value(name_text), 1);
    }

    void source(const std::string& text) {
        ASSERT_TRUE(read_source(in, kTextSource, TermStore::make_text(text)));
    }
    Handle<node> term(const std::string& text) { return read_string_term(in, TermStore::make_text(text)); }
    // The term with the atoms X, Y, Z and W replaced by the pattern variables 0 to 3.
    Handle<node> pattern(const std::string& text) { return with_vars(term(text)); }
    Handle<node> var(int i) { return in.make_node(in.marks.var, {in.make_int(i)}); }
    Handle<node> atom(const char* text) { return in.make_atom_node(in.get_atom(text)); }
    Handle<node>& value(const char* name_text) { return in.value_of(in.get_name(name_text)); }

    std::string text(const Handle<node>& t) { return term_text(in, t); }
    std::string value_text(const char* name_text) { return text(value(name_text)); }
    // Every compound node in prefix form under its mark's name, var(i) as #i, other leaves as printed.
    std::string shape(const Handle<node>& t) {
        if (t.empty()) return "NULL";
        if (in.is_nil(t)) return "NIL";
        if (t->mark() == in.marks.var && in.is_small_int(t->arg(0))) return "#" + text(t->arg(0));
        if (t->aryty() == 0) return text(t);
        std::string s = std::string(in.text_of(t->mark())->c_str()) + "(";
        for (int i = 0; i < t->aryty(); ++i) s += (i > 0 ? "," : "") + shape(t->arg(i));
        return s + ")";
    }

    // Applies the rule system a name holds to the term read from the text; the term as it is after.
    std::string rewrite(const char* rs_name, const std::string& subject) {
        Handle<node> t = term(subject);
        applr(in, t, value(rs_name));
        return text(t);
    }
    bool yes() { return in.equal_leaf(value("yes"), in.one_node); }

    std::string take_out() { return std::exchange(out, std::ostringstream()).str(); }
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    std::ostringstream out, err, reader_messages;
    Handle<TableInterpreter> in_;
    TableInterpreter& in;

  private:
    Handle<node> with_vars(const Handle<node>& t) {
        if (in.is_atom(t)) {
            const std::string a = in.atom_of(t)->text->c_str();
            std::size_t i = std::string("XYZW").find(a);
            return a.size() == 1 && i != std::string::npos ? var(static_cast<int>(i)) : t;
        }
        for (int i = 0; t && i < t->aryty(); ++i) t->arg(i) = with_vars(t->arg(i));
        return t;
    }

    std::streambuf* saved_cerr_;
};

}  // namespace ovr::testing
