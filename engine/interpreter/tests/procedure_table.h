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

}  // namespace ovr::testing
