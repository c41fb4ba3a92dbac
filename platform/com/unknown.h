// The root interface of every component object: identity, interface queries and reference counts.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "guid.h"
#include "result.h"

namespace com {

// Every interface derives from IUnknown and names its identifier as `iid`. An object is freed by the
// Release that drops its last reference; nothing deletes an interface pointer directly.
class IUnknown {
  public:
    static constexpr Guid iid = make_guid("{00000000-0000-0000-C000-000000000046}");

    // On success *out holds the interface with a reference for the caller; on failure it is null.
    virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

  protected:
    ~IUnknown() = default;
};

// Holds one reference to an interface and gives it back when it goes.
template <class T>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a reference of its own.
    explicit ComPtr(T* pointer) : pointer_(pointer) {
        if (pointer_ != nullptr) pointer_->AddRef();
    }
    // Takes over a reference the caller already holds.
    static ComPtr adopt(T* pointer) {
        ComPtr result;
        result.pointer_ = pointer;
        return result;
    }
    ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.pointer_ == b.pointer_; }

    void reset() {
        if (T* old = std::exchange(pointer_, nullptr)) old->Release();
    }
    // The address an out parameter fills; the reference held before is given back first.
    T** put() {
        reset();
        return &pointer_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    // Hands the reference to the caller.
    T* detach() { return std::exchange(pointer_, nullptr); }

    template <class U>
    ComPtr<U> query() const {
        ComPtr<U> result;
        if (pointer_ != nullptr) pointer_->QueryInterface(U::iid, result.put_void());
        return result;
    }

  private:
    T* pointer_ = nullptr;
};

// Ends a QueryInterface: *out gets `found` with a reference for the caller, or null and E_NOINTERFACE.
inline HRESULT hand_out(IUnknown* found, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = found;
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
}

// The reference count of an object that deletes itself when drop() reaches 0.
class RefCount {
  public:
    std::uint32_t add() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t drop() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

  private:
    std::atomic<std::uint32_t> count_{0};
};

// Two interface pointers name one object when their IUnknown pointers are equal.
bool same_object(IUnknown* a, IUnknown* b);

}  // namespace com
