#include "conversions.h"

#include <gmp.h>

#include <tuple>
#include <vector>

#include "fixture.h"

namespace ovr::testing {
namespace {

class Conversions : public AlgebraTest {
  protected:
    // A procedure on the arguments read from the texts: its answer and its result.
    std::pair<int, std::string> call(ExtProcedure f, std::vector<std::string> texts) {
        Handle<node> args[2];
        for (std::size_t i = 0; i < texts.size(); ++i) args[i] = read(texts[i]);
        int answer = f(&in_, args, static_cast<int>(texts.size()));
        return {answer, typed(in.result)};
    }
};

TEST_F(Conversions, MakeIntAndMakeStr) {
    const std::pair<const char*, const char*> ints[] = {
        {"f(-2.7)", "(-2) INTEGER"}, {"f(\"123\")", "123 INTEGER"}, {"f(\" -42\")", "(-42) INTEGER"},
        {"f(\"abc\")", "0 INTEGER"}, {"f(x)", "0 INTEGER"},         {"f(5)", "5 INTEGER"},
    };
    for (const auto& [term, expected] : ints)
        EXPECT_EQ(apply(make_int_can, term), std::pair(1, std::string(expected))) << term;
    EXPECT_EQ(apply(make_str_can, "f(0.5)").second, "\"0.5\" STRING");
    // Every digit of a long INTEGER, more than a float of the default precision holds.
    EXPECT_EQ(apply(make_str_can, "f(123456789012345678901234567890123456789)").second,
              "\"123456789012345678901234567890123456789\" STRING");
    EXPECT_EQ(apply(make_str_can, "f(x)").second, "\"\" STRING");
}

TEST_F(Conversions, GcdDivisionAndRoot) {
    EXPECT_EQ(apply(gcd_can, "-12/18"), std::pair(1, std::string("6 INTEGER")));
    EXPECT_EQ(apply(gcd_can, "0/0"), std::pair(1, std::string("0 INTEGER")));
    // The operands are truncated first: 7.5 / 2 is 7 / 2.
    EXPECT_EQ(apply(div_float_can, "7.5/2").second, "3.5 FLOAT");
    EXPECT_EQ(apply(get_sqrt_real, "f(4)").second, "2 FLOAT");
    // What GMP would end the process on leaves the term, with a message.
    EXPECT_EQ(apply(div_float_can, "1/0.5"), std::pair(0, std::string("1/0.5 divide")));
    EXPECT_NE(take_err().find("div_float_can"), std::string::npos);
    EXPECT_EQ(apply(get_sqrt_real, "f(-4)"), std::pair(0, std::string("f((-4)) f")));
    EXPECT_NE(take_err().find("get_sqrt_real"), std::string::npos);
}

TEST_F(Conversions, PrecisionInWholeLimbs) {
    // GMP keeps whole 64-bit limbs, one of them beyond the bits it reports.
    const std::pair<int, int> cases[] = {{100, 128}, {10, 64}, {64, 64}, {65, 128}, {129, 192}};
    for (const auto& [bits, reported] : cases) {
        EXPECT_EQ(apply(set_def_prec_gmp, "f(" + std::to_string(bits) + ")").second,
                  std::to_string(bits) + " INTEGER");
        Handle<node> t = read("f(0)");
        get_def_prec_gmp(&in_, &t);
        EXPECT_EQ(typed(t), std::to_string(reported) + " INTEGER") << bits;
    }
}

TEST_F(Conversions, PrecisionIsTheMachinesOwn) {
    // A second machine in the process changes its precision between every step of the first one.
    Handle<Interpreter> other_handle = Interpreter::create();
    Interpreter& other = *other_handle;
    other.init();
    auto set_precision = [](Interpreter& machine, int bits) {
        Handle<Interpreter> self = machine.self_handle();
        Handle<node> t = machine.make_node(machine.mk.APPLMRK, {machine.make_int(bits)});
        set_def_prec_gmp(&self, &t);
    };
    auto root_of_two = [](Interpreter& machine) {
        Handle<Interpreter> self = machine.self_handle();
        Handle<node> t = machine.make_node(machine.mk.APPLMRK, {machine.make_int(2)});
        get_sqrt_real(&self, &t);
        return t;
    };
    set_precision(in, 100);
    in.float_digits = 25;
    for (int bits : {8, 1000, 8, 2000}) {
        set_precision(other, bits);
        // The other machine's float arithmetic works at its own precision, the first one's after it at
        // its own.
        Handle<Interpreter> other_self = other.self_handle();
        Handle<node> product = other.make_node(
            other.mk.APPLMRK, {other.make_float(mpf_class(1.5, bits)), other.make_float(mpf_class(0.1, bits))});
        ASSERT_EQ(mult_can(&other_self, &product), 1) << bits;
        EXPECT_EQ(other.float_of(product)->value.get_prec(), mpf_class(0, bits).get_prec()) << bits;
        EXPECT_EQ(text(root_of_two(in)), "1.4142135623730950488016887") << bits;
        EXPECT_EQ(in.float_of(eval("0.1"))->value.get_prec(), 128u) << bits;
        EXPECT_EQ(in.float_of(eval("1.5*0.1"))->value.get_prec(), 128u) << bits;
        Handle<node> other_root = root_of_two(other);
        EXPECT_EQ(other.float_of(other_root)->value.get_prec(), mpf_class(0, bits).get_prec()) << bits;
    }
    // A precision that one product would need gigabytes for is refused, and the setting stays.
    EXPECT_EQ(apply(set_def_prec_gmp, "f(4000000000)").second, "f(4000000000) f");
    EXPECT_NE(take_err().find("set_def_prec_gmp"), std::string::npos);
    EXPECT_EQ(in.float_precision, 100);
    EXPECT_EQ(mpf_get_default_prec(), 64u);  // GMP's own default is never touched
}

TEST_F(Conversions, FloatDigits) {
    EXPECT_EQ(apply(set_max_float_digit, "f(3)").second, "3 INTEGER");
    Handle<node> t = read("f(0)");
    get_max_float_digit(&in_, &t);
    EXPECT_EQ(typed(t), "3 INTEGER");
    EXPECT_EQ(text(eval("3.14159")), "3.142");
    // No digits at all cannot be printed.
    EXPECT_EQ(apply(set_max_float_digit, "f(0)").first, 0);
    EXPECT_EQ(in.float_digits, 3);
}

TEST_F(Conversions, IsFloat) {
    EXPECT_EQ(apply(isfloat_can, "f(2.0)"), std::pair(1, std::string("1 INTEGER")));
    EXPECT_EQ(apply(isfloat_can, "f(2)"), std::pair(1, std::string("0 INTEGER")));
}

TEST_F(Conversions, RandomSequencePerInstance) {
    auto draw = [](Handle<Interpreter> instance) {
        Handle<node> t = instance->make_int(0);
        random_num(&instance, &t);
        return term_text(*instance, t);
    };
    Handle<Interpreter> first = Interpreter::create(), second = Interpreter::create(),
                        other = Interpreter::create();
    first->init();
    second->init();
    other->init();
    std::vector<std::string> a, b;
    for (int i = 0; i < 5; ++i) a.push_back(draw(first));
    // Draws of another instance in between leave the sequence as it is.
    for (int i = 0; i < 5; ++i) {
        draw(other);
        b.push_back(draw(second));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a[0], a[1]);
}

TEST_F(Conversions, TextAndRounding) {
    // Read, not evaluated.
    EXPECT_EQ(call(str2term_can, {"\"2+3\""}), std::pair(1, std::string("2+3 plus")));
    EXPECT_EQ(call(str2term_can, {"5"}).second, "5 INTEGER");
    EXPECT_EQ(call(str2term_can, {"\"2+3\"", "1"}).second, "\"2+3\" STRING");
    EXPECT_EQ(call(term2str_can, {"f(x)"}), std::pair(1, std::string("\"f(x)\" STRING")));
    EXPECT_EQ(&in.out_stream(), &out);
    EXPECT_EQ(out.str(), "");
    const std::tuple<ExtProcedure, const char*, const char*> rounding[] = {
        {int_more_prog, "2.1", "3"},
        {int_more_prog, "-2.1", "(-2)"},
        {int_more_prog, "2.0", "2"},
        {int_less_prog, "2.9", "2"},
        {int_less_prog, "-2.1", "(-3)"},
        {int_less_prog, "5", "5"},
        {int_more_prog, "5", "5"},
        // Whole parts within a machine int are rounded in a word, the rest through GMP: both sides of the
        // bound, with results beyond 32 bits and fractions toward and away from zero.
        {int_less_prog, "-0.5", "(-1)"},
        {int_more_prog, "-0.5", "0"},
        {int_less_prog, "-3.0", "(-3)"},
        {int_less_prog, "2147483647.5", "2147483647"},
        {int_more_prog, "2147483647.5", "2147483648"},
        {int_more_prog, "-2147483648.5", "(-2147483648)"},
        {int_less_prog, "-2147483648.5", "(-2147483649)"},
        {int_less_prog, "10000000000000000000.5", "10000000000000000000"},
        {int_more_prog, "-10000000000000000000.5", "(-10000000000000000000)"},
    };
    for (const auto& [f, number, rounded] : rounding)
        EXPECT_EQ(call(f, {number}), std::pair(1, std::string(rounded) + " INTEGER")) << number;
}

TEST_F(Conversions, UseratBackAfterAThrow) {
    Handle<node> t = read("1/0");
    EXPECT_THROW(eval_without_userat(in, t), long);
    EXPECT_TRUE(in.userat());
}

}  // namespace
}  // namespace ovr::testing
