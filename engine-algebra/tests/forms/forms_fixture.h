// Terms of the algebraic forms for the tests: the rule module's operation marks under their "mrk"
// names, bound to the number functions as a module binds them, and the neutral marks op (two operands)
// and op1 (one) through which one family function is applied directly.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace ovr::testing {

class FormsTest : public AlgebraTest {
  protected:
    FormsTest() {
        read_source(in, kTextSource,
                    TermStore::make_text("MARKS mrkAdd(2), mrkSub(2), mrkMult(2), mrkDiv(2), mrkPow(2), op(2), op1(1);"));
        const std::pair<const char*, CanFunction> bindings[] = {
            {"mrkAdd", add_can}, {"mrkSub", sub_can}, {"mrkMult", mult_can}, {"mrkDiv", div_can}, {"mrkPow", pow_can},
        };
        for (const auto& [mark_text, fn] : bindings)
            in.find_mark(mark_text)->set_can_slot(Handle<node>::from_raw(new CanFnCell(fn)), 0);
    }

    // The term of the text with its arithmetic computed, so that "(0 - 2) $ x" is the monomial -2 $ x.
    Handle<node> term(const std::string& text) { return eval(text); }

    struct Outcome {
        int answer;
        Handle<node> result;
    };
    // f applied to op(operands): the answer and the term it left. Whatever f does, the operands
    // themselves must come out as they went in.
    Outcome call(CanFunction f, const std::vector<std::string>& operand_texts) {
        std::vector<Handle<node>> operands, copies;
        for (const std::string& s : operand_texts) {
            operands.push_back(term(s));
            copies.push_back(in.copy_term(operands.back()));
        }
        Handle<node> t = operands.size() == 1 ? in.make_node(in.find_mark("op1"), {operands[0]})
                                              : in.make_node(in.find_mark("op"), {operands[0], operands[1]});
        int answer = f(&in_, &t);
        for (size_t i = 0; i < operands.size(); ++i)
            EXPECT_TRUE(in.equal_terms(operands[i], copies[i])) << "operand changed: " << text(operands[i]);
        return {answer, t};
    }

    // The result agrees in structure with the term of the expected text (computed as the operands are);
    // the failure shows both.
    ::testing::AssertionResult same_term(const Handle<node>& result, const std::string& expected) {
        return agree(result, term(expected));
    }
    // The same with the text only read: external operations in it stay as they are written.
    ::testing::AssertionResult same_as_read(const Handle<node>& result, const std::string& expected) {
        return agree(result, read(expected));
    }
    ::testing::AssertionResult agree(const Handle<node>& result, const Handle<node>& expected) {
        if (in.equal_terms(result, expected)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "got " << typed(result) << ", expected " << typed(expected);
    }

    // One application of a family function and what it must leave: its answer, the term (as a text
    // read and computed like the operands) and the message on the error stream ("" for none).
    struct Case {
        CanFunction f;
        std::vector<std::string> operands;
        int answer;
        std::string expected;
        std::string message = "";
    };
    void check(const Case& c) {
        SCOPED_TRACE(c.operands.size() == 1 ? "op1(" + c.operands[0] + ")"
                                            : "op(" + c.operands[0] + ", " + c.operands[1] + ")");
        Outcome r = call(c.f, c.operands);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_TRUE(same_term(r.result, c.expected));
        EXPECT_EQ(take_err(), c.message);
    }
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) check(c);
    }
};

}  // namespace ovr::testing
