// Reference counting of every engine object: the counted base, the typed handle and the handle vector.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "node_pool.h"

namespace ovr {

class node;

// Base of every counted engine object. The destructor is virtual so an object is always destroyed by
// the code of the library that created it, whichever library drops the last handle.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    int32_t count = 0;
    // True for a term node: a node being dropped ends the nodes only it held itself, one after another,
    // without a call per node.
    bool is_node() const { return is_node_; }

protected:
    explicit RefCounted(bool is_node) : is_node_(is_node) {}
    // Ends the object once no handle holds it; objects kept in a pool give their memory back there.
    virtual void destroy() { delete this; }

    template <class T>
    friend class Handle;
    // A dropped node ends the objects only it held itself without going through their handles.
    friend class node;

private:
    bool is_node_ = false;
};

// A typed, counted pointer. Besides null and a real object it may hold the marker value (all bits set),
// which is copied and stored but never counted or released. A slot is typed by its use, not by what it
// holds: the payload slot of a leaf is a Handle<node> that designates a value cell, an atom or a name
// reference; `as<U>()` reads it as the handle of what it really holds, and a debug build checks that it
// does (`as<node>()` puts any object into such a slot). A raw pointer becomes a handle only explicitly:
// each such place takes a count on the object.
template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(T* object) : p_(object) { retain(); }
    Handle(const Handle& other) : p_(other.p_) { retain(); }
    Handle(Handle&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : p_(other.raw()) { retain(); }
    ~Handle() { release(); }

    // By value: self-assignment and assignment from a handle that shares the pointee are both safe.
    Handle& operator=(Handle other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    // Exchanges the pointees; neither count changes.
    void swap(Handle& other) noexcept { std::swap(p_, other.p_); }

    static Handle marker() {
        Handle h;
        h.p_ = marker_value();
        return h;
    }

    // Drops this handle's count; the object is destroyed when no handle holds it. The handle is empty after.
    void release() {
        if (counted(p_) && --p_->count == 0) p_->destroy();
        p_ = nullptr;
    }
    // Drops this handle's count like release and empties the handle, but leaves a pointee whose count
    // reaches 0 for the caller to end later with end_released: answers that pointee, or null.
    RefCounted* release_later() {
        RefCounted* p = std::exchange(p_, nullptr);
        return counted(p) && --p->count == 0 ? p : nullptr;
    }
    static void end_released(RefCounted* object) { object->destroy(); }
    // Empties the handle and hands its count to the caller: the pointee, or null for the marker or no object.
    RefCounted* detach() {
        RefCounted* p = counted(p_) ? p_ : nullptr;
        p_ = nullptr;
        return p;
    }
    void reset(T* object) { *this = Handle(object); }
    // Replaces the pointee with a new default-constructed object.
    T* create() {
        reset(new T());
        return get();
    }

    bool empty() const { return p_ == nullptr; }
    bool is_marker() const { return p_ == marker_value(); }
    // True for a real object: neither empty nor the marker.
    bool valid() const { return counted(p_); }
    explicit operator bool() const { return valid(); }

    T* get() const { return static_cast<T*>(p_); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    RefCounted* raw() const { return p_; }

    // The same pointee, counted, through a handle of another type.
    template <class U>
    Handle<U> as() const {
        if constexpr (!std::is_same_v<U, node>)
            assert((!valid() || dynamic_cast<U*>(p_) != nullptr) &&
                   "a handle read as a kind of object it does not hold");
        return Handle<U>::from_raw(p_);
    }
    // The first handle of an object just made, whose count is still 0: the count is set, with no test.
    static Handle adopt_new(T* object) {
        assert(object->count == 0 && "an object adopted after it was counted");
        object->count = 1;
        Handle h;
        h.p_ = object;
        return h;
    }
    // A handle that takes no count, on an object that a counted handle elsewhere keeps for longer than
    // this one lives; it is given up with forget, which releases nothing.
    static Handle uncounted(T* object) {
        Handle h;
        h.p_ = object;
        return h;
    }
    void forget() { p_ = nullptr; }
    static Handle from_raw(RefCounted* object) {
        Handle h;
        h.p_ = object;
        h.retain();
        return h;
    }
    // The same pointee through a handle of another type, this handle's count handed over: no count
    // changes, and this handle is empty after.
    template <class U>
    Handle<U> move_as() {
        Handle<U> h;
        h.p_ = std::exchange(p_, nullptr);
        return h;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.p_ == b.p_; }

private:
    template <class U>
    friend class Handle;
    // A dropped node reads and releases its slots' pointees itself.
    friend class node;

    static RefCounted* marker_value() { return reinterpret_cast<RefCounted*>(~std::uintptr_t{0}); }
    // Neither null nor the marker, in one comparison: adding one takes both to 0 or 1.
    static bool counted(RefCounted* p) { return reinterpret_cast<std::uintptr_t>(p) + 1 > 1; }
    void retain() {
        if (counted(p_)) ++p_->count;
    }

    RefCounted* p_ = nullptr;
};

// A growable array of handles. Element access never fails: an empty vector first gets one empty
// element, and an index out of range yields element 0; the vector has no reporter, so the owners that
// hand out elements by an outside index (node::arg, name::operator[]) check it and report first. Up to
// kInline elements live in the vector itself: leaves and binary nodes, nearly all nodes, then need no
// separate allocation for their slots. More elements live in an array that comes from a node pool when
// the owner gives one and the array fits its blocks, and from the heap otherwise; the array records
// where it came from, so it goes back there whichever vector ends it. The elements are always
// contiguous, wherever they live, and data_ points at them, so reaching an element costs no test of
// where they live. The vector never moves, as data_ may point into it.
template <class T>
class HandleVector {
public:
    static constexpr int kInline = 2;

    HandleVector() = default;
    // n empty elements.
    explicit HandleVector(int n, NodePool* pool = nullptr) {
        if (n > kInline) grow(n, pool);
        count_ = n > 0 ? n : 0;
    }
    // Counted copies of the N elements of another vector, N known at compile time and at most kInline.
    template <int N>
        requires(N <= kInline)
    HandleVector(const HandleVector& other, std::integral_constant<int, N>)
        : count_(N), local_{copy_of<N>(other, 0), copy_of<N>(other, 1)} {
        static_assert(kInline == 2, "one copy_of for each inline slot");
    }
    HandleVector(const HandleVector&) = delete;
    HandleVector& operator=(const HandleVector&) = delete;
    ~HandleVector() {
        if (is_inline()) return;
        // Slots past the count are empty; the others end last to first, as an array's elements do.
        for (int i = count_ - 1; i >= 0; --i) data_[i].~Handle();
        free_array(data_);
    }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }

    Handle<T>& at(int i) {
        if (empty()) resize(1);
        return i >= 0 && i < count_ ? data_[i] : data_[0];
    }
    // Unchecked access for callers that have tested the index.
    Handle<T>& operator[](int i) { return data_[i]; }
    const Handle<T>& operator[](int i) const { return data_[i]; }

    void push_back(Handle<T> h) {
        if (count_ == capacity_) grow(2 * capacity_, nullptr);
        data_[count_++] = std::move(h);
    }
    void clear() { HandleVector().swap(*this); }
    // Exchanges the elements of two vectors, wherever each keeps them.
    friend void swap(HandleVector& a, HandleVector& b) noexcept { a.swap(b); }
    // Takes counted copies of another vector's elements, in an array of the pool if they need one; the
    // old elements are released only after the new ones are counted, so copying from a vector that
    // shares pointees never destroys them midway.
    void copy_from(const HandleVector& other, NodePool* pool = nullptr) {
        if (&other == this) return;
        if (is_inline() && other.count_ <= kInline) {
            Handle<T> old[kInline];
            for (int i = 0; i < kInline; ++i) old[i] = std::move(local_[i]);
            for (int i = 0; i < other.count_; ++i) local_[i] = other.data_[i];
            count_ = other.count_;
            return;
        }
        HandleVector kept(other.count_, pool);
        for (int i = 0; i < other.count_; ++i) kept.data_[i] = other.data_[i];
        swap(kept);
    }
    // The old pointees of replace_inline whose count reached 0, or null.
    struct Released {
        RefCounted* first;
        RefCounted* second;
    };
    static_assert(kInline == 2);
    // For a vector that keeps its elements inline: holds counted copies of the elements of another, which
    // has at most kInline, instead of its own, and answers the old pointees whose count reached 0, for
    // the caller to end once it is done with them (Handle::end_released).
    Released replace_inline(const HandleVector& other) {
        Released old{local_[0].release_later(), local_[1].release_later()};
        for (int i = 0; i < other.count_; ++i) ::new (&local_[i]) Handle<T>(other.data_[i]);  // emptied slots
        count_ = other.count_;
        return old;
    }
    // For a vector that keeps its elements inline: holds the first n of the given handles instead of its
    // own elements, which the given array holds after, no count changing. The handles past n are empty.
    void trade_inline(Handle<T> (&elements)[kInline], int n) {
        assert(is_inline() && n <= kInline);
        for (int i = 0; i < kInline; ++i) local_[i].swap(elements[i]);
        count_ = n;
    }
    // Clears, then holds n empty handles, in an array of the pool if they need one: resizing never keeps
    // elements. As in copy_from, the old elements are released only once the vector holds its new ones.
    void resize(int n, NodePool* pool = nullptr) {
        // Every node sizes its new, empty vector once: inline slots past the count are already empty.
        if (count_ == 0 && is_inline() && n <= kInline) {
            count_ = n > 0 ? n : 0;
            return;
        }
        HandleVector fresh(n, pool);
        swap(fresh);
    }

    // True while the elements live in the vector itself.
    bool is_inline() const { return data_ == local_; }
    // Gives back the array of an owner that ends without running this vector's destructor, once it has
    // released every element itself; the vector is not to be used after.
    void free_storage() {
        if (!is_inline()) free_array(data_);
    }

    Handle<T>* begin() { return data_; }
    Handle<T>* end() { return data_ + count_; }
    const Handle<T>* begin() const { return data_; }
    const Handle<T>* end() const { return data_ + count_; }

private:
    // An array of elements is preceded by the pool it came from, or null for the heap.
    struct ArrayHeader {
        NodePool* pool;
    };
    static_assert(sizeof(ArrayHeader) % alignof(Handle<T>) == 0);

    static Handle<T>* new_array(int capacity, NodePool* pool) {
        std::size_t bytes = sizeof(ArrayHeader) + static_cast<std::size_t>(capacity) * sizeof(Handle<T>);
        if (pool != nullptr && bytes > pool->block_size()) pool = nullptr;
        auto* header = static_cast<ArrayHeader*>(pool != nullptr ? pool->allocate() : ::operator new(bytes));
        header->pool = pool;
        auto* elements = reinterpret_cast<Handle<T>*>(header + 1);
        for (int i = 0; i < capacity; ++i) ::new (elements + i) Handle<T>();
        return elements;
    }
    // Gives back an array whose elements hold no count.
    static void free_array(Handle<T>* elements) {
        auto* header = reinterpret_cast<ArrayHeader*>(elements) - 1;
        if (header->pool != nullptr)
            header->pool->release(header);
        else
            ::operator delete(header);
    }

    // Element i of the first N of another vector, counted, or an empty handle past them.
    template <int N>
    static Handle<T> copy_of(const HandleVector& other, int i) {
        return i < N ? other.data_[i] : Handle<T>();
    }
    // Moves the elements to a new array of the given capacity; the inline slots are left empty. Out of
    // line: most vectors never leave their inline slots, and a node is made inline.
    [[gnu::noinline]] void grow(int capacity, NodePool* pool) {
        Handle<T>* bigger = new_array(capacity, pool);
        for (int i = 0; i < count_; ++i) bigger[i].swap(data_[i]);
        if (!is_inline()) free_array(data_);
        data_ = bigger;
        capacity_ = capacity;
    }
    void swap(HandleVector& other) noexcept {
        for (int i = 0; i < kInline; ++i) local_[i].swap(other.local_[i]);
        bool this_inline = is_inline(), other_inline = other.is_inline();
        Handle<T>* other_data = other.data_;
        other.data_ = this_inline ? other.local_ : data_;
        data_ = other_inline ? local_ : other_data;
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    // The elements: local_ while they fit there, an array otherwise. Slots past count_ are empty.
    Handle<T>* data_ = local_;
    int count_ = 0;
    int capacity_ = kInline;
    Handle<T> local_[kInline];
};

}  // namespace ovr
