// A value that crosses a dispatch call: one of the automation types, or a reference to a caller's value
// that the callee may read and write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "unknown.h"

namespace com {

class IDispatch;

// The automation truth value, passed on unchanged: -1 is true, 0 false, and any other value reaches the
// callee as it was sent, so that the callee's own test decides what it means.
struct VariantBool {
    std::int16_t value = 0;
    friend constexpr bool operator==(VariantBool, VariantBool) = default;
};
inline constexpr VariantBool VARIANT_TRUE{-1};
inline constexpr VariantBool VARIANT_FALSE{0};

// A window or device-context handle: always as wide as a pointer, never cut to 32 bits.
struct Handle {
    std::intptr_t value = 0;
    friend constexpr bool operator==(Handle, Handle) = default;
};

enum class VarType : std::uint8_t { Empty, Bool, I2, I4, UI1, UI4, R8, String, Dispatch, Unknown, Handle };

// The name of a type in messages ("I4", "BSTR", ...).
std::string_view type_name(VarType type);

class Variant {
  public:
    Variant() = default;
    Variant(VariantBool value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(std::uint8_t value) : value_(value) {}
    Variant(std::uint32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(Handle value) : value_(value) {}
    // Strings are UTF-8 and owned by the variant.
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(std::string_view value) : value_(std::string(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    // Interfaces are held with a reference of the variant's own; a null pointer is a null interface.
    Variant(IDispatch* value);
    Variant(IUnknown* value) : value_(ComPtr<IUnknown>(value)) {}
    Variant(bool) = delete;  // say VARIANT_TRUE or VARIANT_FALSE

    // A by-reference argument: the callee reads and writes `target`, which stays the caller's. An empty
    // target is a pure out parameter and takes the type the callee declares.
    static Variant ref(Variant& target) {
        Variant result;
        result.value_ = Reference{&target};
        return result;
    }

    bool is_ref() const { return std::holds_alternative<Reference>(value_); }
    Variant& target() const { return *std::get<Reference>(value_).target; }
    // The type of the value itself; for a reference, the type of the value its chain of targets ends at, and
    // Empty for a chain that comes back on itself.
    VarType type() const;

    template <class T>
    const T* as() const {
        return std::get_if<T>(&value_);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(&value_);
    }
    // The interface of a Dispatch or Unknown value (null when the value holds none or another type).
    IUnknown* unknown() const;
    // The interface of a Dispatch value only.
    IDispatch* dispatch() const;

    friend bool operator==(const Variant& a, const Variant& b);

  private:
    struct Reference {
        Variant* target;
    };
    // Held as IUnknown so that this header needs no complete IDispatch.
    struct DispatchHolder {
        ComPtr<IUnknown> pointer;
    };
    using Storage =
        std::variant<std::monostate, VariantBool, std::int16_t, std::int32_t, std::uint8_t, std::uint32_t,
                     double, std::string, DispatchHolder, ComPtr<IUnknown>, Handle, Reference>;
    Storage value_;
};

}  // namespace com
