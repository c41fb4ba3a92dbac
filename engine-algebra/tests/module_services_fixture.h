// An Interpreter for the procedures that rule modules call: rules written l = r, the marks the tests
// use, captured streams, and calls with the argument array a rule module's call hands over.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ovralg.h"
#include "printer.h"
#include "reader.h"
#include "rules.h"

namespace ovr::testing {

class ModuleServicesTest : public ::testing::Test {
  protected:
    ModuleServicesTest() : in_(Interpreter::create()), in(*in_) {
        in.init();
        in.set_out_stream(&out);
        in.set_err_stream(&err);
        source(R"(MARKS EQU(2, 8, "=", 0), IF(2), f(2), g(1), h(3), k(2), s(1), done(1), plus(2);)");
        bind("plus", add_can);
    }

    void source(const std::string& text) {
        ASSERT_TRUE(read_source(in, kTextSource, TermStore::make_text(text)));
    }
    void bind(const char* mark_text, CanFunction f) {
        in.get_mark(mark_text)->set_can_slot(Handle<node>::from_raw(new CanFnCell(f)), 0);
    }

    // Calls a procedure with the arguments in an array of the size a rule module's call hands over.
    int call(ExtProcedure f, std::vector<Handle<node>> args) {
        int count = static_cast<int>(args.size());
        args.resize(Interpreter::kMaxArguments);
        return f(&in_, args.data(), count);
    }

    Handle<node> read(const std::string& text) { return read_string_term(in, TermStore::make_text(text)); }
    Handle<node> atom(const char* text) { return in.make_atom_node(in.get_atom(text)); }
    Handle<node> variable(const char* name_text) { return in.make_name_node(in.get_name(name_text), 0); }
    Handle<node>& value(const char* name_text) { return in.value_of(in.get_name(name_text)); }
    std::string text(const Handle<node>& t) { return term_text(in, t); }
    bool yes_is(const Handle<node>& truth) { return in.equal_leaf(value("yes"), truth); }

    std::string take_out() { return std::exchange(out, std::ostringstream()).str(); }
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    std::ostringstream out, err;
    Handle<Interpreter> in_;
    Interpreter& in;
};

}  // namespace ovr::testing
