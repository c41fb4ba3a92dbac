// The rule module's operation marks by code, and the evaluation of external arithmetic inside a term.
#include "dispatch_fixture.h"

namespace ovr::testing {
namespace {

using OperationMarks = DispatchTest;

// Goes through the mark's name, so a found mark and the fallback to the application mark can both
// be compared as plain text.
std::string op_mark_text(Interpreter& in, int code, bool flag) {
    return in.text_of(get_op_mark(in, code, flag))->c_str();
}

TEST_F(OperationMarks, FoundByTheNameOfTheFlagElseTheApplication) {
    const std::string application = in.text_of(in.mk.APPLMRK)->c_str();
    struct Case {
        int code;
        // Chooses between two spellings of an operation: with true the name begins with "mrk",
        // with false it does not. Only Mult is declared below, so code 1 finds it with false but
        // falls back with true.
        bool flag;
        const char* mark;  // null: the application mark
    } before[] = {{1, true, nullptr}, {1, false, nullptr}, {7, false, nullptr}, {-1, true, nullptr}},
      after[] = {{0, true, "mrkAdd"}, {1, true, nullptr},   {1, false, "Mult"}, {2, true, "mrkDiv"},
                 {3, false, nullptr}, {5, true, "mrkNode"}, {6, false, "MOD"},  {7, true, nullptr}};
    // Nothing is declared yet, so known codes and -1 alike must give the application mark.
    for (const Case& c : before) EXPECT_EQ(op_mark_text(in, c.code, c.flag), application) << c.code;
    // The declarations come between the two loops because the lookup has to notice marks that
    // appear after it was first asked.
    read_source(in, kTextSource,
                TermStore::make_text("MARKS mrkAdd(2), Mult(2), mrkDiv(2), mrkNode(2), MOD(2);"));
    for (const Case& c : after)
        EXPECT_EQ(op_mark_text(in, c.code, c.flag), c.mark ? c.mark : application) << c.code << " " << c.flag;
}

// Inner operations become numbers first: 2*3 is 6 and 2^3 is 8, so the outer sum sees 6+8 and
// gives 14. With x as a factor only the inner 1+2 is computed, and the product stays.
TEST_F(OperationMarks, EvaluationComputesSumsProductsQuotientsAndPowersBottomUp) {
    declare_operation_marks();
    struct Case {
        const char *term, *value;
    } cases[] = {
        {"mrkAdd(mrkMult(2, 3), mrkPow(2, 3))", "14 INTEGER"},
        {"mrkDiv(1, mrkAdd(1, 1))", "1//2 RAT"},
        {"q(mrkAdd(1, 1))", "q(2) q"},
        {"mrkSub(5, 2)", "5-2 mrkSub"},  // differences stay
        {"mrkMult(x, mrkAdd(1, 2))", "x*3 mrkMult"},
    };
    for (const Case& c : cases) {
        Handle<node> t = read(c.term);
        numeric_eval(in, t);
        EXPECT_EQ(typed(t), c.value) << c.term;
    }
}

TEST_F(OperationMarks, WithoutTheModulesMarksBinaryApplicationsAreEvaluated) {
    // The marks are not declared here, so the two-argument application of 2 and 3 stands for a sum
    // and becomes 5.
    Handle<node> sum = in.make_node(in.mk.APPLMRK, {in.make_int(2), in.make_int(3)});
    Handle<node> call = in.make_node(in.mk.APPLMRK, {in.make_int(5)});
    Handle<node> t = in.make_node(in.find_mark("p"), {sum, call});
    numeric_eval(in, t);
    EXPECT_EQ(text(t->arg(0)), "5");
    EXPECT_EQ(t->arg(1)->mark(), in.mk.APPLMRK) << "a one-argument application is no operation";
}

TEST_F(OperationMarks, EvaluatedCopyLeavesTheTermAndTheOrderOnlyModeAsTheyWere) {
    declare_operation_marks();
    Handle<node> t = read("mrkAdd(mrkMult(2, 3), 1)");
    for (int mode : {0, 1}) {
        in.set_use_only_order(mode);
        // Keeps the node that holds the mode, so the check after the copy compares it with what is
        // stored then.
        Handle<node> mode_value = in.value_of(in.names.USEONLYORDER);
        Handle<node> copy = numeric_eval_copy(in, t);
        EXPECT_EQ(typed(copy), "7 INTEGER") << "order-only mode " << mode;
        EXPECT_EQ(text(t), "2*3+1");
        EXPECT_EQ(in.value_of(in.names.USEONLYORDER), mode_value);
    }
    // A step that ends the request restores the mode too.
    EXPECT_THROW(numeric_eval_copy(in, read("mrkDiv(1, 0)")), long);
    // The last pass of the loop left the mode at 1, so it must still be on after the throw.
    EXPECT_TRUE(in.use_only_order());
}

}  // namespace
}  // namespace ovr::testing
