#include "variant.h"

#include <concepts>
#include <type_traits>

#include "dispatch.h"

namespace com {

std::string_view type_name(VarType type) {
    static constexpr std::string_view names[] = {"EMPTY", "BOOL", "I2",       "I4",      "UI1",   "UI4",
                                                 "R8",    "BSTR", "DISPATCH", "UNKNOWN", "HANDLE"};
    return names[static_cast<std::size_t>(type)];
}

Variant::Variant(IDispatch* value) : value_(DispatchHolder{ComPtr<IUnknown>(value)}) {}

VarType Variant::type() const {
    // A chain of references ends at a value, unless a target was made a reference into its own chain (a
    // variant assigned a reference to itself): such a chain holds no value. The second pointer, one step
    // behind every two, meets the first only on a cycle.
    const Variant* ahead = this;
    const Variant* behind = this;
    while (ahead->is_ref()) {
        ahead = &ahead->target();
        if (!ahead->is_ref()) break;
        ahead = &ahead->target();
        behind = &behind->target();
        if (ahead == behind) return VarType::Empty;
    }
    // The alternatives up to Handle are listed in the order of VarType.
    return static_cast<VarType>(ahead->value_.index());
}

IUnknown* Variant::unknown() const {
    if (const DispatchHolder* holder = std::get_if<DispatchHolder>(&value_)) return holder->pointer.get();
    if (const ComPtr<IUnknown>* pointer = std::get_if<ComPtr<IUnknown>>(&value_)) return pointer->get();
    return nullptr;
}

IDispatch* Variant::dispatch() const {
    const DispatchHolder* holder = std::get_if<DispatchHolder>(&value_);
    return holder != nullptr ? static_cast<IDispatch*>(holder->pointer.get()) : nullptr;
}

bool operator==(const Variant& a, const Variant& b) {
    if (a.value_.index() != b.value_.index()) return false;
    if (a.is_ref()) return &a.target() == &b.target();
    if (a.type() == VarType::Dispatch || a.type() == VarType::Unknown) return a.unknown() == b.unknown();
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::equality_comparable<T>)
                return value == std::get<T>(b.value_);
            else
                return true;  // references and interfaces were compared above
        },
        a.value_);
}

}  // namespace com
