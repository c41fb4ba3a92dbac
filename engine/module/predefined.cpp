/*
 * Lists the engine objects that modules address by fixed numbers, and the marks that the Init
 * section fills. In both lists the position is part of the module format: ModuleWriter derives
 * numbers from it.
 */
#include "predefined.h"

namespace ovr {

// Inserting or reordering an entry renumbers all that follow in its array and breaks existing
// modules. The comma mark, at position 28, is number 29. A lookup that finds nothing must keep its
// place.
PredefinedObjects::PredefinedObjects(Interpreter& in)
    : marks{in.mk.INTEGER,    in.mk.FLOAT,     in.mk.STRING,     in.mk.BINARY, in.mk.ATOM,       in.mk.NAME,
            in.mk.RAT,        in.mk.APPLMRK,   in.mk.ARRAYMRK,   in.mk.NIL,    in.mk.COMPLEX,    in.mk.DEGREE,
            in.mk.RAD,        in.mk.Real_Num,  in.mk.Period_Num, in.mk.Factor, in.mk.Component,  in.mk.Append,
            in.mk.MComponent, in.mk.GLAlgebra, in.mk.Interval,   in.marks.var, in.marks.rewrite, in.marks.If,
            in.marks.match,   in.marks.test,   in.mk.Sets,       in.mk.AA,     in.marks.comma},
      atoms{in.atoms.Rs,  in.atoms.return_,     in.atoms.any,       in.atoms.loc,      in.atoms.entry,
            in.atoms.any, in.find_atom("proc"), in.find_atom("rs"), in.find_atom("_s")},
      nodes{in.statement_stack,
            in.saved_stacks,
            in.result,
            in.in_value,
            in.one_node,
            in.zero_node,
            in.extcan_value,
            in.proc_atom_node,
            in.any_node,
            in.rs_atom_node,
            in.value_of(in.names.skip_key),
            in.value_of(in.names.step_key)},
      names{in.find_name("yes"), in.names.atoms,      in.names.mstack,     in.names.hmstack, in.names.n_loc,
            in.names.n_par,      in.names.n_locstack, in.names.n_parstack, in.names.out,     in.names.in} {}

// Pointers into the Interpreter itself, so assigning through one replaces the engine's mark; they
// are valid only while it lives.
std::array<Handle<mark>*, 16> init_section_marks(Interpreter& in) {
    InterpreterMarks& m = in.marks;
    return {&m.compiled_rs, &m.colon, &m.EQU, &m.LL, &m.ASS, &m.do_,  &m.IF,     &m.ELSE,
            &m.while_,      &m.quote, &m.arg, &m.VL, &m.vl,  &m.rmrk, &m.intern, &m.procedure_stack};
}

}  // namespace ovr
