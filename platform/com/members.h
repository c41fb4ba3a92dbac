// Declarative dispatch tables: a server lists its members as rows made from its own member functions,
// and the argument types, counts and by-reference results follow from the functions' signatures.
//
//   const com::MemberInfo rows[] = {
//       com::property<&Axis::get_Origin, &Axis::put_Origin>(3, "Origin"),
//       com::method<&Axis::GetOptimalSize>(27, "GetOptimalSize"),      // HRESULT (int32_t*, int32_t*)
//       com::method_returning<&Axis::Scale>(8, "Scale"),               // HRESULT (double, double* result)
//   };
//
// Parameter types and the automation types they accept:
//   std::int16_t I2, std::int32_t I4, std::uint8_t UI1, std::uint32_t UI4 (any integer that fits),
//   double R8 (also integers), VariantBool BOOL (raw, never coerced), const std::string& BSTR (UTF-8),
//   Handle (pointer-sized handle), IDispatch* and IUnknown* (null allowed), const Variant& (anything).
// A pointer to one of the value types (std::string*, IDispatch** ...) is a by-reference argument: the
// host passes Variant::ref of a value of that type, or of an empty value for a pure out parameter.
// A property get's only parameter and a method_returning's last parameter give the call's result.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "dispatch.h"

namespace com {

using MemberHandler = HRESULT (*)(void* object, std::span<Variant> args, Variant* result);

// One dispid and name; a property has a get and usually a put, a method has a method handler.
struct MemberInfo {
    DispId id;
    std::string_view name;
    MemberHandler method = nullptr;
    MemberHandler get = nullptr;
    MemberHandler put = nullptr;
};

struct ArgType {
    VarType type;
    bool by_ref = false;
    friend constexpr bool operator==(ArgType, ArgType) = default;
};

struct EventInfo {
    DispId id;
    std::string_view name;
    std::span<const ArgType> args;
};

namespace binding {

template <class T>
HRESULT read_integer(const Variant& value, T& out) {
    auto fits = [&out](auto number) {
        if (!std::in_range<T>(number)) return DISP_E_OVERFLOW;
        out = static_cast<T>(number);
        return S_OK;
    };
    if (auto* x = value.as<std::int32_t>()) return fits(*x);
    if (auto* x = value.as<std::int16_t>()) return fits(*x);
    if (auto* x = value.as<std::uint8_t>()) return fits(*x);
    if (auto* x = value.as<std::uint32_t>()) return fits(*x);
    return DISP_E_TYPEMISMATCH;
}

template <class V>
struct ValueTraits;

template <class T>
requires std::is_integral_v<T>
struct ValueTraits<T> {
    static constexpr VarType type = std::is_same_v<T, std::int16_t>   ? VarType::I2
                                    : std::is_same_v<T, std::int32_t> ? VarType::I4
                                    : std::is_same_v<T, std::uint8_t> ? VarType::UI1
                                                                      : VarType::UI4;
    static_assert(std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
                      std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint32_t>,
                  "integers cross as I2, I4, UI1 or UI4");
    static HRESULT read(const Variant& value, T& out) { return read_integer(value, out); }
    static Variant write(T value) { return Variant(value); }
};

template <>
struct ValueTraits<double> {
    static constexpr VarType type = VarType::R8;
    static HRESULT read(const Variant& value, double& out) {
        if (auto* x = value.as<double>()) {
            out = *x;
            return S_OK;
        }
        std::int64_t number = 0;
        HRESULT code = read_integer(value, number);
        out = static_cast<double>(number);
        return code;
    }
    static Variant write(double value) { return Variant(value); }
};

// Types that are taken only as they are sent.
template <class V, VarType Type>
struct ExactTraits {
    static constexpr VarType type = Type;
    static HRESULT read(const Variant& value, V& out) {
        const V* x = value.as<V>();
        if (x == nullptr) return DISP_E_TYPEMISMATCH;
        out = *x;
        return S_OK;
    }
    static Variant write(V value) { return Variant(std::move(value)); }
};
template <>
struct ValueTraits<VariantBool> : ExactTraits<VariantBool, VarType::Bool> {};
template <>
struct ValueTraits<std::string> : ExactTraits<std::string, VarType::String> {};
template <>
struct ValueTraits<Handle> : ExactTraits<Handle, VarType::Handle> {};

template <>
struct ValueTraits<Variant> {
    static constexpr VarType type = VarType::Empty;  // any type
    static HRESULT read(const Variant& value, Variant& out) {
        out = value;
        return S_OK;
    }
    static Variant write(Variant value) { return value; }
};

template <class I>
struct ValueTraits<ComPtr<I>> {
    static constexpr VarType type = std::is_same_v<I, IDispatch> ? VarType::Dispatch : VarType::Unknown;
    static HRESULT read(const Variant& value, ComPtr<I>& out) {
        if (value.type() == VarType::Empty) return S_OK;  // a null interface
        if (value.type() != VarType::Dispatch && value.type() != VarType::Unknown) return DISP_E_TYPEMISMATCH;
        if constexpr (std::is_same_v<I, IDispatch>) {
            if (value.type() == VarType::Dispatch) {
                out = ComPtr<IDispatch>(value.dispatch());
                return S_OK;
            }
        }
        if (value.unknown() == nullptr) return S_OK;
        return succeeded(value.unknown()->QueryInterface(I::iid, out.put_void())) ? S_OK
                                                                                  : DISP_E_TYPEMISMATCH;
    }
    static Variant write(const ComPtr<I>& value) { return Variant(value.get()); }
};

// How one parameter of a bound member function is filled from its argument and written back.
template <class P>
struct ParamTraits {
    using V = std::remove_cvref_t<P>;
    using Holder = V;
    static constexpr ArgType arg_type{ValueTraits<V>::type, false};
    static constexpr bool out = false;
    static HRESULT load(const Variant& arg, Holder& holder) {
        return ValueTraits<V>::read(arg.is_ref() ? arg.target() : arg, holder);
    }
    static P pass(Holder& holder) { return holder; }
};

template <class I>
requires std::is_base_of_v<IUnknown, I>
struct ParamTraits<I*> {
    using Holder = ComPtr<I>;
    static constexpr ArgType arg_type{ValueTraits<Holder>::type, false};
    static constexpr bool out = false;
    static HRESULT load(const Variant& arg, Holder& holder) {
        return ValueTraits<Holder>::read(arg.is_ref() ? arg.target() : arg, holder);
    }
    static I* pass(Holder& holder) { return holder.get(); }
};

// By reference: the callee gets a pointer to a local copy, which goes back to the caller's variant.
template <class V>
struct OutTraits {
    using Holder = V;
    static constexpr ArgType arg_type{ValueTraits<V>::type, true};
    static constexpr bool out = true;
    static HRESULT load(const Variant& arg, Holder& holder) {
        if (!arg.is_ref()) return DISP_E_TYPEMISMATCH;
        const Variant& target = arg.target();
        if (target.type() == VarType::Empty) return S_OK;
        if (ValueTraits<V>::type != VarType::Empty && target.type() != ValueTraits<V>::type)
            return DISP_E_TYPEMISMATCH;
        return ValueTraits<V>::read(target, holder);
    }
    static void store(Holder& holder, Variant& into) { into = ValueTraits<V>::write(std::move(holder)); }
};

template <class V>
requires(!std::is_base_of_v<IUnknown, V>) struct ParamTraits<V*> : OutTraits<V> {
    static V* pass(V& holder) { return &holder; }
};

template <class I>
requires std::is_base_of_v<IUnknown, I>
struct ParamTraits<I**> : OutTraits<ComPtr<I>> {
    static I** pass(ComPtr<I>& holder) { return holder.put(); }
};

template <class F>
struct Signature;

template <class T, class... Ps>
struct Signature<HRESULT (T::*)(Ps...)> {
    static constexpr std::size_t arity = sizeof...(Ps);

