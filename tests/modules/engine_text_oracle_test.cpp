// The formula editor's engine text against the calculator's module: generated formulas (fractions, mixed
// numbers, decimals, periods, powers, roots, moduli, signs, products written without a sign; a fixed seed)
// are written by the editor's writer, calculated by solver.skein through the engine library, and the
// answers checked by SymPy run as an independent program on the lexeme text the editor writes for the same
// formulas, which the program translates itself.
// Every answer with a value must read back as a formula whose engine text the module calculates to the very
// same answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine_library.h"
#include "engine_text_reader.h"
#include "engine_text_writer.h"
#include "fp_exception.h"
#include "lex_reader.h"
#include "sympy_check.h"
#include "templates.h"

namespace ovr::testing {
namespace {

class ModelGenerator {
  public:
    // A formula as lexeme text.
    std::string expression(int depth) {
        if (depth == 0 || pick(0, 3) == 0) return operand();
        std::string a = expression(depth - 1);
        std::string b = expression(depth - 1);
        switch (pick(0, 5)) {
            case 0:
                return "(" + a + ")+(" + b + ")";
            case 1:
                return "(" + a + ")-(" + b + ")";
            case 2:
                return "(" + a + ")*(" + b + ")";
            case 3:
                return "(" + a + "):(" + b + ")";
            case 4:
                return "-(" + a + ")";
            default:
                return std::to_string(pick(2, 9)) + "(" + a + ")";
        }
    }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::string digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + pick(0, 9));
        return text;
    }

    std::string operand() {
        std::string number = unsigned_number();
        return pick(0, 3) == 0 ? "-" + number : number;
    }

    std::string unsigned_number() {
        switch (pick(0, 8)) {
            case 0:
                return std::to_string(pick(0, 20));
            case 1:
                return "@hor_frac$" + std::to_string(pick(1, 12)) + "$" + std::to_string(pick(2, 12)) + "#";
            case 2: {
                int d = pick(2, 9);
                std::string w = std::to_string(pick(1, 5)), n = std::to_string(pick(1, d - 1));
                if (pick(0, 1) == 0) return w + "@simple_frac$" + n + "$" + std::to_string(d) + "#";
                return "@mixed_frac$" + w + "$" + n + "$" + std::to_string(d) + "#";
            }
            case 3:
                return std::to_string(pick(0, 9)) + "," + digits(pick(1, 3));
            case 4: {
                std::string i = std::to_string(pick(0, 3)), f = digits(pick(0, 2)), p = digits(pick(1, 2));
                if (p.find_first_not_of('0') == std::string::npos) p = "1" + p.substr(1);
                return i + "," + f + "(" + p + ")";
            }
            case 5:
                return "@sqrroot$" + std::to_string(pick(0, 50)) + "#";
            case 6:
                return "@index_up$" + std::to_string(pick(1, 12)) + "$" + std::to_string(pick(0, 3)) + "#";
            case 7: {
                std::string n = std::to_string(pick(1, 9)), d = std::to_string(pick(2, 9));
                return "@index_up$@hor_frac$" + n + "$" + d + "#$-" + std::to_string(pick(1, 2)) + "#";
            }
            default:
                return "@br_row_abs$-" + std::to_string(pick(1, 20)) + "#";
        }
    }

    std::mt19937 rng_{20261217};
};

std::string EngineText(const std::string& lexeme_text) {
    return formulapad::EngineTextWriter::Write(*formulapad::CLexTranslator().ReadFormula(lexeme_text));
}

bool IsAnswerWord(const std::string& answer) {
    for (const char* word :
         {"DIVISION_BY_ZERRO", "TIME_OUT", "INTERVAL_ERROR", "NORES", "NORESE", "(none)"}) {
        if (answer == word) return true;
    }
    return false;
}

