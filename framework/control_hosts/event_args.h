// Reads an event's argument as the type the receiver takes: integers of any automation width that fit,
// texts and truth values only as they are. Nothing when the control sent too few arguments or another type.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "members.h"

namespace control_hosts {

template <class T>
std::optional<T> event_arg(std::span<com::Variant> args, std::size_t at) {
    if (at >= args.size()) return std::nullopt;
    const com::Variant& value = args[at].is_ref() ? args[at].target() : args[at];
    T out{};
    if (com::failed(com::binding::ValueTraits<T>::read(value, out))) return std::nullopt;
    return out;
}

}  // namespace control_hosts
