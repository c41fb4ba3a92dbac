// The objects terms are made of: nodes, marks (function symbols), atoms (symbolic constants), names
// (variables) and the name references that NAME leaves carry.
#pragma once

#include <cstdint>

#include "cells.h"
#include "handle.h"

namespace ovr {

class NodePool;
class TermStore;
class mark;

// A term node. A compound node holds one argument per slot; a leaf holds its payload in slot 0 (a value
// cell, an atom or a NameRef, by its mark and size); a NIL node has no slot.
// Nodes are made only by their store (TermStore::new_node), in the store's pool.
class node final : public RefCounted {
public:
    int aryty() const { return aryty_; }
    int size() const { return size_; }
    uint8_t flags() const { return flags_; }
    void set_flags(uint8_t f) { flags_ = f; }
    const Handle<ovr::mark>& mark() const { return mark_; }
    void set_mark(Handle<ovr::mark> m) { mark_ = std::move(m); }
    TermStore* owner() const { return owner_; }
    HandleVector<node>& args() { return arguments_; }

    // Argument slot i; slot 0 of a leaf is its payload (created empty on a NIL node, which has none). Any
    // other index is reported and yields slot 0.
    Handle<node>& arg(int i) {
        if (i >= 0 && i < aryty_) return arguments_[i];
        if (i == 0 && aryty_ == 0) return arguments_.at(0);
        return out_of_range(i);
    }

    // Raw shape setters for the term store's makers and for assign.
    void set_shape(int aryty, int size) {
        aryty_ = aryty;
        size_ = size;
    }

private:
    friend class TermStore;
    // An aryty above the store's bound is reported and leaves the node without mark and arguments.
    node(TermStore* owner, NodePool* pool, const Handle<ovr::mark>& m, int aryty, int max_aryty)
        : node(owner, pool, m, aryty, static_cast<unsigned>(aryty) <= static_cast<unsigned>(max_aryty)) {}
    node(TermStore* owner, NodePool* pool, const Handle<ovr::mark>& m, int aryty, bool admitted)
        : RefCounted(true),
          aryty_(admitted ? aryty : 0),
          size_(4 * aryty_),
          owner_(owner),
          pool_(pool),
          mark_(admitted ? m : Handle<ovr::mark>()),
          arguments_(aryty_, pool) {
        if (!admitted) refuse_aryty();
    }
    // A copy of the source with its mark, shape and counted copies of its N argument handles, N being
    // its number of slots, at most HandleVector::kInline.
    template <int N>
    node(TermStore* owner, NodePool* pool, const node& source, std::integral_constant<int, N> slots)
        : RefCounted(true),
          aryty_(source.aryty_),
          size_(source.size_),
          owner_(owner),
          pool_(pool),
          mark_(source.mark_),
          arguments_(source.arguments_, slots) {}
    // A leaf of the mark holding the payload, whose count it takes over.
    node(TermStore* owner, NodePool* pool, const Handle<ovr::mark>& m, Handle<node>&& payload, int size)
        : RefCounted(true), aryty_(0), size_(size), owner_(owner), pool_(pool), mark_(m), arguments_(1) {
        arguments_[0].swap(payload);
    }
    [[gnu::cold]] void refuse_aryty();
    // Ends this node and every node only it holds, without recursion; the node's memory goes back to its
    // pool. A node's arguments and mark are released here: its destructor is never run.
    void destroy() override;
    // The rare cases of destroy, out of line so that its usual path saves no register: a drop that ends
    // more than one pointee of a node, a mark or a slot array to give back, an orphaned pool's last block.
    [[gnu::noinline]] static void drop_all(node* n, int first, RefCounted* ended);
    [[gnu::noinline]] static void end_pool(NodePool* pool, RefCounted* ended);
    Handle<node>& out_of_range(int i);

