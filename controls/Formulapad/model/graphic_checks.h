// Whether the formula the graph program typed has the form it expects: a point "A(1;2)", a line given by an
// equation, an expression, a point or an interval on the number axis, or a bare name. The formula is read
// as typed; parts of it are tried in scratch editor cores, so the formula itself never changes.
#pragma once

#include "fp_exception.h"

namespace formulapad {

class CFormulaEditorCore;

enum GrFormulaCheckFlags : int {
    CF_DEFAULT = 0,         // name "(" signed number, point or equation ")"
    CF_NAME_ONLY = 2,       // a name and nothing else
    CF_POINT = 4,           // name "(" point ")"
    CF_EQUATION = 8,        // name "(" equation ")"
    CF_EXPRESSION = 16,     // name "(" expression ")"
    CF_AXIS_POINT = 32,     // name "(" one expression ")"
    CF_AXIS_INTERVAL = 64,  // a name followed by an interval
};

// 1 when the formula has the form; else 0, with code 5 and "Error: Maybe, wrong syntax." in the error
// record when one is given. Any other failure shows "Unknown error." through the core's messages.
int CheckGraphicFormula(CFormulaEditorCore& core, int flags, CFPException* error = nullptr);

}  // namespace formulapad
