"""Checks the calculator module's answers against SymPy.

Reads lines "mode<TAB>digits<TAB>SymPy expression<TAB>engine answer" from standard input and prints one
line per disagreement; the exit code is 1 when there was any. Mode 0 answers must equal the exact value
and be in the module's normal form (reduced fractions, mixed numbers with a proper fraction part,
square-free radicands); mode 1 answers must be the value rounded half away from zero to the digits,
trailing zeros dropped, written as the module prints decimals ("mns(0) , 0 5" for -0,05)."""
import re
import sys

from sympy import Integer, Pow, Rational, floor, gcd, sqrt, factorint, N, preorder_traversal, sympify

NAMES = {"Integer": Integer, "Rational": Rational, "sqrt": sqrt}
WORDS = {"DIVISION_BY_ZERRO", "TIME_OUT", "INTERVAL_ERROR", "NORES", "NORESE", "(none)"}


def exact_value(answer):
    text = re.sub(r"mixed_frac\((\d+),(\d+),(\d+)\)", r"(Integer(\1)+Rational(\2,\3))", answer)
    text = re.sub(r"simple_frac\((\d+),(\d+)\)", r"Rational(\1,\2)", text)
    text = text.replace("sqrroot(", "sqrt(").replace("mns(", "(-1)*(")
    return sympify(text, locals=NAMES)


def form_faults(answer):
    faults = []
    for n, d in re.findall(r"simple_frac\((\d+),(\d+)\)", answer):
        if int(d) < 2 or gcd(int(n), int(d)) != 1:
            faults.append("fraction %s/%s not reduced" % (n, d))
    whole = re.fullmatch(r"(?:mns\()?simple_frac\((\d+),(\d+)\)\)?", answer)
    if whole and int(whole.group(1)) >= int(whole.group(2)):
        faults.append("improper fraction not written as a mixed number")
    for w, n, d in re.findall(r"mixed_frac\((\d+),(\d+),(\d+)\)", answer):
        if int(w) < 1 or not 0 < int(n) < int(d) or gcd(int(n), int(d)) != 1:
            faults.append("mixed number %s %s/%s not in normal form" % (w, n, d))
    for c in re.findall(r"sqrroot\((\d+)\)", answer):
        if int(c) < 2 or any(e > 1 for e in factorint(int(c)).values()):
            faults.append("radicand %s not square-free" % c)
    return faults


def rounded(value, digits):
    """The answer the module prints for the value rounded half away from zero to the digits."""
    magnitude = abs(value) * Integer(10) ** digits + Rational(1, 2)
    m = int(floor(magnitude if magnitude.is_rational else N(magnitude, 120)))
    while digits > 0 and m % 10 == 0:
        m //= 10
        digits -= 1
    negative = value < 0 and m != 0
    if digits == 0:
        return "mns(%d)" % m if negative else str(m)
    whole, fraction = divmod(m, 10 ** digits)
    shown = "mns(%d)" % whole if negative else str(whole)
    zeros = digits - len(str(fraction))
    return shown + " , " + " ".join(["0"] * zeros + [str(fraction)])


def divides_by_zero(expression):
    """Whether a quotient or negative power anywhere in the expression has a zero base; SymPy itself
    would let 0 * zoo and the like pass as numbers."""
    written = sympify(expression, locals=NAMES, evaluate=False)
    return any(isinstance(p, Pow) and p.exp.is_negative and p.base.doit() == 0
               for p in preorder_traversal(written))


def check(mode, digits, expression, answer):
    if divides_by_zero(expression):
        return None if answer == "DIVISION_BY_ZERRO" else "expected DIVISION_BY_ZERRO"
    value = sympify(expression, locals=NAMES)
    if answer in WORDS:
        return "expected a value"
    if mode == 1:
        expected = rounded(value, digits)
        return None if answer == expected else "expected " + expected
    faults = form_faults(answer)
    if abs(N(exact_value(answer) - value, 80)) > Rational(1, 10**60):
        faults.append("value differs from %s" % value)
    return "; ".join(faults) or None


def main(translate=lambda formula: formula):
    """Checks the lines of standard input; translate turns a line's formula into a SymPy expression."""
    failures = 0
    for line in sys.stdin:
        mode, digits, formula, answer = line.rstrip("\n").split("\t")
        expression = translate(formula)
        fault = check(int(mode), int(digits), expression, answer)
        if fault:
            failures += 1
            print("mode %s, %s digits: %s -> %s: %s" % (mode, digits, formula, answer, fault))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