    // flags_ comes first: it fills the room the counted base leaves after its count.
    uint8_t flags_ = 0;
    int32_t aryty_;
    int32_t size_;
    union {
        TermStore* owner_;
        // Once the node is being dropped: the next node of the drop list.
        node* next_dropped_;
    };
    NodePool* pool_;
    Handle<ovr::mark> mark_;
    HandleVector<node> arguments_;
};

// A function symbol: name text, aryty (-1: any), priority and infix form.
class mark : public RefCounted {
public:
    static constexpr uint8_t kInfix = 1;
    static constexpr uint8_t kLeftAssoc = 2;

    mark() = default;
    // Inserts itself into the owner's mark table when it is given a text.
    mark(TermStore* owner, int aryty, const Handle<StringCell>& text, uint8_t flags);

    Handle<mark> next;
    Handle<StringCell> text;
    Handle<StringCell> infix;

    TermStore* owner() const { return owner_; }
    int aryty() const { return aryty_; }
    void set_aryty(int a) { aryty_ = a; }
    uint8_t priority() const { return priority_; }
    void set_priority(uint8_t p) { priority_ = p; }
    uint8_t flags() const { return flags_; }
    void set_flags(uint8_t f) { flags_ = f; }
    void set_infix_flag() { flags_ |= kInfix; }
    bool is_infix() const { return flags_ & kInfix; }
    bool flag2() const { return flags_ & kLeftAssoc; }
    bool left_assoc() const { return flag2(); }
    // Sets the infix text; false (after a report) when the mark holds no text afterwards.
    bool set_infix(const Handle<StringCell>& text);
    // True when the infix text has a buffer; an empty infix text still counts.
    bool has_infix_text() const { return infix.valid() && infix->has_buffer(); }

    // Slot 0: the native canonical function (a CanFnCell, the marker, or empty while unbound).
    // Slot 1: the canonical-form procedure term of the mark.
    Handle<CanFnCell> can_slot(int i) const { return slots_[i & 1].as<CanFnCell>(); }
    Handle<node>& slot(int i) { return slots_[i & 1]; }
    void set_can_slot(Handle<node> h, int i) { slots_[i & 1] = std::move(h); }
    // Place in the owner's order of creation (from 1; 0 without an owner): the term order ranks marks by
    // it, so printed sums and products keep their order from run to run.
    uint64_t serial() const { return serial_; }

private:
    TermStore* owner_ = nullptr;
    uint64_t serial_ = 0;
    int32_t aryty_ = 0;
    uint8_t priority_ = 0;
    uint8_t flags_ = 0;
    Handle<node> slots_[2];
};

// A named symbolic constant.
class atom : public RefCounted {
public:
    atom() = default;
    atom(TermStore* owner, const Handle<StringCell>& text);

    Handle<atom> next;
    Handle<StringCell> text;
    Handle<node> spare;

    TermStore* owner() const { return owner_; }

private:
    TermStore* owner_ = nullptr;
};

// A variable: a text with an array of values; element 0 is its value.
class name : public RefCounted {
public:
    name() = default;
    // Inserts itself into the owner's name table and gets n empty elements.
    name(TermStore* owner, const Handle<StringCell>& text, int n);

    Handle<name> next;
    Handle<StringCell> text;

    TermStore* owner() const { return owner_; }
    int aryty() const { return aryty_; }
    // Element i; any other index warns and yields element 0.
    Handle<node>& operator[](int i) {
        if (i >= 0 && i < aryty_) return elements_.at(i);
        return out_of_range();
    }
    Handle<node>& value() { return elements_.at(0); }
    // Changes the number of elements, keeping the first min(old, n).
    void set_aryty(int n);
    HandleVector<node>& elements() { return elements_; }

private:
    [[gnu::cold]] Handle<node>& out_of_range();

    TermStore* owner_ = nullptr;
    int32_t aryty_ = 0;
    HandleVector<node> elements_;
};

// The payload of a NAME leaf: a name and the element it designates.
class NameRef : public RefCounted {
public:
    NameRef() = default;
    NameRef(Handle<ovr::name> n, int i) : name(std::move(n)), index(i) {}
    Handle<ovr::name> name;
    int32_t index = 0;
};

}  // namespace ovr
