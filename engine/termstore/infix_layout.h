// The one writer of infix nodes, shared by the engine-text printer and the module services' shared-term
// writer: the mark's infix text between the two operands, with the brackets that the priorities and the
// left-associative flag require. The two texts differ in three rules, set by the style.
#pragma once

#include "term_store.h"
#include "text_out.h"

namespace ovr {

enum class InfixStyle {
    // Engine text, read back by the reader: an operand of the mark's own priority on the left of a
    // left-associative mark needs no brackets whatever its mark, a leaf on the right needs none either, and
    // the two sides of an application are always kept apart by a blank.
    engine_text,
    // The tree text of the module services: only a left operand of the mark itself goes without brackets,
    // every right operand but an atom is bracketed under a left-associative mark of no lower priority, and
    // an application gets a blank only between a leaf and a leaf or another application.
    shared_tree,
};

struct InfixBrackets {
    bool left = false;
    bool right = false;
    // A blank between the operands, for an application whose right side is not bracketed.
    bool blank = false;
};

// Whether the brackets of such a node depend on the mark "ADD": those of Component sums do.
bool infix_needs_add(const TermStore& ts, const Handle<node>& t);

// The brackets of a node of aryty 2 whose mark is infix or APPLMRK. `add` is the module's mark "ADD"
// (empty when there is none): Component sums take their brackets from its priority.
InfixBrackets infix_brackets(const TermStore& ts, const Handle<node>& t, const Handle<mark>& add,
                             InfixStyle style);

// Writes such a node to a stream or a string; each operand goes through write_operand(const Handle<node>&),
// which answers false to stop the writing. Answers false when an operand did.
template <class Out, class WriteOperand>
bool write_infix(const TermStore& ts, Out& out, const Handle<node>& t, const Handle<mark>& add,
                 InfixStyle style, WriteOperand&& write_operand) {
    const Handle<mark>& m = t->mark();
    InfixBrackets brackets = infix_brackets(ts, t, add, style);
    if (brackets.left) put_char(out, '(');
    if (!write_operand(t->arg(0))) return false;
    if (brackets.left) put_char(out, ')');
    if (m != ts.mk.APPLMRK) put_text(out, text_or_empty(m->infix));
    if (brackets.blank) put_char(out, ' ');
    if (brackets.right) put_char(out, '(');
    if (!write_operand(t->arg(1))) return false;
    if (brackets.right) put_char(out, ')');
    return true;
}

}  // namespace ovr
