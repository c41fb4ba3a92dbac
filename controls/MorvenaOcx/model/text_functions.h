// The texts that pass between the workspace and the matrix rule module: values as typed or printed become
// request syntax (the operators followed by '!', negative numbers in brackets), and answers become plain
// values again.
#pragma once

#include <string>
#include <string_view>

namespace morvena {

// '1/2' → '1/!2', '-1/2' → '(-1)/!2', '((1,-2),(3,4))' → '((1,(-2)),(3,4))', '--3' → '3', '-a' → '((-1)*!a)'.
std::string normalize(std::string_view text);
// Drops every '!' and every bracket pair and writes '-1*x' as '-x': '(1/2,(-3))' → '1/2,-3'.
std::string clean_result(std::string_view text);
// Removes every bracket pair; a '(' without its ')' goes alone, a ')' before any '(' stays.
std::string strip_brackets(std::string_view text);

}  // namespace morvena
