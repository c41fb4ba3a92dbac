#include "infix_layout.h"

namespace ovr {
namespace {

int priority(const Handle<node>& t) { return t && t->mark() ? t->mark()->priority() : 0; }
bool has_arguments(const Handle<node>& t) { return t && t->aryty() > 0; }

}  // namespace

bool infix_needs_add(const TermStore& ts, const Handle<node>& t) {
    const Handle<node>& r = t->arg(1);
    return t->mark() == ts.mk.Component || (r && r->mark() == ts.mk.Component);
}

// An operand binding less tightly than the mark is bracketed on either side, one binding equally only on
// the right; the style's rules and those of Component sums then adjust that.
InfixBrackets infix_brackets(const TermStore& ts, const Handle<node>& t, const Handle<mark>& add,
                             InfixStyle style) {
    const Handle<mark>& m = t->mark();
    const Handle<node>& l = t->arg(0);
    const Handle<node>& r = t->arg(1);
    int p = m->priority();
    bool left_assoc = m->left_assoc();
    bool engine_text = style == InfixStyle::engine_text;

    bool left_unbracketed = engine_text ? left_assoc && priority(l) == p : l && l->mark() == m && left_assoc;
    InfixBrackets b;
    b.left = !(!l || p < priority(l) || !has_arguments(l) || left_unbracketed);
    b.right = !(!r || priority(r) >= p || !has_arguments(r));
    if (r) {
        int limit = r->mark() == ts.mk.Component && add ? add->priority() : priority(r);
        bool compound = engine_text ? has_arguments(r) : !ts.is_atom(r);
        if ((r->mark() == m && left_assoc) || (left_assoc && p >= limit && compound)) b.right = true;
    }
    if (m == ts.mk.Component && add && l && r) {
        if (priority(r) >= add->priority()) b.right = false;
        if (priority(l) >= add->priority()) b.left = false;
    }
    if (m == ts.mk.APPLMRK && l && r) {
        // Engine text keeps the sides of an application apart, so they read back as one application.
        b.blank = engine_text ||
                  (!b.right && !has_arguments(l) && (!has_arguments(r) || r->mark() == ts.mk.APPLMRK));
    }
    return b;
}

}  // namespace ovr
