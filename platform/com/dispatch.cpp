/*
 * Helpers for hosts that compare objects or call members through IDispatch.
 */
#include "dispatch.h"

namespace com {

bool same_object(IUnknown* a, IUnknown* b) {
    // Two nulls count as the same object; a null and an object do not.
    if (a == nullptr || b == nullptr) return a == b;
    ComPtr<IUnknown> identity_a, identity_b;
    // One object may hand out different pointers for different interfaces, but COM requires the
    // same pointer for every IUnknown query, so only those are compared.
    a->QueryInterface(IUnknown::iid, identity_a.put_void());
    b->QueryInterface(IUnknown::iid, identity_b.put_void());
    return identity_a && identity_a == identity_b;
}

HRESULT get_property(IDispatch& object, DispId id, Variant* result, ExceptionInfo* error) {
    return object.Invoke(id, PropertyGet, {}, result, error);
}

HRESULT put_property(IDispatch& object, DispId id, Variant value, ExceptionInfo* error) {
    return object.Invoke(id, PropertyPut, std::span<Variant>(&value, 1), nullptr, error);
}

HRESULT invoke_by_name(IDispatch& object, std::string_view name, InvokeKind kind, std::span<Variant> args,
                       Variant* result, ExceptionInfo* error) {
    DispId id = 0;
    HRESULT code = object.GetIDsOfNames(name, &id);
    return failed(code) ? code : object.Invoke(id, kind, args, result, error);
}

}  // namespace com
