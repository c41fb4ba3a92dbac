// Values picked out of the engine's answers. An answer that names several results is a property list:
// entries "key ={ value }" joined by commas, for example "name ={ A },x1 ={ (2) },y1 ={ 3 }". No reader
// reports an error: a missing key or entry gives an empty text, and a value that is no number gives no
// number.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

// Deletes the first and the last character when the text is longer than 3 characters and they are "("
// and ")".
void StripOuterParentheses(std::string& text);

// A number as the engine prints it, exactly: integers ("-7"), fractions ("-1/2", "simple_frac(5,6)"),
// decimals with a comma between whole and fraction digits ("0 , 33333"), negation ("mns(...)", "-") and
// brackets around any of them ("(3)"). Nothing for any other text.
std::optional<mpq_class> ReadEngineNumber(std::string_view text);

// The value of the first entry whose key is the whole key (so "name" never matches "xname"), trimmed and
// stripped once with StripOuterParentheses; "" when there is none or its "}" is missing.
std::string GetAnswerValue(std::string_view answer, std::string_view key);
// The entry's value read with ReadEngineNumber.
std::optional<mpq_class> GetAnswerNumber(std::string_view answer, std::string_view key);
// The number as a double; 0 when there is none.
double GetAnswerDouble(std::string_view answer, std::string_view key);
// The number when it is a whole number an int holds; 0 otherwise.
int GetAnswerInt(std::string_view answer, std::string_view key);

// The value of "name".
std::string GetAnswerName(std::string_view answer);
// The value of "name" followed by n, or of "name" when n is 0.
std::string GetAnswerIndexedName(std::string_view answer, int n);
// The same with the key of a construction's formula in engine text, "cnf_ker".
std::string GetAnswerEngineText(std::string_view answer, int n);
// The same with the key of a construction's formula in the formula editor's lexeme text, "cnf_math".
std::string GetAnswerEditorText(std::string_view answer, int n);
