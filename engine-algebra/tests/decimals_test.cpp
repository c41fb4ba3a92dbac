#include "decimals.h"

#include "fixture.h"

namespace ovr::testing {
namespace {

class Decimals : public AlgebraTest {
  protected:
    Decimals() { read_source(in, kTextSource, TermStore::make_text("MARKS caten(2), q(2);")); }
    // rat2period_can on f(the value of the text): its answer and the term it left.
    std::pair<int, std::string> to_decimal(const std::string& value_text) {
        Handle<node> t = in.make_node(in.find_mark("f"), {eval(value_text)});
        int answer = rat2period_can(&in_, &t);
        return {answer, text(t)};
    }
};

TEST_F(Decimals, RationalsToDecimals) {
    const std::pair<const char*, const char*> cases[] = {
        {"1/3", "PeriodNum(\"0\",\"\",\"(3)\")"},
        {"1/11", "PeriodNum(\"0\",\"\",\"(09)\")"},
        {"1/4", "RealNum(\"0\",\"25\")"},
        {"1/6", "PeriodNum(\"0\",\"1\",\"(6)\")"},
        {"-22/7", "PeriodNum(\"-3\",\"\",\"(142857)\")"},
        {"-1/3", "PeriodNum(\"-0\",\"\",\"(3)\")"},
        {"7", "7"},
        // A float is the decimal it prints as, not its whole part.
        {"0.5", "RealNum(\"0\",\"5\")"},
        {"-2.25", "RealNum(\"-2\",\"25\")"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(to_decimal(value), std::pair(1, std::string(expected))) << value;
    // A quotient of INTEGERs as written, and mixed numbers, whose whole part gives the fraction its sign.
    EXPECT_EQ(apply(rat2period_can, "f(q(1, 8))").second, "RealNum(\"0\",\"125\") RealNum");
    EXPECT_EQ(apply(rat2period_can, "f(caten(2, q(1, 3)))").second,
              "PeriodNum(\"2\",\"\",\"(3)\") PeriodNum");
    EXPECT_EQ(apply(rat2period_can, "f(caten(-2, q(1, 4)))").second, "RealNum(\"-2\",\"25\") RealNum");
}

TEST_F(Decimals, RationalsLeftAlone) {
    // A decimal term already is one; a number of no kind and a period too long to write get a message.
    const std::pair<const char*, bool> cases[] = {
        {"f(RealNum(\"0\",\"5\"))", false}, {"f(x)", true}, {"f(q(1, 0))", true}};
    for (const auto& [term, message] : cases) {
        EXPECT_EQ(apply(rat2period_can, term), std::pair(0, text(read(term)) + " f")) << term;
        EXPECT_EQ(take_err().empty(), !message) << term;
    }
    // The period of 1/10007 has more than 5000 digits.
    EXPECT_EQ(to_decimal("1/10007").first, 0);
    EXPECT_NE(take_err().find("5000 digits"), std::string::npos);
}

TEST_F(Decimals, DecimalTexts) {
    const std::pair<const char*, const char*> sums[] = {
        {"0,1(6)", "1/10+6/90"},
        {"-1,5", "-1+(-5)/10"},
        {"2,(3)", "2+3/9"},
        {"0,05", "5/100"},
        {"12", "12"},
        // A whole part with leading zeros keeps its value.
        {"05,5", "5+5/10"},
        {"00,5", "5/10"},
    };
    for (const auto& [decimal, sum] : sums) EXPECT_EQ(decimal_to_rat_text(decimal), sum) << decimal;
    const std::pair<const char*, const char*> periods[] = {
        {"0,1666666666666666", "0,1(6)"},
        {"0.33333333333333333", "0.(3)"},
        {"0.25", "0.25"},
        {"0.2500000000000000001", "0,25"},
        {"0,1212121212121212", "0,(12)"},
        // A whole number keeps every digit and has no period.
        {"100000000000000000", "100000000000000000"},
        {"11111111111111111", "11111111111111111"},
    };
    for (const auto& [expansion, found] : periods) EXPECT_EQ(find_period(expansion), found) << expansion;
}

TEST_F(Decimals, DecimalsToRationals) {
    const std::pair<const char*, const char*> cases[] = {
        {"f(PeriodNum(0, 1, 6))", "1/6"},
        {"f(RealNum(2, 5))", "5/2"},
        {"f(PeriodNum(\"0\",\"\",\"(3)\"))", "1/3"},
        {"f(RealNum(\"-1\",\"5\"))", "-3/2"},
        {"f(RealNum(\"0\",\"05\"))", "1/20"},
        {"f(7)", "7"},
        {"f(RealNum(\"05\",\"5\"))", "11/2"},
        {"f(PeriodNum(\"-2\",\"1\",\"(6)\"))", "-13/6"},
        {"f(PeriodNum(\"-0\",\"\",\"(142857)\"))", "-1/7"},
        {"f(RealNum(\"\",\"5\"))", "1/2"},
        {"f(PeriodNum(\"1\",\"00\",\"(00)\"))", "1"},
        // A period 0 adds nothing.
        {"f(PeriodNum(\"1\",\"5\",\"0\"))", "3/2"},
        {"f(PeriodNum(\"2\",\"\",\"(0)\"))", "2"},
        {"f(RealNum(\"123456789012345678901\",\"5\"))", "246913578024691357803/2"},
        // Eighteen digits in all are worked in machine words, more through GMP: both sides of the bound,
        // with parts beyond 32 bits.
        {"f(RealNum(\"123456789\",\"123456789\"))", "123456789123456789/1000000000"},
        {"f(RealNum(\"-1234567891\",\"123456789\"))", "-1234567891123456789/1000000000"},
        {"f(PeriodNum(\"0\",\"\",\"(123456789012345678)\"))", "123456789012345678/999999999999999999"},
        {"f(PeriodNum(\"0\",\"\",\"(1234567890123456789)\"))", "1234567890123456789/9999999999999999999"},
        {"f(PeriodNum(\"999999\",\"999999\",\"(999999)\"))", "1000000"},
    };
    for (const auto& [term, rational] : cases)
        EXPECT_EQ(apply(period2rat_can, term).second, value(rational)) << term;
    // Only digits are read back: a group of other text is never evaluated.
    EXPECT_EQ(apply(period2rat_can, "f(RealNum(\"0\",\"x\"))"),
              std::pair(0, std::string("f(RealNum(\"0\",\"x\")) f")));
    EXPECT_NE(take_err().find("period2rat_can"), std::string::npos);
}

TEST_F(Decimals, DecimalValuesAreThoseOfTheirSums) {
    // In every arithmetic mode a decimal is worth what its sum evaluates to: exactly, in floats, and in
    // order-only mode with the same step to take.
    const std::pair<const char*, const char*> cases[] = {
        {"f(PeriodNum(\"0\",\"1\",\"(6)\"))", "1/10+6/90"},
        {"f(RealNum(\"-1\",\"5\"))", "-1+(-5)/10"},
        {"f(RealNum(\"2\",\"25\"))", "2+25/100"},
        {"f(PeriodNum(\"3\",\"\",\"(27)\"))", "3+27/99"},
        {"f(RealNum(\"4\",\"\"))", "4"},
    };
    auto check = [&](const char* mode) {
        for (const auto& [term, sum] : cases) {
            step_key() = in.copy_value(in.one_node);
            std::string decimal = apply(period2rat_can, term).second;
            step_key() = in.copy_value(in.one_node);
            EXPECT_EQ(decimal, value(sum)) << term << " " << mode;
        }
    };
    check("exact");
    in.set_userat(0);
    check("floats");
    in.set_userat(1);
    in.set_use_only_order(1);
    check("order only");
}

TEST_F(Decimals, DecimalMarksCanonicalise) {
    EXPECT_EQ(apply(realnum_can, "Real_Num(\"0\", \"25\")"), std::pair(1, value("1/4")));
    EXPECT_EQ(apply(periodnum_can, "Period_Num(\"0\", \"1\", \"(6)\")"), std::pair(1, value("1/6")));
    EXPECT_EQ(apply(realnum_can, "f(1)"), std::pair(0, std::string("f(1) f")));
}

TEST_F(Decimals, RealcheckFindsThePeriod) {
    EXPECT_EQ(apply(realcheck_can, "f(PeriodNum(\"0\",\"1\",\"666666666666666\"))").second, value("1/6"));
    EXPECT_EQ(apply(realcheck_can, "f(RealNum(\"0\",\"25\"))").second, value("1/4"));
    EXPECT_EQ(apply(realcheck_can, "f(100000000000000000)").second, "100000000000000000 INTEGER");
}

TEST_F(Decimals, FloatToRealNum) {
    Handle<node> args[1] = {eval("2.5")};
    EXPECT_EQ(conv2real_prog(&in_, args, 1), 1);
    EXPECT_EQ(typed(args[0]), "RealNum(\"2\",\"5\") RealNum");
    args[0] = eval("3.0");
    conv2real_prog(&in_, args, 1);
    EXPECT_EQ(typed(args[0]), "3 INTEGER");
    EXPECT_EQ(conv2real_prog(&in_, args, 2), 0);
    EXPECT_NE(take_err().find("conv2real_prog"), std::string::npos);
}

}  // namespace
}  // namespace ovr::testing
