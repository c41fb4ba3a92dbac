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
// A fraction of two integers: a simple fraction, or a horizontal fraction whose parts are single integers.
bool IsNumericFraction(const CLexem& element);
// Two neighbouring elements of a row that are the factors of a product written without a sign ("2x",
// "x√2", "½x", "2x²", "(x+1)(x-1)"). The operation tree, the engine text ("*!") and the transformer's
// results all ask this one question.
bool IsImpliedProduct(const CLexem& left, const CLexem& right);
// Whether elements from `first` to `last`, put in the place of `place` in its row, still make the products
// written without a sign that `place` makes with its neighbours: "2y" with 3 for y would read as 23, and
// "(a)(b)" without its brackets as the name ab.
bool KeepsImpliedProducts(const CLexem& place, const CLexem& first, const CLexem& last);
// The element before this one in its row, or null when it is the row's first.
CLexem* PreviousElement(const CLexem& element);
// The element after this one in its row, or null when it is the row's last.
CLexem* NextElement(const CLexem& element);

}  // namespace formulapad
