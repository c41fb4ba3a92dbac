// Generated grade 7-9 arithmetic (integers, fractions, mixed numbers, finite and periodic decimals,
// square roots, integer powers; a fixed seed) calculated by the calculator's module through the engine
// library, exactly and to a number of digits, and checked by SymPy run as an independent program.
// Exact answers must read back in the formula editor as formulas of the same value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine_library.h"
#include "engine_text_reader.h"
#include "engine_text_writer.h"
#include "fp_exception.h"
#include "sympy_check.h"
#include "templates.h"

namespace ovr::testing {
namespace {

// One expression in the formula editor's engine text and in SymPy's notation.
struct Expr {
    // The two texts must stand for the same value, because SymPy judges the module's answer to the
    // first by calculating the second.
    std::string engine, sympy;
};

// Builds random expressions by recursion, writing both notations from the same draws so that they
// cannot drift apart. Everything draws from one random sequence, so an added, removed or reordered
// draw changes the expressions that follow it.
class Generator {
  public:
    Expr expression(int depth) {
        // Depth 0 ends the recursion, and one draw in four ends a branch early. Depth 3 therefore
        // gives at most 8 numbers.
        if (depth == 0 || pick(0, 3) == 0) return number();
        Expr a = expression(depth - 1);
        switch (pick(0, 4)) {
            case 0: {
                Expr b = expression(depth - 1);
                // Operands are bracketed in both notations, so the result does not depend on how
                // either side ranks its operators.
                return {"(" + a.engine + ")+!(" + b.engine + ")", "(" + a.sympy + ")+(" + b.sympy + ")"};
            }
            case 1: {
                Expr b = expression(depth - 1);
                return {"(" + a.engine + ")*!(" + b.engine + ")", "(" + a.sympy + ")*(" + b.sympy + ")"};
            }
            case 2: {
                Expr b = expression(depth - 1);
                // The divisor is not kept from being zero, so some expressions have no value.
                return {"(" + a.engine + ")/!(" + b.engine + ")", "(" + a.sympy + ")/(" + b.sympy + ")"};
            }
            case 3: {
                std::string e = std::to_string(pick(0, 3));
                return {"(" + a.engine + ")^!" + e, "(" + a.sympy + ")**" + e};
            }
            default:
                // The engine text writes the sign as a product with -1, while SymPy gets a plain
                // minus.
                return {"(-1)*!(" + a.engine + ")", "-(" + a.sympy + ")"};
        }
    }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::string digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + pick(0, 9));
        return text;
    }

    Expr number() {
        switch (pick(0, 7)) {
            case 0: {
                std::string n = std::to_string(pick(0, 20));
                // Integer and Rational keep the arithmetic exact: between plain Python numbers, a
                // division would give a rounded float.
                return {n, "Integer(" + n + ")"};
            }
            case 1: {
                std::string n = std::to_string(pick(1, 12)), d = std::to_string(pick(2, 12));
                return {n + "//" + d, "Rational(" + n + "," + d + ")"};
            }
            case 2: {
                int d = pick(2, 9);
                // The numerator stays below the denominator, so the fraction part is proper: 2, 1
                // and 3 give (2#!(1//3)), which is 2+1/3 for SymPy.
                std::string w = std::to_string(pick(1, 5)), n = std::to_string(pick(1, d - 1));
                return {"(" + w + "#!(" + n + "//" + std::to_string(d) + "))",
                        "(Integer(" + w + ")+Rational(" + n + "," + std::to_string(d) + "))"};
            }
            case 3: {
                std::string i = std::to_string(pick(0, 9)), f = digits(pick(1, 3));
                // Rational gets the decimal as quoted text, so '0.25' is exactly 1/4 and no binary
                // float comes between.
                return {"RealNum(\"" + i + "\",\"" + f + "\")", "Rational('" + i + "." + f + "')"};
            }
            case 4: {
                std::string i = std::to_string(pick(0, 3)), f = digits(pick(0, 2)), p = digits(pick(1, 2));
                // A period of zeros only gets a leading 1, "00" becoming "10", so the period
                // always has a digit other than zero.
                if (p.find_first_not_of('0') == std::string::npos) p = "1" + p.substr(1);
                std::string shift = "Integer(10)**" + std::to_string(f.size());
                // The period is divided by as many nines as it has digits, then shifted past the
                // digits before it. With i=1, f=2, p=3 this is 1 + 2/10 + 3/(9*10) = 37/30, or
                // 1.2(3). An empty f counts as 0 with a shift of 1. The quotes allow leading
                // zeros, as in '05', which a Python integer literal refuses.
                return {"PeriodNum(\"" + i + "\",\"" + f + "\",\"(" + p + ")\")",
                        "(Integer(" + i + ")+Rational('" + (f.empty() ? "0" : f) + "')/" + shift + "+Rational('" +
                            p + "')/((Integer(10)**" + std::to_string(p.size()) + "-1)*" + shift + "))"};
            }
            case 5: {
                // Perfect squares are drawn too, so some roots are whole numbers.
                std::string k = std::to_string(pick(0, 50));
                return {"_sqrt(" + k + ")", "sqrt(Integer(" + k + "))"};
            }
            case 6: {
                // The base starts at 1 because the exponent is negative and zero would have no
                // such power.
                std::string n = std::to_string(pick(1, 12)), e = std::to_string(-pick(1, 2));
                return {"(" + n + ")^!(" + e + ")", "Integer(" + n + ")**(" + e + ")"};
            }
            default: {
                std::string n = std::to_string(pick(1, 20));
                return {"(-" + n + ")", "Integer(-" + n + ")"};
            }
        }
    }

