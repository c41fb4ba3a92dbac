/*
 * Computes gcds, quotients and sums of random polynomials with the engine and lets a Python script
 * judge them. Each case becomes one line of text with the operation, the operands and the answer,
 * separated by bars. All lines go into one temporary file, the script runs once over it, and its
 * output is matched to the cases by position, one verdict per line.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "form_terms.h"
#include "polynomial_forms.h"
#include "polynomial_terms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

// The engine's gcd, quotient and fraction sums of random school-size polynomials (degree up to 6 in up
// to three variables, small coefficients) checked by SymPy, run as an independent program.
class OracleTest : public PolynomialTest {
  protected:
    // The names are entered before any polynomial is made, so the variable numbers that
    // random_polynomial uses have names when polynomial_term writes them.
    OracleTest() {
        for (const char* name : {"x", "y", "z"}) vars_.index_of(in.get_atom(name));
    }

    // A random polynomial of total degree up to `degree` in the first `variables` of x, y, z.
    Handle<node> random_polynomial(int variables, int degree) {
        std::uniform_int_distribution<int> coefficient(-5, 5), exponent(0, degree), count(1, 4);
        std::vector<Term> terms;
        for (int i = count(rng_); i > 0; --i) {
            Monomial m = 0;
            // The degree still to be given out. If 3 is drawn and x takes 2, at most 1 is left for
            // y, which keeps the total within the limit.
            int left = exponent(rng_);
            for (int v = 0; v < variables && left > 0; ++v) {
                int e = std::uniform_int_distribution<int>(0, left)(rng_);
                m = monomial_product(m, power_of(v, e));
                left -= e;
            }
            terms.push_back({m, coefficient(rng_)});
        }
        IntPolynomial p = IntPolynomial::from_terms(std::move(terms));
        // Terms can cancel to zero, which could serve neither as a denominator nor as a useful
        // factor, so 1 takes its place.
        if (p.is_zero()) p = IntPolynomial(1);
        return polynomial_term(in, RationalPolynomial::of(p), vars_);
    }

    Handle<node> product(const Handle<node>& a, const Handle<node>& b) {
        // Both operands are read with one table, so that the same variable has the same number in
        // pa and pb when they are multiplied.
        VariableTable vars;
        RationalPolynomial pa, pb;
        EXPECT_TRUE(read_polynomial(in, a, vars, pa) && read_polynomial(in, b, vars, pb));
        return polynomial_term(in, pa * pb, vars);
    }

    // The term in SymPy's syntax.
    std::string sympy_text(const Handle<node>& t) {
        // Numbers, rationals and atoms have to be dealt with first, because everything below takes
        // two arguments from the node.
        if (in.is_int(t)) return TermStore::int_to_mpz(t).get_str();
        if (t->mark() == in.mk.RAT) return "(" + sympy_text(t->arg(0)) + "/" + sympy_text(t->arg(1)) + ")";
        if (in.is_atom(t)) return in.atom_of(t)->text->c_str();
        std::string a = sympy_text(t->arg(0)), b = sympy_text(t->arg(1));
        if (is_degree(in, t)) return a + "**" + b;
        if (is_mcomponent(in, t) || is_factor(in, t)) return "(" + a + "*" + b + ")";
        if (is_component(in, t) || is_append(in, t)) return "(" + a + " + " + b + ")";
        // Records the failure without stopping, and the 0 keeps the text complete for the caller.
        ADD_FAILURE() << "unexpected term " << text(t);
        return "0";
    }

    // numerator|denominator of an answer.
    std::string answer_text(const Handle<node>& t) {
        // An answer without a denominator gets 1, so every answer fills two fields.
        if (is_glalgebra(in, t)) return sympy_text(t->arg(0)) + "|" + sympy_text(t->arg(1));
        return sympy_text(t) + "|1";
    }

    // The node carries the neutral mark APPLMRK, so the choice of f decides the operation. The
    // function replaces t by its result, which is then returned.
    Handle<node> applied(CanFunction f, const Handle<node>& a, const Handle<node>& b) {
        Handle<node> t = in.make_node(in.mk.APPLMRK, {a, b});
        EXPECT_EQ(f(&in_, &t), 1) << text(a) << " , " << text(b);
        return t;
    }

    std::mt19937 rng_{20261217};
    VariableTable vars_;
};

TEST_F(OracleTest, GcdQuotientAndSumsAgreeWithSympy) {
    std::vector<std::string> cases;
    std::uniform_int_distribution<int> variables(1, 3);
    for (int i = 0; i < 120; ++i) {
        int n = variables(rng_);
        // The shared factor makes a gcd above 1 likely. Its degree of up to 2 and the 4 of the
        // other factor give the limit of 6.
        Handle<node> common = random_polynomial(n, 2);
        Handle<node> a = product(random_polynomial(n, 4), common),
                     b = product(random_polynomial(n, 4), common);
        std::string operands = sympy_text(a) + "|" + sympy_text(b) + "|";
        cases.push_back("gcd|" + operands + answer_text(applied(gl_gcd, a, b)));
        // glalgebra_div refuses a polynomial divided by a number, so such a pair is used for the
        // gcd only.
        if (!in.is_number(b))
            cases.push_back("quotient|" + operands + answer_text(applied(glalgebra_div, a, b)));
    }
    for (int i = 0; i < 100; ++i) {
        int n = variables(rng_);
        Handle<node> parts[4];
        for (Handle<node>& p : parts) p = random_polynomial(n, 3);
        // glalgebra_add needs a fraction among its operands. Draws with two numeric denominators
        // are skipped, so there can be fewer than 100 sums.
        if (in.is_number(parts[1]) && in.is_number(parts[3])) continue;
        Handle<node> sum = applied(glalgebra_add, make_glalgebra(in, parts[0], parts[1]),
                                   make_glalgebra(in, parts[2], parts[3]));
        std::string operands;
        for (const Handle<node>& p : parts) operands += sympy_text(p) + "|";
        cases.push_back("sum|" + operands + answer_text(sum));
    }

    // The process id keeps test runs at the same time from sharing a file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("polynomial_oracle_" + std::to_string(::getpid()));
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before the script opens it.
    std::ofstream(file) << [&] {
        std::string all;
        for (const std::string& c : cases) all += c + "\n";
        return all;
    }();
    std::string command = "/usr/bin/python3 " SYMPY_ORACLE " " + file.string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string verdicts;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) verdicts += buffer;
    // pclose waits for the script and returns its exit status; only after that can the file be
    // removed.
    EXPECT_EQ(pclose(pipe), 0) << verdicts;
    std::filesystem::remove(file);

    std::istringstream lines(verdicts);
    std::string verdict;
    std::size_t i = 0;
    // Line i answers case i, so a failure can show the case itself.
    for (; std::getline(lines, verdict) && i < cases.size(); ++i) EXPECT_EQ(verdict, "ok") << cases[i];
    // Catches a script that stopped early, whose missing verdicts the loop would pass over.
    EXPECT_EQ(i, cases.size()) << "SymPy answered fewer cases than asked";
}

}  // namespace
}  // namespace ovr::testing