// The calculator's module of grade 9 in a machine of the engine library.
class EngineTextOracle : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(machine.started) << log.str(); }

    EngineLibrary engine;
    std::ostringstream log;
    HostedMachine machine{engine, "-l modules/kiv.class.9/solver.skein", &log};
};

TEST_F(EngineTextOracle, ModulesCalculateWhatTheEditorWritesAndItReadsTheAnswersBack) {
    ASSERT_TRUE(machine.ask(1001, "0").ok);  // exact answers
    ASSERT_TRUE(machine.ask(1003, "0").ok);

    ModelGenerator generate;
    int valued = 0;
    std::filesystem::path answers =
        std::filesystem::temp_directory_path() / ("engine_text_oracle_" + std::to_string(getpid()) + ".tsv");
    {
        std::ofstream out(answers);
        for (int i = 0; i < 300; ++i) {
            std::string model = generate.expression(3);
            std::unique_ptr<formulapad::CFormulaRoot> formula =
                formulapad::CLexTranslator().ReadFormula(model);
            std::string request = formulapad::EngineTextWriter::Write(*formula);
            std::string answer = machine.ask(1, request.c_str()).answer;
            out << "0\t0\t" << formula->GetLexemText() << "\t" << answer << "\n";
            if (IsAnswerWord(answer)) continue;
            ++valued;
            try {
                std::string again =
                    machine.ask(1, EngineText(formulapad::EngineTextReader::ToLexemText(answer)).c_str())
                        .answer;
                EXPECT_EQ(again, answer) << model << " was sent as " << request;
            } catch (const formulapad::CFPException& e) {
                ADD_FAILURE() << "the answer " << answer << " to " << request << " is refused: " << e.Text();
            }
        }
    }
    // Most formulas have a value (the rest divide by zero), or the answers would check little.
    EXPECT_GT(valued, 250);
    EXPECT_EQ(log.str().find("Error("), std::string::npos) << log.str();
    EXPECT_EQ(SympyDisagreements(answers, LEXEME_TO_SYMPY), "");
    std::filesystem::remove(answers);
}

// The module calculates numbers only: the names of the engine text are replaced by their values, and the
// letters of the lexeme text by the same values in brackets for SymPy. x₁ is the engine's name x1.
const std::map<std::string, std::string> kLetterValues = {{"a", "2"}, {"b", "5"}, {"x", "3"}, {"x1", "7"}};

std::string ValueOf(const std::string& name) {
    auto found = kLetterValues.find(name);
    if (found == kLetterValues.end()) ADD_FAILURE() << "no value for " << name;
    return found == kLetterValues.end() ? name : found->second;
}

// Every name of the engine text that has a value is replaced by it; other names (the editor's "_sqrt", a
// name the writer ran together from two operands) stay.
std::string WithValues(const std::string& engine_text) {
    auto starts_name = [](char c) { return std::isalpha((unsigned char)c) || c == '_'; };
    std::string out;
    for (size_t at = 0; at < engine_text.size();) {
        if (!starts_name(engine_text[at])) {
            out += engine_text[at++];
            continue;
        }
        size_t end = at;
        while (end < engine_text.size() &&
               (starts_name(engine_text[end]) || std::isdigit((unsigned char)engine_text[end])))
            ++end;
        std::string name = engine_text.substr(at, end - at);
        out += kLetterValues.contains(name) ? kLetterValues.at(name) : name;
        at = end;
    }
    return out;
}

// The lexeme text with every letter, and every letter with a lower index, replaced by its value in brackets;
// template heads stay.
std::string LexemeTextWithValues(const std::string& lexeme_text) {
    std::string out;
    for (size_t at = 0; at < lexeme_text.size();) {
        if (lexeme_text.compare(at, 10, "@index_dn$") == 0) {
            size_t end = lexeme_text.find('#', at);
            std::string parts = lexeme_text.substr(at + 10, end - at - 10);
            out += "(" + ValueOf(parts.substr(0, parts.find('$')) + parts.substr(parts.find('$') + 1)) + ")";
            at = end + 1;
        } else if (lexeme_text[at] == '@') {
            size_t end = lexeme_text.find('$', at);
            out += lexeme_text.substr(at, end - at);
            at = end;
        } else if (std::isalpha((unsigned char)lexeme_text[at])) {
            out += "(" + ValueOf(std::string(1, lexeme_text[at++])) + ")";
        } else {
            out += lexeme_text[at++];
        }
    }
    return out;
}

