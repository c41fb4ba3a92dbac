// Binding of library functions by name, through the procedure and canonical-function tables.
#include <cstring>

#include "interpreter.h"

namespace ovr {
namespace {

// The spare slot of an atom that names a library procedure: its bound record, valid while the procedure
// table keeps the revision it was bound in. Rule programs call the same few procedures on every request,
// and this spares looking the name up each time.
class BoundProcedureCell : public RefCounted {
  public:
    BoundProcedureCell(const ProgDescr* record, uint64_t revision) : record(record), revision(revision) {}
    const ProgDescr* const record;
    const uint64_t revision;
};

}  // namespace

bool Interpreter::bind_procedure(const Handle<node>& called, ProcCall& call) {
    Handle<atom> a = atom_of(called);
    if (!a || !a->text.valid() || !a->text->has_buffer()) return false;
    const ProgDescr* record = nullptr;
    if (a->spare.valid() && static_cast<const BoundProcedureCell*>(a->spare.raw())->revision ==
                                extensions.procedures_revision()) {
        record = static_cast<const BoundProcedureCell*>(a->spare.raw())->record;
    } else {
        record = extensions.bind_procedure(a->text->c_str());
        if (record == nullptr) return false;
        a->spare = Handle<node>::from_raw(new BoundProcedureCell(record, extensions.procedures_revision()));
    }
    call.fn = reinterpret_cast<ExtProcedure>(record->bound);
    // Tables refuse longer specifiers, so the copy is whole.
    std::strncpy(call.specifier, record->specifier.c_str(), ProcCall::kMaxSpecifier);
    call.specifier[ProcCall::kMaxSpecifier] = '\0';
    return true;
}

CanFunction Interpreter::look_up_can_function(const Handle<mark>& m) {
    // Slot 0 is the bound function's cell, the marker (the rule system of slot 1 stands in, and the table
    // is never asked), a cell without a function (the table had no record for the mark's name when it was
    // last asked; it is asked again once it changes) or empty: not looked up yet, or looked up in vain.
    // can_function_of answered the first two and a cell of the table's current revision; the others
    // come here.
    if (!m || !m->text.valid() || !m->text->has_buffer()) return nullptr;
    Handle<node>& slot = m->slot(0);
    auto f = reinterpret_cast<CanFunction>(extensions.find_can_function(m->text->c_str()));
    // The slot is typed by its use: slot 0 of a mark holds the function's cell. A record whose export
    // could not be had leaves the slot empty, so the next use tries again.
    if (f != nullptr)
        slot = Handle<node>::from_raw(new CanFnCell(f));
    else if (!extensions.lists_mark(m->text->c_str()))
        slot = Handle<node>::from_raw(CanFnCell::absent(extensions.canonicals_revision()));
    else
        slot.release();
    return f;
}

const Handle<node>& Interpreter::can_procedure_of(const Handle<mark>& m) {
    static const Handle<node> none;
    return m ? m->slot(1) : none;
}

}  // namespace ovr
