// The polynomial operations in the engine's normal form: the main variable of two polynomials, their
// gcd with the engine's sign, the reduced quotient as a polynomial or fraction, the remainder in the
// main variable, and the exact quotient.
#pragma once

#include "polynomial_terms.h"

namespace ovr {

// The exact term of an operation, computed by `compute` into `out`; false when an exponent leaves the
// range of the exact arithmetic, so that the caller answers as not applicable.
template <class Compute>
bool exactly(Handle<node>& out, Compute compute) {
    try {
        out = compute();
    } catch (const exponent_overflow&) {
        return false;
    }
    return true;
}

// The variable of both a and b that occurs in the most monomials of the two together, ties broken by
// the order of the atoms' names; never one of the busy variables. -1 when they share none.
int main_variable(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                  VariableTable& vars);

// The numeric content a and b share (gcd(p/q, r/s) = gcd(p, r)/lcm(q, s)) times their primitive gcd,
// whose leading coefficient in the engine's order is positive.
RationalPolynomial engine_gcd(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                              VariableTable& vars);

// n / d reduced by gcd(n, d): a polynomial when the reduced denominator is a number, else the fraction
// GLAlgebra(p, q) of two polynomials without common factor and with integral coefficients whose
// numerator leads with a positive coefficient. A zero d throws kDivisionByZeroCode.
Handle<node> quotient_term(Interpreter& in, const RationalPolynomial& n, const RationalPolynomial& d,
                           VariableTable& vars);

// The remainder of a by b in their main variable, cleared of fractions (the true remainder times the
// least polynomial in the other variables that makes it whole), as a number when it is one and else
// with a positive integral leading coefficient and no numeric content; 0 for a number b, a itself when
// the two share no variable.
Handle<node> remainder_term(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                            VariableTable& vars);

// a / b when b divides a; else the quotient of the long division in the main variable when b leads
// there with a number. False when neither applies.
bool polynomial_quotient(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                         VariableTable& vars, RationalPolynomial& q);

// a^n when it stays within what a pupil can meet: total degree at most kMaxPowerDegree and coefficients
// of at most kMaxExactPowerBits bits (as for powers of numbers). False, nothing computed, otherwise.
constexpr int kMaxPowerDegree = 1000;
bool bounded_power(const RationalPolynomial& a, unsigned long n, const TimeLimit& limit,
                   RationalPolynomial& out);

}  // namespace ovr
