"""Checks the engine's polynomial answers against SymPy. Each input line is
kind|operand|operand|...|engine numerator|engine denominator
with the kinds gcd (of two polynomials), quotient (of two polynomials) and sum (of two fractions
a/b + c/d). Prints one line per case: "ok", or "bad" and the reason."""
import sys

from sympy import Poly, cancel, gcd, symbols, sympify

x, y, z = symbols("x y z")
NAMES = {"x": x, "y": y, "z": z}


def reduced_and_integral(num, den):
    """A fraction without common factor whose parts have integral coefficients and coprime contents."""
    if den == 1:
        return True
    if Poly(gcd(num, den), x, y, z).total_degree() != 0:
        return False
    pn, pd = Poly(num, x, y, z), Poly(den, x, y, z)
    if any(not c.is_integer for c in pn.coeffs() + pd.coeffs()):
        return False
    return gcd(pn.content(), pd.content()) == 1 and pd.total_degree() > 0


def check(line):
    kind, *fields = line.rstrip("\n").split("|")
    values = [sympify(f, locals=NAMES) for f in fields]
    if kind == "gcd":
        a, b, num, den = values
        ratio = cancel(num / den / gcd(a, b))
        return "ok" if ratio in (1, -1) else f"bad: gcd {num} against {gcd(a, b)}"
    if kind == "quotient":
        a, b, num, den = values
        expected = a / b
    else:
        a, b, c, d, num, den = values
        expected = a / b + c / d
    if cancel(num / den - expected) != 0:
        return f"bad: value {num}/({den}) against {cancel(expected)}"
    if not reduced_and_integral(num, den):
        return f"bad: not reduced {num}/({den})"
    return "ok"


with open(sys.argv[1]) as cases:
    for case in cases:
        print(check(case))
