// The writer of engine text: a formula, or part of a row, in the dialect the rule modules read. The
// editor's operators carry a "!" ("+!", "*!"), numeric fractions are written "n//d" and mixed numbers
// "w#!(n//d)"; a minus becomes "+!" and a negated operand, so every module sees sums of signed terms.
#pragma once

#include <list>
#include <string>

namespace formulapad {

class CLexem;

class EngineTextWriter {
public:
    using Position = std::list<CLexem*>::const_iterator;

    // Never fails: an element without an engine form writes " (NotImplemented) " (an operator "???").
    static std::string Write(const CLexem& element);
    // The elements of one row from `first` up to, not including, `end` (a selection inside the row).
    static std::string WriteRange(Position first, Position end);
};

}  // namespace formulapad
