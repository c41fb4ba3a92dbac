// The number settings a rule module keeps in the system names USERAT and USEONLYORDER.
#include "interpreter.h"

namespace ovr {

bool Interpreter::userat() {
    const Handle<node>& value = value_of(names.USERAT);
    return is_int(value) && int_differs(value, 0);
}

void Interpreter::set_userat(int flag) {
    set_value(names.USERAT, make_int(static_cast<unsigned char>(flag)));
}

bool Interpreter::use_only_order() { return equal_leaf(value_of(names.USEONLYORDER), one_node); }

void Interpreter::set_use_only_order(int flag) {
    set_value(names.USEONLYORDER, make_int(static_cast<unsigned char>(flag)));
}

}  // namespace ovr
