#include "term.h"

#include <vector>

#include "node_pool.h"
#include "term_store.h"

namespace ovr {

void node::refuse_aryty() { report(*owner_, kError, "node::node() demanded aryty too big"); }

void node::destroy() {
    NodePool* pool = pool_;
    this->~node();
    pool->release(this);
}

// Deep terms are released with a work list instead of recursion, so that dropping a long chain cannot
// overflow the stack. The list is kept per thread and reused, so a release allocates nothing. Leaves,
// the most frequent arguments, are dropped at once: their release goes no deeper than their payload, so
// only compound arguments need the list. A leaf's own payload never holds further nodes.
void node::drop_arguments() {
    bool compound_pending = false;
    for (Handle<node>& h : arguments_) {
        if (!h.valid() || h.raw()->count != 1) continue;
        if (h->aryty() == 0)
            h.release();
        else
            compound_pending = true;
    }
    if (!compound_pending) return;
    thread_local std::vector<Handle<node>> pending;
    thread_local bool draining = false;
    for (Handle<node>& h : arguments_)
        if (h.valid() && h.raw()->count == 1) pending.push_back(std::move(h));
    if (draining) return;
    draining = true;
    while (!pending.empty()) {
        Handle<node> h = std::move(pending.back());
        pending.pop_back();
        h.release();
    }
    draining = false;
}

Handle<node>& node::out_of_range(int i) {
    if (owner_ != nullptr) report(*owner_, kError, "node::arg() index %d is out of range (aryty %d)", i, aryty_);
    return arguments_.at(0);
}

mark::mark(TermStore* owner, int aryty, const Handle<StringCell>& t, uint8_t flags)
    : owner_(owner), serial_(owner ? ++owner->marks_created : 0) {
    if (t.valid()) {
        text = t;
        if (!text->has_buffer()) {
            report(*owner, kError, "mark::mark() No free memory");
            return;
        }
        owner->insert_mark(Handle<mark>(this));
    }
    aryty_ = aryty;
    flags_ = flags;
}

bool mark::set_infix(const Handle<StringCell>& t) {
    infix = t;
    if (!infix.valid() || !infix->has_buffer()) {
        report(*owner_, kError, "mark::set_infix() No free memory");
        return false;
    }
    if (owner_ != nullptr) owner_->index_infix(*this);
    return true;
}

atom::atom(TermStore* owner, const Handle<StringCell>& t) : text(t), owner_(owner) {
    if (!text.valid() || !text->has_buffer()) {
        report(*owner, kError, "atom::atom() No free memory");
        return;
    }
    owner->insert_atom(Handle<atom>(this));
}

name::name(TermStore* owner, const Handle<StringCell>& t, int n) : text(t), owner_(owner) {
    if (!text.valid() || !text->has_buffer()) {
        report(*owner, kError, "name::name() No free memory");
        return;
    }
    owner->insert_name(Handle<name>(this));
    aryty_ = n;
    elements_.resize(n);
}

Handle<node>& name::out_of_range() {
    report(*owner_, kWarning, "name::[] index is out of range");
    return elements_.at(0);
}

void name::set_aryty(int n) {
    HandleVector<node> kept;
    kept.copy_from(elements_);
    int old = aryty_;
    elements_.resize(n);
    for (int i = 0; i < std::min(old, n) && i < kept.count(); ++i) elements_[i] = kept[i];
    aryty_ = n;
}

}  // namespace ovr
