// The text forms of a hive's names and values, shared by the hive file and hivetool's output.
//
// A value is written as its type and data: `text "..."`, `binary 01 ff` (no bytes: just `binary`) or
// `integer 42`. In a quoted text, \\ \" \n \r \t stand for themselves and \xHH for any other byte that is a
// control character or not part of well-formed UTF-8; other UTF-8 is written as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry.h"

namespace platform {

std::string quote(std::string_view bytes);
std::string value_text(const RegistryValue& value);

// Reads a quoted text at the start of *rest and moves *rest past it; nothing, with *error set, when
// malformed or when it holds more than kMaxValueSize bytes.
std::optional<std::string> read_quoted(std::string_view* rest, std::string* error);
// Reads a whole value text as value_text writes it.
std::optional<RegistryValue> read_value_text(std::string_view text, std::string* error);

}  // namespace platform
