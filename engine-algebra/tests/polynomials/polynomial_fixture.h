// Polynomials and fractions written in the internal forms' own infix text: 3 $ x ^^ 2 is the monomial
// 3x², ++ joins monomials into a sum, @! puts the constant behind them, /. makes a fraction.
#pragma once

#include <string>
#include <utility>

#include "fixture.h"

namespace ovr::testing {

class PolynomialTest : public AlgebraTest {
  protected:
    // The canonical function applied to the term read from the text: its answer and the printed term.
    std::pair<int, std::string> run(CanFunction f, const std::string& term_text) {
        Handle<node> t = read(term_text);
        int answer = f(&in_, &t);
        return {answer, text(t)};
    }
};

}  // namespace ovr::testing
