/*
 * Builds each kind of value with its unused part empty or zero, so the defaulted comparison sees
 * no stray difference.
 */
#include "registry.h"

namespace platform {

RegistryValue RegistryValue::text(std::string utf8) { return {RegistryType::text, std::move(utf8), 0}; }

RegistryValue RegistryValue::binary(std::string bytes) { return {RegistryType::binary, std::move(bytes), 0}; }

RegistryValue RegistryValue::integer(std::uint32_t number) { return {RegistryType::integer, {}, number}; }

}  // namespace platform
