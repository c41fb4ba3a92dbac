// The number settings a rule module keeps in the system names USERAT and USEONLYORDER.
#include "interpreter.h"

namespace ovr {

void Interpreter::set_userat(int flag) {
    set_value(names.USERAT, make_int(static_cast<unsigned char>(flag)));
}

void Interpreter::set_use_only_order(int flag) {
    set_value(names.USEONLYORDER, make_int(static_cast<unsigned char>(flag)));
}

}  // namespace ovr
