// Polynomials between the engine's internal forms and the exact arithmetic. Read: numbers, variables,
// DEGREE powers, MComponent power products, Factor monomials, Component sums and Append lists, with
// rational coefficients and whole exponents from 0 on. Written: the normal form the forms keep, an
// Append list (monomials, constant) whose monomials stand in the engine's descending monomial order, a
// lone monomial as it is, a constant as a number.
#pragma once

#include <vector>

#include "interpreter.h"
#include "rational_polynomial.h"

namespace ovr {

// The variables met while reading, numbered in order of appearance, at most kMaxVariables.
class VariableTable {
  public:
    // The number of the variable; -1 when the table is full.
    int index_of(const Handle<atom>& a);
    int size() const { return static_cast<int>(atoms_.size()); }
    const Handle<atom>& atom_at(int i) const { return atoms_[i]; }
    // The variable's place in the engine's order of atoms (the order of ls_can): higher ranks higher.
    int rank(Interpreter& in, int variable);

  private:
    std::vector<Handle<atom>> atoms_;
    std::vector<int> ranks_;  // empty until the first rank is asked for
};

// The term as a polynomial; false (out unspecified) for any other term.
bool read_polynomial(Interpreter& in, const Handle<node>& term, VariableTable& vars, RationalPolynomial& out);
// The engine's normal form of p.
Handle<node> polynomial_term(Interpreter& in, const RationalPolynomial& p, VariableTable& vars);
// The sign (-1, 0, 1) of the coefficient that leads p in the engine's monomial order: the coefficient
// of the first monomial of its normal form, or of the constant when p has no other.
int leading_sign(Interpreter& in, const RationalPolynomial& p, VariableTable& vars);
// p with the engine's leading coefficient made positive.
RationalPolynomial with_positive_lead(Interpreter& in, const RationalPolynomial& p, VariableTable& vars);

}  // namespace ovr