    std::mt19937 rng_{20261217};
};

TEST(SolverOracle, AgreesWithSymPyExactlyAndToTheDigits) {
    EngineLibrary engine;
    std::ostringstream log;
    HostedMachine machine(engine, "-l modules/kiv.class.9/solver.skein", &log);
    ASSERT_TRUE(machine.started);

    Generator generate;
    // Generated once before the settings loop, so each of the four settings is asked the same 300
    // expressions.
    std::vector<Expr> expressions;
    for (int i = 0; i < 300; ++i) expressions.push_back(generate.expression(3));

    std::filesystem::path answers =
        std::filesystem::temp_directory_path() / ("solver_oracle_" + std::to_string(getpid()) + ".tsv");
    {
        // The inner block closes the stream, which writes out the last rows before SymPy reads the
        // file.
        std::ofstream out(answers);
        const struct {
            int mode, digits;
        } settings[] = {{0, 0}, {1, 0}, {1, 3}, {1, 12}};
        for (const auto& s : settings) {
            ASSERT_TRUE(machine.ask(1001, std::to_string(s.mode).c_str()).ok);
            ASSERT_TRUE(machine.ask(1003, std::to_string(s.digits).c_str()).ok);
            for (const Expr& e : expressions)
                out << s.mode << "\t" << s.digits << "\t" << e.sympy << "\t"
                    << machine.ask(1, e.engine.c_str()).answer << "\n";
        }
    }
    EXPECT_EQ(SympyDisagreements(answers), "");
    // A failed EXPECT does not end the test, so the file is removed after a disagreement too.
    std::filesystem::remove(answers);
}

// The engine keeps a fraction n//d with a radical part as that fraction; its answer is once printed as
// simple_frac(2*_sqrt(2),3), which the editor refuses. The answer must be the value, read back by the
// editor as a formula the module calculates to the same answer.
TEST(SolverOracle, FractionsWithRadicalPartsAnswerTheirValue) {
    EngineLibrary engine;
    std::ostringstream log;
    HostedMachine machine(engine, "-l modules/kiv.class.9/solver.skein", &log);
    ASSERT_TRUE(machine.started);

    const Expr fractions[] = {
        {"_sqrt(8)//3", "Integer(2)*sqrt(Integer(2))/Integer(3)"},
        {"3//_sqrt(8)", "Integer(3)/sqrt(Integer(8))"},
        {"_sqrt(8)//(-3)", "-Integer(2)*sqrt(Integer(2))/Integer(3)"},
        {"_sqrt(8)//_sqrt(2)", "Integer(2)"},
        {"(1+!_sqrt(2))//3", "(Integer(1)+sqrt(Integer(2)))/Integer(3)"},
    };
    std::filesystem::path answers =
        std::filesystem::temp_directory_path() / ("radical_fractions_" + std::to_string(getpid()) + ".tsv");
    {
        std::ofstream out(answers);
        for (int mode : {0, 1}) {
            ASSERT_TRUE(machine.ask(1001, std::to_string(mode).c_str()).ok);
            for (const Expr& e : fractions) {
                std::string answer = machine.ask(1, e.engine.c_str()).answer;
                // The 5 is not sent by a 1003 request here, so it has to match the digits the
                // module uses until told otherwise.
                out << mode << "\t5\t" << e.sympy << "\t" << answer << "\n";
                // Only exact answers are read back; the rounded ones are just checked by SymPy.
                if (mode == 1) continue;
                try {
                    std::string again = formulapad::EngineTextWriter::Write(
                        *formulapad::EngineTextReader::ReadFormula(answer));
                    EXPECT_EQ(machine.ask(1, again.c_str()).answer, answer)
                        << e.engine << " read back as " << again;
                } catch (const formulapad::CFPException& error) {
                    // Caught for each fraction, so one refused answer does not keep the others
                    // from being tried.
                    ADD_FAILURE() << "the answer " << answer << " to " << e.engine
                                  << " is refused: " << error.Text();
                }
            }
        }
    }
    EXPECT_EQ(SympyDisagreements(answers), "");
    std::filesystem::remove(answers);
}

}  // namespace
}  // namespace ovr::testing
