"""Checks the expert's answers on integer matrices against SymPy.

Reads lines "kind<TAB>rows<TAB>answer": rows are the matrix's values, rows joined by ";" and values by ",";
the answer is the expert's result written the same way, or the verdict word for a system without a unique
solution. Prints one line per disagreement; the exit code is 1 when there was any."""
import sys

from sympy import Matrix, Rational, symbols


def read(text):
    return Matrix([[Rational(v) for v in row.split(",")] for row in text.split(";")])


def expected(kind, m):
    if kind == "determinant":
        return Matrix([[m.det()]])
    if kind == "rank":
        return Matrix([[m.rank()]])
    if kind == "inverse":
        return m.inv() if m.det() != 0 else "none"
    if kind == "system":
        a, b = m[:, :-1], m[:, -1]
        ra, rm = a.rank(), m.rank()
        if ra != rm:
            return "none"
        if ra < a.cols:
            return "many"
        return a.solve(b) if a.rows == a.cols else a.pinv_solve(b)
    if kind == "polynomial":
        t = symbols("t")
        coefficients = (m - t * Matrix.eye(m.rows)).det().as_poly(t).all_coeffs()[::-1]
        return Matrix([[c] for c in coefficients[:-1]])
    raise ValueError(kind)


def main():
    failures = 0
    for line in sys.stdin:
        kind, rows, answer = line.rstrip("\n").split("\t")
        want = expected(kind, read(rows))
        got = answer if answer in ("none", "many") else read(answer)
        if want != got:
            failures += 1
            print("%s of %s: expected %s, got %s" % (kind, rows, want, answer))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
