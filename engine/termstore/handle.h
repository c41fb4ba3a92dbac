// Reference counting of every engine object: the counted base, the typed handle and the handle vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ovr {

// Base of every counted engine object. The destructor is virtual so an object is always destroyed by
// the code of the library that created it, whichever library drops the last handle.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    int32_t count = 0;
};

// A typed, counted pointer. Besides null and a real object it may hold the marker value (all bits set),
// which is copied and stored but never counted or released. A slot is typed by its use, not by what it
// holds: the payload slot of a leaf is a Handle<node> that designates a value cell, an atom or a name
// reference; `as<U>()` reads it as the handle of what it really holds.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : p_(object) { retain(); }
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

    static Handle marker() {
        Handle h;
        h.p_ = marker_value();
        return h;
    }

    // Drops this handle's count; the object is destroyed when no handle holds it. The handle is empty after.
    void release() {
        if (p_ != nullptr && p_ != marker_value() && --p_->count == 0) delete p_;
        p_ = nullptr;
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
    bool valid() const { return p_ != nullptr && p_ != marker_value(); }
    explicit operator bool() const { return valid(); }

    T* get() const { return static_cast<T*>(p_); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    RefCounted* raw() const { return p_; }

    // The same pointee, counted, through a handle of another type.
    template <class U>
    Handle<U> as() const {
        return Handle<U>::from_raw(p_);
    }
    static Handle from_raw(RefCounted* object) {
        Handle h;
        h.p_ = object;
        h.retain();
        return h;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.p_ == b.p_; }

private:
    static RefCounted* marker_value() { return reinterpret_cast<RefCounted*>(~std::uintptr_t{0}); }
    void retain() {
        if (p_ != nullptr && p_ != marker_value()) ++p_->count;
    }

    RefCounted* p_ = nullptr;
};

// A growable array of handles. Element access never fails: an empty vector first gets one empty
// element, and an index out of range yields element 0.
template <class T>
class HandleVector {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    Handle<T>& at(int i) {
        if (items_.empty()) items_.resize(1);
        return i >= 0 && i < count() ? items_[i] : items_[0];
    }
    // Unchecked access for callers that have tested the index.
    Handle<T>& operator[](int i) { return items_[i]; }
    const Handle<T>& operator[](int i) const { return items_[i]; }

    void append(const HandleVector& other) { items_.insert(items_.end(), other.items_.begin(), other.items_.end()); }
    void push_back(Handle<T> h) { items_.push_back(std::move(h)); }
    void clear() { std::vector<Handle<T>>().swap(items_); }
    // Takes counted copies of another vector's elements; the old elements are released only after the
    // new ones are counted, so copying from a vector that shares pointees never destroys them midway.
    void copy_from(const HandleVector& other) {
        if (&other == this) return;
        std::vector<Handle<T>> kept(other.items_);
        items_.swap(kept);
    }
    // Clears, then holds n empty handles: resizing never keeps elements.
    void resize(int n) {
        std::vector<Handle<T>> fresh(n > 0 ? n : 0);
        items_.swap(fresh);
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Handle<T>> items_;
};

}  // namespace ovr