    template <auto Function, bool LastIsResult>
    static HRESULT call(void* object, std::span<Variant> args, Variant* result) {
        constexpr std::size_t inputs = arity - (LastIsResult ? 1 : 0);
        if (args.size() != inputs) return DISP_E_BADPARAMCOUNT;
        return call_indexed<Function, inputs>(static_cast<T*>(object), args, result,
                                              std::index_sequence_for<Ps...>{});
    }

    static constexpr bool last_is_out() {
        if constexpr (arity == 0)
            return false;
        else
            return ParamTraits<std::tuple_element_t<arity - 1, std::tuple<Ps...>>>::out;
    }

  private:
    template <std::size_t N>
    using Param = ParamTraits<std::tuple_element_t<N, std::tuple<Ps...>>>;
    using Holders = std::tuple<typename ParamTraits<Ps>::Holder...>;

    // Parameters from `Inputs` on have no argument: the one left is the call's result.
    template <std::size_t N, std::size_t Inputs>
    static void load(std::span<Variant> args, Holders& holders, HRESULT& code) {
        if constexpr (N < Inputs)
            if (succeeded(code)) code = Param<N>::load(args[N], std::get<N>(holders));
    }

    template <std::size_t N, std::size_t Inputs>
    static void store(std::span<Variant> args, Holders& holders, Variant* result) {
        if constexpr (!Param<N>::out)
            return;
        else if constexpr (N < Inputs)
            Param<N>::store(std::get<N>(holders), args[N].target());
        else if (result != nullptr)
            Param<N>::store(std::get<N>(holders), *result);
    }

