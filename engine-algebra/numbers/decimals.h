// School decimals: finite (0,25) and periodic (0,1(6)) decimal terms and exact rationals, both ways.
// Decimal terms carry their digit groups as INTEGERs or STRINGs (a STRING keeps leading zeros):
// RealNum(integer digits, fraction digits) and PeriodNum(integer digits, digits before the period,
// period); the ones built here carry STRINGs, the period written in parentheses.
#pragma once

#include <string>

#include "contract.h"

namespace ovr {

// Longest expansion (digits after the separator) a conversion writes or inspects.
constexpr std::size_t kMaxDecimalDigits = 5000;

// The sum the reader understands for a decimal text: "0,1(6)" gives "1/10+6/90", "-1,5" gives
// "-1+(-5)/10", a whole number itself.
std::string decimal_to_rat_text(const std::string& text);
// The decimal text with the period that a long expansion shows, written in parentheses ("0,1666666666666"
// gives "0,1(6)"); the text as it is when none shows or it has no separator.
std::string find_period(std::string text);
// The value of a decimal term (RealNum, Real_Num, PeriodNum, Period_Num or a comma term read like
// PeriodNum) or an INTEGER: the number its sum evaluates to. False, with nothing built, for any other
// term or a digit group that is not digits.
bool decimal_term_value(Interpreter& in, const Handle<node>& x, Handle<node>& value);

}  // namespace ovr
