// The flag through which a rule system tells that one of its rules applied: the value of the rule
// language's name "yes".
#pragma once

#include "interpreter.h"

namespace ovr {

inline bool rule_applied(Interpreter& in) {
    return in.equal_leaf(in.value_of(in.get_name("yes")), in.one_node);
}

}  // namespace ovr
