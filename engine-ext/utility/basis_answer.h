// The texts exchanged with the outside library ovrbasis: the term it is asked about, and its answer made
// into engine text.
#pragma once

#include <string>
#include <string_view>

namespace ovr {

// The printed question ("\n" and the term) as ovrbasis reads it: the line break becomes a blank and the
// brackets go.
std::string basis_question(std::string_view printed);

// An answer as engine text: square brackets go, a leading "-" becomes the factor (-1)*, the last
// character (the answer's closing ";") becomes a blank, ";" separators become ",", and every operator
// sign + - * ^ takes a "!" behind it, the form of the operators that do not simplify.
std::string basis_answer_text(std::string_view answer);

}  // namespace ovr
