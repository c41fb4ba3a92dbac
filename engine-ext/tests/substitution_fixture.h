// An Interpreter whose procedure "appls" applies a rule system like the engine's application and notes
// the term it was given, and whose canonical form notes every term it is taken of, so that tests read
// the order of a traversal's steps from the notes.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ovrrep.h"
#include "printer.h"
#include "procedure_table.h"
#include "reader.h"
#include "rules.h"

namespace ovr::testing {

using TableInterpreter = ProcedureTableInterpreter;

// Notes "appls <term>" (with the number of handles when there are three) and applies args[1].
inline int noting_appls(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    auto& in = static_cast<TableInterpreter&>(**interp);
    in.notes.push_back((count == 3 ? "appls3 " : "appls ") + term_text(in, args[0]));
    return applr(in, args[0], args[1]);
}

// Notes "can <term>", then the canonical form the engine would take.
inline int noting_can(Handle<Interpreter>* interp, Handle<node>* term) {
    auto& in = static_cast<TableInterpreter&>(**interp);
    in.notes.push_back("can " + term_text(in, *term));
    return poly_can(interp, term);
}

class SubstitutionTest : public ::testing::Test {
  protected:
    SubstitutionTest() : in_(new TableInterpreter()), in(*in_) {
        in.init();
        in.set_out_stream(&out);
        in.set_err_stream(&err);
        in.procedures["appls"] = {noting_appls, "0VV"};
        source(R"(MARKS EQU(2, 8, "=", 0), f(2), g(1), h(3), k(2), mrg(1), nothing(1);
NAMES None, R;
None := rs x (nothing(x) = x);)");
    }

    void source(const std::string& text) {
        ASSERT_TRUE(read_source(in, kTextSource, TermStore::make_text(text)));
    }
    void note_canonical_forms() { in.set_can_driver(noting_can); }
    // The notes taken since the last call.
    std::vector<std::string> notes() { return std::exchange(in.notes, {}); }

    int call(ExtProcedure f, std::vector<Handle<node>> args) {
        int count = static_cast<int>(args.size());
        args.resize(Interpreter::kMaxArguments);
        Handle<Interpreter> self(&in);
        return f(&self, args.data(), count);
    }

    Handle<node> read(const std::string& text) { return read_string_term(in, TermStore::make_text(text)); }
    Handle<node>& value(const char* name_text) { return in.value_of(in.get_name(name_text)); }
    std::string text(const Handle<node>& t) { return term_text(in, t); }
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    std::ostringstream out, err;
    Handle<TableInterpreter> in_;
    TableInterpreter& in;
};

}  // namespace ovr::testing
