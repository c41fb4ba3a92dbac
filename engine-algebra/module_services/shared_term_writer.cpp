/*
 * Two passes print a term finitely even when it loops back into itself. The first walks the nodes
 * by address and enters those reached again in the temporary name list. The second writes the term
 * recursively, putting name and index wherever such a node stands, then writes each listed node's
 * body after its name. The set of shared nodes is not cleared between calls, so a writer serves
 * one term.
 */
#include "shared_term_writer.h"

#include <ostream>
#include <utility>
#include <vector>

#include "infix_layout.h"
#include "stack_guard.h"

namespace ovr {

const char* string_text(const TermStore& ts, const Handle<node>& t) { return text_or_empty(ts.string_of(t)); }

SharedTermWriter::SharedTermWriter(Interpreter& in)
    : in_(in), os_(in.out_stream()), names_(new TempList()), add_(in.find_mark("ADD")) {}

// Walks the term depth first, arguments in order, and names each node when it is reached the second time;
// the list keeps them in that order. Node flags are left alone.
void SharedTermWriter::collect_shared(const Handle<node>& term) {
    // The root counts as seen from the start, so a loop back to it gives it a name. For t = f(t)
    // in prefix form the output is name[0], then a line with name[0] followed by f(name[0]).
    std::unordered_set<const node*> seen{term.get()};
    std::vector<std::pair<node*, int>> pending{{term.get(), 0}};
    while (!pending.empty()) {
        auto& [t, next] = pending.back();
        if (next == t->aryty()) {
            pending.pop_back();
            continue;
        }
        // The counter moves on before the push below, because growing the vector invalidates
        // references into it.
        const Handle<node>& a = t->arg(next++);
        if (!a) continue;
        if (!seen.insert(a.get()).second) {
            // A third visit finds the node in shared_ already and adds no second entry. No
            // repeated node is descended into again, which ends the walk on cycles.
            if (shared_.insert(a.get()).second) {
                TempName where;
                names_->add(a, where);
            }
            continue;
        }
        pending.emplace_back(a.get(), 0);
    }
}

int SharedTermWriter::write_tree(const Handle<node>& term) {
    if (!term) {
        os_ << "NIL" << std::flush;
        return 1;
    }
    names_->new_name(&in_);
    collect_shared(term);
    if (!write(term, true)) return 0;
    for (TempList* block = names_.get(); block != nullptr; block = block->next_block().get()) {
        for (int i = 0; i < block->count(); ++i) {
            os_ << '\n' << block->name_text()->c_str() << '[' << i << ']' << std::flush;
            // References are off for this node alone, or its line would hold just its own name;
            // its arguments are written with them on.
            if (!write(block->entry(i), false)) return 0;
        }
    }
    return 1;
}

int SharedTermWriter::write(const Handle<node>& t, bool references) {
    ensure_stack_room("Shared term writing");
    int written = 1;
    if (!t) {
        os_ << "NIL";
    } else if (references && shared_.count(t.get())) {
        TempName where;
        if (!names_->add(t, where) || where.index < 0) {
            report(in_, kError, "prn_cycle_inf():: error with tempnames ");
            return 0;
        }
        os_ << where.text->c_str() << '[' << where.index << ']';
    } else if (t->aryty() == 2 && t->mark() == in_.mk.COMPLEX) {
        os_ << "complex(";
        written = write(t->arg(0), true);
        os_ << ',';
        written = written && write(t->arg(1), true);
        os_ << ')';
    } else if (t->aryty() == 2 && t->mark() && (t->mark() == in_.mk.APPLMRK || t->mark()->has_infix_text())) {
        written = write_infix(t);
    } else if (t->aryty() > 0) {
        os_ << text_or_empty(in_.text_of(t->mark())) << '(';
        for (int i = 0; i < t->aryty() && written; ++i) {
            if (i > 0) os_ << ',';
            written = write(t->arg(i), true);
        }
        os_ << ')';
    } else {
        write_leaf(t);
    }
    os_ << std::flush;
    return written;
}

int SharedTermWriter::write_infix(const Handle<node>& t) {
    // Operands come back through write with references on, so shared ones inside an infix term
    // also appear as names.
    return ovr::write_infix(in_, os_, t, add_, InfixStyle::shared_tree,
                            [this](const Handle<node>& operand) { return write(operand, true) != 0; });
}

void SharedTermWriter::write_leaf(const Handle<node>& t) {
    const BuiltinMarks& mk = in_.mk;
    const Handle<mark>& m = t->mark();
    if (m == mk.NIL) {
        os_ << "()";
    } else if (m == mk.INTEGER) {
        write_signed(TermStore::int_to_mpz(t).get_str(10));
    } else if (m == mk.FLOAT) {
        write_signed(in_.float_to_text(in_.float_of(t)->value));
    } else if (m == mk.STRING) {
        os_ << string_text(in_, t);
    } else if (m == mk.BINARY) {
        Handle<StringCell> bytes = in_.string_of(t);
        os_ << "binary(";
        // Written by length, so a zero byte in the data does not end the output.
        if (bytes && bytes->has_buffer()) os_.write(bytes->c_str(), t->size());
        os_ << ')';
    } else if (m == mk.ATOM) {
        os_ << text_or_empty(in_.text_of(in_.atom_of(t)));
    } else if (m == mk.NAME) {
        Handle<name> n = in_.name_of(t);
        os_ << (n ? text_or_empty(n->text) : "");
        if (n && n->aryty() > 1) os_ << '[' << in_.name_index_of(t) << ']';
    } else {
        os_ << text_or_empty(in_.text_of(m));
    }
}

void SharedTermWriter::write_signed(const std::string& digits) {
    // Brackets keep a minus sign apart from an operator before it: -5 becomes (-5).
    if (!digits.empty() && digits[0] == '-')
        os_ << '(' << digits << ')';
    else
        os_ << digits;
}

}  // namespace ovr
