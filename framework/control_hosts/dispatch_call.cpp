/*
 * Turns the result codes of dispatch calls into exceptions. call_member invokes a member and
 * returns its result, which callers pass to one of the typed readers; both throw DispatchError
 * with the member's number, so the message tells which call failed.
 */
#include "dispatch_call.h"

#include <cstdio>
#include <vector>

#include "members.h"

namespace control_hosts {

namespace {

std::string what_failed(com::HRESULT code, com::DispId member, const std::string& description) {
    std::string text = "dispatch member " + std::to_string(member) + " failed with " + result_code_text(code);
    return description.empty() ? text : text + ": " + description;
}

template <class T>
T read(const com::Variant& value, com::DispId member) {
    T out{};
    com::HRESULT code = com::binding::ValueTraits<T>::read(value, out);
    if (com::failed(code)) throw DispatchError(code, member, {});
    return out;
}

}  // namespace

std::string result_code_text(com::HRESULT code) {
    // "0x", eight digits and the terminator take 11 characters. The cast makes a negative failure
    // code print as its bit pattern.
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(code));
    return number;
}

// The base is initialised first, so the message is built before description is moved from.
DispatchError::DispatchError(com::HRESULT code, com::DispId member, std::string description)
    : std::runtime_error(what_failed(code, member, description)),
      code_(code),
      member_(member),
      description_(std::move(description)) {}

com::Variant call_member(com::IDispatch* control, com::DispId member, com::InvokeKind kind,
                         std::initializer_list<com::Variant> args) {
    if (control == nullptr) throw DispatchError(com::E_POINTER, member, "no control");
    // Elements of an initializer_list are const, so Invoke gets a copy it may modify.
    std::vector<com::Variant> values(args);
    com::Variant result;
    com::ExceptionInfo error;
    com::HRESULT code = control->Invoke(member, kind, values, &result, &error);
    // Only DISP_E_EXCEPTION says that the control filled in the error details.
    if (com::failed(code))
        throw DispatchError(code, member, code == com::DISP_E_EXCEPTION ? error.description : std::string());
    return result;
}

bool read_bool(const com::Variant& value, com::DispId member) {
    // Automation's true is -1, so the test is against zero, not one.
    return read<com::VariantBool>(value, member).value != 0;
}
std::int32_t read_long(const com::Variant& value, com::DispId member) {
    return read<std::int32_t>(value, member);
}
std::uint32_t read_colour(const com::Variant& value, com::DispId member) {
    return read<std::uint32_t>(value, member);
}
std::uint8_t read_byte(const com::Variant& value, com::DispId member) {
    return read<std::uint8_t>(value, member);
}
std::string read_text(const com::Variant& value, com::DispId member) {
    return read<std::string>(value, member);
}

}  // namespace control_hosts
