// The base of a server's classes: reference counting, interface queries, dispatch from the class's
// member table, error texts and events.
//
//   class Ruler final : public com::DispatchObject<Ruler> {
//   public:
//       static const com::ClassInfo class_info;   // defined beside the member table
//       HRESULT get_Length(std::int32_t* value);
//       ...
//   };
//
// `Primary` is the object's dispatch or dual interface (IDispatch when it has no interface of its own);
// `Extra` are further interfaces it implements. A class may define `HRESULT construct()` for a creation
// step that can fail; create_object then gives its failure to the host.
#pragma once

#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "class_info.h"
#include "connection_point.h"
#include "module_usage.h"

namespace com {

template <class Derived, class Primary = IDispatch, class... Extra>
class DispatchObject : public Primary, public Extra... {
    static_assert(std::is_base_of_v<IDispatch, Primary>, "the primary interface is a dispatch interface");

  public:
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    HRESULT QueryInterface(const Guid& iid, void** out) override {
        return hand_out(find_interface(iid), out);
    }
    std::uint32_t AddRef() override { return refs_.add(); }
    std::uint32_t Release() override {
        std::uint32_t left = refs_.drop();
        if (left == 0) delete this;
        return left;
    }
    HRESULT GetIDsOfNames(std::string_view name, DispId* id) override {
        return find_member(Derived::class_info, name, id);
    }
    HRESULT Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result,
                   ExceptionInfo* error) override {
        // A host may let its last reference go in a handler of an event this call fires.
        ComPtr<Primary> keep_alive(this);
        return invoke_member(Derived::class_info, static_cast<Derived*>(this), pending_, id, kind, args,
                             result, error);
    }

  protected:
    DispatchObject() : events_(*static_cast<Primary*>(this), Derived::class_info) { module_usage::add(); }
    virtual ~DispatchObject() { module_usage::remove(); }

    // Fails the running call with a text for the host (shown with the class's ProgID and interface).
    HRESULT raise_error(std::string text, HRESULT code = E_FAIL) {
        pending_.raised = true;
        pending_.description = std::move(text);
        return code;
    }

    template <class... Args>
    HRESULT fire(DispId id, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return events_.fire(id, {});
        } else {
            Variant values[] = {Variant(std::forward<Args>(args))...};
            return events_.fire(id, values);
        }
    }
    const EventSource& events() const { return events_; }

  private:
    IUnknown* find_interface(const Guid& iid) {
        const ClassInfo& info = Derived::class_info;
        if (iid == IUnknown::iid || iid == IDispatch::iid || iid == Primary::iid || iid == info.dispatch_iid)
            return static_cast<Primary*>(this);
        if (iid == IConnectionPointContainer::iid && events_.has_events()) return &events_;
        IUnknown* extra = nullptr;
        [[maybe_unused]] auto match = [&]<class I>(I* as_interface) {
            if (extra == nullptr && iid == I::iid) extra = as_interface;
        };
        (match(static_cast<Extra*>(this)), ...);
        return extra;
    }

    RefCount refs_;
    PendingError pending_;
    EventSource events_;
};

// Makes an object of class T and queries it; a class factory's CreateInstance.
template <class T>
HRESULT create_object(const Guid& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    T* object = new (std::nothrow) T;
    if (object == nullptr) return E_OUTOFMEMORY;
    object->AddRef();
    HRESULT code = S_OK;
    if constexpr (requires { object->construct(); }) code = object->construct();
    if (succeeded(code)) code = object->QueryInterface(iid, out);
    object->Release();
    return code;
}

}  // namespace com
