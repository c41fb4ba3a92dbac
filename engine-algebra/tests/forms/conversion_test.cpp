// The conversions as a whole: external terms into the internal forms and back, and the canonical forms
// that the number functions compute in between (x·x·2 becomes 2x², 3x + x becomes 4x).
#include "forms_fixture.h"

namespace ovr::testing {
namespace {

class ConversionTest : public FormsTest {
  protected:
    // Variables and powers to DEGREE, numbers times them to monomials, monomials to lists.
    void to_internal(Handle<node>& t, bool with_lists) {
        degext2int(&in_, &t, 1);
        factorext2int(&in_, &t, 1);
        if (with_lists) appendext2int(&in_, &t, 1);
    }
    void to_external(Handle<node>& t) {
        for (ExtProcedure convert : {appendint2ext, componentint2ext, factorint2ext, mcomponentint2ext, degint2ext})
            convert(&in_, &t, 1);
    }
};

TEST_F(ConversionTest, RoundTripsGiveBackTheExternalTerm) {
    const char* const cases[] = {
        "x",
        "True",
        "mrkMult(2, x)",
        "mrkMult(x, y)",
        "mrkPow(x, 3)",
        "mrkMult(5, mrkPow(x, 3))",
        "mrkAdd(mrkMult(2, x), y)",
        "mrkAdd(mrkPow(x, 2), mrkMult(3, x))",
        "mrkPow(mrkAdd(x, 1), 2)",
        "mrkDiv(mrkMult(1 // 2, x), op(y, 7))",
    };
    for (const char* text : cases) {
        for (bool with_lists : {false, true}) {
            Handle<node> t = read(text);
            to_internal(t, with_lists);
            to_external(t);
            EXPECT_TRUE(same_as_read(t, text)) << text << (with_lists ? " with lists" : "");
        }
    }
}

TEST_F(ConversionTest, CanonicalFormsOfProductsAndSums) {
    // The canonical forms as the printer writes them.
    const struct {
        const char *external, *canonical;
    } cases[] = {
        {"mrkMult(mrkMult(x, x), 2)", "mrkMult(2,mrkPow(x,2))"},
        {"mrkAdd(mrkMult(3, x), x)", "mrkMult(4,x)"},
        {"mrkSub(mrkAdd(x, y), x)", "y"},
        {"mrkAdd(x, mrkMult(0 - 1, x))", "0"},
        {"mrkMult(mrkMult(2, y), mrkMult(3, x))", "mrkMult(6,mrkMult(y,x))"},
        {"mrkDiv(mrkMult(6, mrkPow(x, 3)), mrkMult(4, x))", "mrkMult(3//2,mrkPow(x,2))"},
        {"mrkMult(mrkAdd(x, y), mrkAdd(x, y))", "mrkAdd(mrkPow(y,2),mrkAdd(mrkMult(2,mrkMult(y,x)),mrkPow(x,2)))"},
        {"mrkMult(mrkAdd(y, x), mrkSub(y, x))", "mrkAdd(mrkPow(y,2),mrkMult((-1),mrkPow(x,2)))"},
    };
    for (const auto& c : cases) {
        Handle<node> t = read(c.external);
        to_internal(t, false);
        t = in.evaluate(t);
        to_external(t);
        EXPECT_EQ(text(t), c.canonical) << c.external;
    }
}

}  // namespace
}  // namespace ovr::testing
