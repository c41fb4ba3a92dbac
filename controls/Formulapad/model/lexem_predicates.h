// Small questions about one element that rows, the operation tree and the text writers ask.
#pragma once

namespace formulapad {

class CLexem;

bool IsPrototypeSign(const CLexem& element);
bool IsAggregate(const CLexem& element);
bool IsBlank(const CLexem& element);
bool IsSetOperation(const CLexem& element);
bool IsMembership(const CLexem& element);
bool IsSubscriptOnly(const CLexem& element);
bool IsNameElement(const CLexem& element);
bool IsInfinity(const CLexem& element);
bool IsNumberLike(const CLexem& element);
bool IsLatinLetter(const CLexem& element);
bool IsOperand(const CLexem& element);
// The element before this one in its row, or null when it is the row's first.
CLexem* PreviousElement(const CLexem& element);

}  // namespace formulapad