// Products written without a sign, with numbers for their letters, are calculated by the module as the
// products SymPy calculates for the lexeme text: no operand is applied to its neighbour or run together
// with it into one name. A number before a fraction of integers stays a mixed number.
TEST_F(EngineTextOracle, ProductsWrittenWithoutASignAreCalculatedAsProducts) {
    ASSERT_TRUE(machine.ask(1001, "0").ok);
    const char* formulas[] = {
        "2x",
        "2@index_up$x$2#",
        "@index_up$a$2#b",
        "x@sqrroot$2#",
        "@hor_frac$1$2#x",
        "@sqrroot$2#@sqrroot$3#",
        "2@index_dn$x$1#",
        "@hor_frac$1$2#@sqrroot$2#",
        "(1+2)@index_up$2$2#",
        "@index_up$2$2#@sqrroot$3#",
        "3(x+1)(x-1)",
        "-2a@br_row_abs$-b#",
        "@sqrroot$2x#+@index_up$x$2a#-@hor_frac$3b$2#",
        "2@simple_frac$1$3#",
        "2@hor_frac$1$3#x",
    };
    std::filesystem::path answers = std::filesystem::temp_directory_path() /
                                    ("engine_text_products_" + std::to_string(getpid()) + ".tsv");
    {
        std::ofstream out(answers);
        for (const char* formula : formulas) {
            std::string request = WithValues(EngineText(formula));
            std::string answer = machine.ask(1, request.c_str()).answer;
            out << "0\t0\t" << LexemeTextWithValues(formula) << "\t" << answer << "\n";
        }
    }
    EXPECT_EQ(log.str().find("Error("), std::string::npos) << log.str();
    EXPECT_EQ(SympyDisagreements(answers, LEXEME_TO_SYMPY), "");
    std::filesystem::remove(answers);
}

// Formulas of every element kind the writer knows, beyond numbers: the engine reads each written text
// without a reading error (its reader reports one as "Error(line ..., col ...)").
TEST_F(EngineTextOracle, TheEngineReadsEveryElementKindTheEditorWrites) {
    const char* formulas[] = {
        "x%:2?y",
        "@func$0$x#+@func$7$2x#",
        "@spec_atom$alpha#+@spec_atom$betta#*@spec_atom$gamma#-@spec_atom$pi#",
        "a@spec$perp#b@spec$deg#c@spec$corn#d",
        "a@spec$dbarrow#b@spec$rlarrow#c@spec$lrarrow#d",
        "a@spec$+-#b@spec$blng#c@spec$nblng#d",
        "x@spec$nequ#1@spec$<=#2@spec$>=#3",
        "A@spec$unite#B@spec$intsct#C",
        "@system$x=1$y<2#",
        "@union$x<1$x>2#",
        "@interval$1$0$-3$5#@spec$unite#@interval$0$0$-@spec_atom$inf#$+@spec_atom$inf##",
        "@br_row_figur$1;2;3#",
        "@progmem$a$n+1#+@index_updn$x$2$1#",
        "@spec_atom$real#@spec_atom$eset#",
        "@bool$1#@bool$0#",
        "A(1;2)",
        "x=1@#y=2",
    };
    for (const char* formula : formulas) {
        std::string request = EngineText(formula);
        machine.ask(1, request.c_str());
        EXPECT_EQ(log.str().find("Error("), std::string::npos)
            << formula << " was sent as " << request << "\n"
            << log.str();
        log.str("");
    }
}

}  // namespace
}  // namespace ovr::testing
