// A law the forms must keep whatever the expression: converting into the internal forms, computing the
// canonical form and converting back does not change the value at any point (fixed seed; a failure
// prints the expression and the result).
#include <random>
#include <string>

#include "comparisons.h"
#include "forms_fixture.h"

namespace ovr::testing {
namespace {

class ValueLawTest : public FormsTest {
  protected:
    // A random sum, difference, product or square of variables x, y and small numbers.
    std::string expression(std::mt19937& random, int depth) {
        std::uniform_int_distribution<int> pick(0, depth > 0 ? 7 : 2);
        switch (pick(random)) {
            case 0:
                return "x";
            case 1:
                return "y";
            case 2:
                return std::to_string(std::uniform_int_distribution<int>(1, 5)(random));
            case 3:
            case 4:
                return "mrkAdd(" + expression(random, depth - 1) + ", " + expression(random, depth - 1) + ")";
            case 5:
                return "mrkSub(" + expression(random, depth - 1) + ", " + expression(random, depth - 1) + ")";
            case 6:
                return "mrkMult(" + expression(random, depth - 1) + ", " + expression(random, depth - 1) + ")";
            default:
                return "mrkPow(" + expression(random, depth - 1) + ", 2)";
        }
    }

    Handle<node> canonical(const std::string& text) {
        Handle<node> t = read(text);
        for (ExtProcedure convert : {degext2int, factorext2int, appendext2int}) convert(&in_, &t, 1);
        t = in.evaluate(t);
        for (ExtProcedure convert : {appendint2ext, componentint2ext, factorint2ext, mcomponentint2ext, degint2ext})
            convert(&in_, &t, 1);
        return t;
    }

    // The value with x and y replaced by numbers.
    Handle<node> value_at(const Handle<node>& t, int x, int y) {
        Handle<node> copy = in.copy_term(t);
        substitute(copy, x, y);
        return in.evaluate(copy);
    }
    void substitute(const Handle<node>& t, int x, int y) {
        if (in.is_atom(t)) {
            std::string name = in.text_of(in.atom_of(t))->c_str();
            if (name == "x" || name == "y") in.assign(t, in.make_int(name == "x" ? x : y));
            return;
        }
        for (int i = 0; i < t->aryty(); ++i) substitute(t->arg(i), x, y);
    }
};

TEST_F(ValueLawTest, TheCanonicalFormKeepsTheValue) {
    std::mt19937 random(20261217);
    for (int i = 0; i < 300; ++i) {
        std::string text = expression(random, 3);
        Handle<node> result = canonical(text);
        for (auto [x, y] : {std::pair{2, 3}, std::pair{-1, 5}}) {
            Handle<node> expected = value_at(read(text), x, y), got = value_at(result, x, y);
            ASSERT_TRUE(in.is_int(got) && value_eq(in, expected, got) == 1)
                << text << " became " << this->text(result) << ": at x = " << x << ", y = " << y << " "
                << this->text(got) << " instead of " << this->text(expected);
        }
    }
}

}  // namespace
}  // namespace ovr::testing
