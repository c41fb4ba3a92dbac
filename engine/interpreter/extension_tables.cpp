// Binding of library functions by name. The procedure and canonical-function tables are not read yet:
// no procedure binds, and a mark's canonical form is what its slots already hold.
#include "interpreter.h"

namespace ovr {

bool Interpreter::bind_procedure(const Handle<node>&, ProcCall&) { return false; }

CanFunction Interpreter::can_function_of(const Handle<mark>& m) {
    // Slot 0 is empty, the marker (the rule system of slot 1 stands in), or the bound function's cell.
    if (!m || !m->slot(0).valid()) return nullptr;
    return static_cast<CanFnCell*>(m->slot(0).raw())->fn;
}

const Handle<node>& Interpreter::can_procedure_of(const Handle<mark>& m) {
    static const Handle<node> none;
    return m ? m->slot(1) : none;
}

}  // namespace ovr
