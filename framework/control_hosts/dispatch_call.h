// Calls of a hosted control's dispatch members that throw when the control refuses them, and the readers
// of their results.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "dispatch.h"

namespace control_hosts {

// A dispatch call that failed: the result code and, when the control raised one, its own text.
class DispatchError : public std::runtime_error {
  public:
    DispatchError(com::HRESULT code, com::DispId member, std::string description);
    com::HRESULT code() const { return code_; }
    com::DispId member() const { return member_; }
    // The control's text; empty when it gave none.
    const std::string& description() const { return description_; }

  private:
    com::HRESULT code_;
    com::DispId member_;
    std::string description_;
};

// "0x80020009": a result code as messages show it.
std::string result_code_text(com::HRESULT code);

// Runs the member and gives its result; throws DispatchError when there is no control (E_POINTER) or the
// call fails. By-reference arguments (com::Variant::ref) are written back.
com::Variant call_member(com::IDispatch* control, com::DispId member, com::InvokeKind kind,
                         std::initializer_list<com::Variant> args = {});

// Readers of results and out arguments; each throws DispatchError (DISP_E_TYPEMISMATCH) for a value of
// another type.
bool read_bool(const com::Variant& value, com::DispId member);
std::int32_t read_long(const com::Variant& value, com::DispId member);
std::uint32_t read_colour(const com::Variant& value, com::DispId member);
std::uint8_t read_byte(const com::Variant& value, com::DispId member);
std::string read_text(const com::Variant& value, com::DispId member);

inline com::VariantBool to_variant_bool(bool value) { return value ? com::VARIANT_TRUE : com::VARIANT_FALSE; }

}  // namespace control_hosts
