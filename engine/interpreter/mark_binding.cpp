// Run-time rebinding of a mark's canonical form: the algebra library switches a mark between its native
// function, a rule system and a function chosen by key word.
#include "interpreter.h"

namespace ovr {

int Interpreter::unbind_can_function(const Handle<mark>& m) {
    if (m) m->set_can_slot(Handle<node>(), 0);
    return 1;
}

int Interpreter::mark_can_by_procedure(const Handle<mark>& m) {
    if (m) m->set_can_slot(Handle<node>::marker(), 0);
    return 1;
}

int Interpreter::set_can_procedure(const Handle<mark>& m, const Handle<node>& rule_system) {
    if (m) m->set_can_slot(rule_system, 1);
    return 1;
}

CanFunction Interpreter::find_can_function_by_key(std::string_view key) {
    return reinterpret_cast<CanFunction>(extensions.find_can_function_by_key(key));
}

}  // namespace ovr
