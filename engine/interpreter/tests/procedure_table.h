// An Interpreter whose library procedures come from a small table the test fills, standing in for the
// procedure table files and the libraries they name.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "interpreter.h"

namespace ovr::testing {

class ProcedureTableInterpreter : public Interpreter {
public:
    struct Procedure {
        ExtProcedure fn;
        std::string specifier;
    };

    bool bind_procedure(const Handle<node>& called, ProcCall& call) override {
        Handle<atom> a = atom_of(called);
        auto it = a ? procedures.find(a->text->c_str()) : procedures.end();
        if (it == procedures.end()) return false;
        call.fn = it->second.fn;
        std::strncpy(call.specifier, it->second.specifier.c_str(), ProcCall::kMaxSpecifier);
        return true;
    }

    std::map<std::string, Procedure> procedures;
    std::vector<std::string> notes;  // what a test's recording procedure received, one entry per call
};

// Small-integer order for the mark less and the sum for any other mark it is bound to, as a library's
// canonical functions would do it.
inline int small_arithmetic(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    if (!in.is_small_int(t->arg(0)) || !in.is_small_int(t->arg(1))) return 0;
    int a = in.int_of(t->arg(0))->value, b = in.int_of(t->arg(1))->value;
    bool less = std::strcmp(in.text_of(t->mark())->c_str(), "less") == 0;
    in.assign(t, in.make_int(less ? a < b : a + b));
    return 1;
}

}  // namespace ovr::testing
