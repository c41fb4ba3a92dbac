/*
 * Feeds random formulas to the tree builder and checks the laws of every tree it builds.
 * FormulaGenerator assembles text from the top down, from lines through expressions, terms and
 * factors, with set expressions on the side. The test prepares each text, skips those the
 * structure pass rejects, and then expects either a refusal with no tree or a tree BrokenTreeLaw
 * accepts. The fixed seed makes a failing input come up again on the next run.
 */
#include <gtest/gtest.h>

#include <random>

#include "formula_fixture.h"
#include "vertex_tree_laws.h"

namespace formulapad {
namespace {

// Random formulas in lexeme text, mostly well formed: sums, products, quotients, percentages, relations,
// products written without a sign, brackets and templates nested a few levels, set memberships; now and
// then a stray sign or operand that makes them malformed.
class FormulaGenerator {
  public:
    explicit FormulaGenerator(unsigned seed) : random_(seed) {}

    std::string Formula() {
        switch (Pick(6)) {
            case 0:
                return Line() + "@#" + Line();
            case 1:
                return "@system$" + Line() + "$" + Line() + "#";
            case 2:
                return "x@spec$blng#" + SetExpression();
            default:
                return Line();
        }
    }

  private:
    // Both bounds of the distribution are inclusive, hence n - 1: Pick(6) gives 0 to 5. n must be
    // at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <size_t N>
    const char* OneOf(const char* const (&choices)[N]) {
        return choices[Pick(int(N))];
    }
    // One call in twenty gives a stray token. Expression calls this at both its ends, so nested
    // expressions can be malformed inside as well.
    std::string Noise() { return Pick(20) == 0 ? OneOf({"+", "=", "x", "2", "%", "@spec$unite#", ";"}) : ""; }

    std::string Line() {
        std::string line = Expression(0);
        if (Pick(2) == 0) line += std::string(OneOf({"=", "<", "@spec$>=#"})) + Expression(0);
        return line;
    }

    // A term always comes first and up to two signed ones follow, as Pick(3) gives 0 to 2. The
    // depth is passed on unchanged; it grows only where Factor nests another expression.
    std::string Expression(int depth) {
        std::string text = Noise() + (Pick(4) == 0 ? "-" : "") + Term(depth);
        for (int i = 0, n = Pick(3); i < n; ++i) text += std::string(OneOf({"+", "-"})) + Term(depth);
        return text + Noise();
    }

    std::string Term(int depth) {
        std::string text = Factor(depth);
        for (int i = 0, n = Pick(2); i < n; ++i) text += std::string(OneOf({"*", ":", "/"})) + Factor(depth);
        return text;
    }

    std::string Factor(int depth) {
        // This ends the recursion: a factor at depth 0 may hold an expression at depth 1, and that
        // one an expression at depth 2, where only these plain operands are left.
        if (depth >= 2 || Pick(2) == 0) return OneOf({"a", "x", "y", "2", "15", "3,5", "2x", "5%", "2(a+1)"});
        std::string inner = Expression(depth + 1);
        switch (Pick(9)) {
            case 0:
                return "(" + inner + ")";
            case 1:
                return "3(" + inner + ")(" + Expression(depth + 1) + ")";
            case 2:
                return "@hor_frac$" + inner + "$" + Expression(depth + 1) + "#";
            case 3:
                return "@sqrroot$" + inner + "#";
            case 4:
                return "@index_up$" + std::string(OneOf({"x", "(a+b)"})) + "$" + inner + "#";
            case 5:
                return "@index_updn$x$" + inner + "$1#";
            case 6:
                return "@func$" + std::to_string(Pick(8)) + "$" + inner + "#";
            case 7:
                return "@br_row_abs$" + inner + "#";
            default:
                return "@progmem$a$" + inner + "#";
        }
    }

    std::string SetExpression() {
        std::string text = SetOperand();
        for (int i = 0, n = Pick(3); i < n; ++i)
            text += std::string(OneOf({"@spec$unite#", "@spec$intsct#"})) + SetOperand();
        return text + Noise();
    }

    std::string SetOperand() {
        return OneOf({"@spec_atom$eset#", "@spec_atom$real#", "(1;2)", "[-3;@sqrroot$2#)", "{1;-2;3}"});
    }

    std::mt19937 random_;
};

TEST(VertexTreeProperties, BuiltTreesLeaveNothingOutAndRefusalsLeaveNoTree) {
    FormulaGenerator generator(20261217);
    int built = 0;
    for (int i = 0; i < 400; ++i) {
        std::string text = generator.Formula();
        // Odd rounds use the editor mode and even rounds the transformer mode, so 200 formulas go
        // through each.
        formulapad::Formula formula(text, i % 2 ? EditorMode::editor : EditorMode::transformer);
        if (formula.Prepare() != 0) continue;
        CVertexTree tree;
        // A refused formula is no failure here, but the refusal must not leave a half-built tree
        // behind.
        if (!tree.Rebuild(*formula.root)) {
            EXPECT_EQ(tree.Root(), nullptr) << "input \"" << text << "\"";
            continue;
        }
        ++built;
        std::string broken = BrokenTreeLaw(tree, *formula.root);
        EXPECT_TRUE(broken.empty()) << "input \"" << text << "\": " << broken;
    }
    // Most generated formulas must build, or the laws would be checked on little.
    EXPECT_GT(built, 200) << built;
}

}  // namespace
}  // namespace formulapad
