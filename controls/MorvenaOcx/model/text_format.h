// Language texts used as format strings: each "%s" takes the next argument, "%%" writes one '%'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvena {

// The filled text; nothing when the pattern holds another '%' form or its "%s" count differs from the
// number of arguments, so that a faulty language text never reads past its arguments.
std::optional<std::string> format_text(std::string_view pattern, const std::vector<std::string>& arguments);

}  // namespace morvena