    template <auto Function, std::size_t Inputs, std::size_t... I>
    static HRESULT call_indexed(T* object, [[maybe_unused]] std::span<Variant> args,
                                [[maybe_unused]] Variant* result, std::index_sequence<I...>) {
        [[maybe_unused]] Holders holders;
        HRESULT code = S_OK;
        (load<I, Inputs>(args, holders, code), ...);
        if (failed(code)) return code;
        code = (object->*Function)(Param<I>::pass(std::get<I>(holders))...);
        if (failed(code)) return code;
        (store<I, Inputs>(args, holders, result), ...);
        return code;
    }
};

template <class... Ps>
inline constexpr std::array<ArgType, sizeof...(Ps)> event_args{ParamTraits<Ps>::arg_type...};

}  // namespace binding

// A method whose results, if any, come back through its by-reference arguments.
template <auto Function>
constexpr MemberInfo method(DispId id, std::string_view name) {
    return {id, name, &binding::Signature<decltype(Function)>::template call<Function, false>};
}

// A method whose last parameter (a pointer) gives the call's result.
template <auto Function>
constexpr MemberInfo method_returning(DispId id, std::string_view name) {
    using Sig = binding::Signature<decltype(Function)>;
    static_assert(Sig::last_is_out(), "the result is the last parameter, a pointer");
    return {id, name, &Sig::template call<Function, true>};
}

template <auto Get, auto Put>
constexpr MemberInfo property(DispId id, std::string_view name) {
    using GetSig = binding::Signature<decltype(Get)>;
    static_assert(GetSig::arity == 1 && GetSig::last_is_out(), "a get has one pointer parameter");
    static_assert(binding::Signature<decltype(Put)>::arity == 1, "a put has one parameter");
    return {id, name, nullptr, &GetSig::template call<Get, true>,
            &binding::Signature<decltype(Put)>::template call<Put, false>};
}

template <auto Get>
constexpr MemberInfo readonly_property(DispId id, std::string_view name) {
    using GetSig = binding::Signature<decltype(Get)>;
    static_assert(GetSig::arity == 1 && GetSig::last_is_out(), "a get has one pointer parameter");
    return {id, name, nullptr, &GetSig::template call<Get, true>};
}

// An event and its parameter types, written as a member function's would be: event<IDispatch*>(1, "Picked"),
// event<std::int16_t*>(7, "KeyPress") for a key the sinks may change.
template <class... Ps>
constexpr EventInfo event(DispId id, std::string_view name) {
    return {id, name, binding::event_args<Ps...>};
}

}  // namespace com
