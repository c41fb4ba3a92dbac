#include "term.h"

#include <algorithm>

#include "node_pool.h"
#include "term_store.h"

namespace ovr {

void node::refuse_aryty() { report(*owner_, kError, "node::node() demanded aryty too big"); }

// Deep terms are dropped with a list instead of recursion, so that dropping a long chain cannot overflow
// the stack. The list is threaded through the dropped nodes themselves, so a drop allocates nothing and
// reaches no per-thread state. A leaf's payload is no node and ends by its own destroy.
void node::destroy() {
    node* dropped = nullptr;
    for (node* n = this; n != nullptr;) {
        for (Handle<node>& h : n->arguments_) {
            // Read through the base: a leaf's payload is no node. Each slot is emptied, as a heap array
            // of slots is given back through its destructors.
            RefCounted* p = h.detach();
            if (p == nullptr || --p->count != 0) continue;
            if (p->is_node()) {
                auto* child = static_cast<node*>(p);
                child->next_dropped_ = dropped;
                dropped = child;
            } else {
                p->destroy();
            }
        }
        node* next = dropped;
        if (dropped != nullptr) dropped = dropped->next_dropped_;
        // The arguments are all empty now and the mark is released here: the node's members hold
        // nothing more, so its memory goes back without their destructors, which would test every
        // empty slot again.
        n->mark_.release();
        n->arguments_.free_storage();
        n->pool_->release(n);
        n = next;
    }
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
    // The kept elements move to a new vector, no count changing; the rest go with the old one, released
    // only once the new one is in place.
    HandleVector<node> resized(n);
    int kept = std::min({aryty_, n, elements_.count()});
    for (int i = 0; i < kept; ++i) resized[i].swap(elements_[i]);
    swap(elements_, resized);
    aryty_ = n;
}

}  // namespace ovr
