#include "term.h"

#include <algorithm>

#include "node_pool.h"
#include "term_store.h"

namespace ovr {

void node::refuse_aryty() { report(*owner_, kError, "node::node() demanded aryty too big"); }

// The last block of an orphaned pool came back: the pool goes, then the pointee that ended with the node.
void node::end_pool(NodePool* pool, RefCounted* ended) {
    pool->end();
    if (ended != nullptr) ended->destroy();
}

// A node ends in one pass over its slots while none of their pointees ends with it, or only the one in
// its last slot: nearly every drop. A last-slot node that ends is dropped next by the same loop, so a
// chain costs no recursion; a value cell there ends after the node's memory is back. Every other case
// goes to drop_all.
void node::destroy() {
    node* n = this;
    for (;;) {
        Handle<node>* slots = n->arguments_.begin();
        const int count = n->arguments_.count();
        RefCounted* ended = nullptr;
        for (int i = 0; i < count; ++i) {
            RefCounted* p = slots[i].raw();
            if (!Handle<node>::counted(p) || --p->count != 0) continue;
            if (i + 1 < count) [[unlikely]]
                return drop_all(n, i + 1, p);
            ended = p;
        }
        RefCounted* m = n->mark_.raw();
        const bool mark_counted = Handle<ovr::mark>::counted(m);
        if ((mark_counted && m->count == 1) || !n->arguments_.is_inline()) [[unlikely]]
            return drop_all(n, count, ended);
        if (mark_counted) --m->count;
        // Every slot and the mark are released: the node's members hold nothing more, so its memory
        // goes back without their destructors.
        NodePool* pool = n->pool_;
        if (pool->take_back(n)) [[unlikely]]
            return end_pool(pool, ended);
        if (ended == nullptr) return;
        if (!ended->is_node()) return ended->destroy();
        n = static_cast<node*>(ended);
    }
}

// Deep terms are dropped with a list instead of recursion, so that dropping a long chain cannot overflow
// the stack. The list is threaded through the dropped nodes themselves, so a drop allocates nothing and
// reaches no per-thread state. A leaf's payload is no node and ends by its own destroy. Node n's slots
// from `first` on are still held; `ended` (if any) is a pointee of an earlier slot whose count is 0.
void node::drop_all(node* n, int first, RefCounted* ended) {
    node* dropped = nullptr;
    auto end = [&dropped](RefCounted* p) {
        if (p->is_node()) {
            auto* child = static_cast<node*>(p);
            child->next_dropped_ = dropped;
            dropped = child;
        } else {
            p->destroy();
        }
    };
    if (ended != nullptr) end(ended);
    for (;;) {
        Handle<node>* slots = n->arguments_.begin();
        for (int i = first, count = n->arguments_.count(); i < count; ++i) {
            RefCounted* p = slots[i].raw();
            if (Handle<node>::counted(p) && --p->count == 0) end(p);
        }
        n->mark_.release();
        n->arguments_.free_storage();
        n->pool_->release(n);
        if (dropped == nullptr) return;
        n = dropped;
        dropped = n->next_dropped_;
        first = 0;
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
