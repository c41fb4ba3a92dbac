// An Interpreter whose arithmetic, comparison and fraction marks canonicalise through the library's
// exports, as a rule module binds them; terms are read as engine text and evaluated.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "contract.h"
#include "ovralg.h"
#include "printer.h"
#include "reader.h"

namespace ovr::testing {

class AlgebraTest : public ::testing::Test {
  protected:
    AlgebraTest() : in_(Interpreter::create()), in(*in_) {
        in.init();
        in.set_out_stream(&out);
        in.set_err_stream(&err);
        read_source(
            in, kTextSource,
            TermStore::make_text("MARKS plus(2, 50, \"+\", 1), minus(2, 50, \"-\", 1), "
                                 "times(2, 60, \"*\", 1), divide(2, 60, \"/\", 1), power(2, 70, \"^\"), "
                                 "eq(2, 40, \"=\"), ls(2, 40, \"<\"), le(2, 40, \"<=\"), "
                                 "mr(2, 40, \">\"), me(2, 40, \">=\"), mod(2), nod(2), ABS(1), sqrt(1), "
                                 "israt(1), numer(1), denum(1), f(1);"));
        const std::pair<const char*, CanFunction> bindings[] = {
            {"plus", add_can},    {"minus", sub_can}, {"times", mult_can},  {"divide", div_can},
            {"power", pow_can},   {"mod", mod_can},   {"nod", nod_can},     {"ABS", abs_can},
            {"sqrt", sqrt_can},   {"eq", eq_can},     {"ls", ls_can},       {"le", le_can},
            {"mr", mr_can},       {"me", me_can},     {"israt", israt_can}, {"numer", numer_can},
            {"denum", denum_can}, {"RAT", rat_can},
        };
        for (const auto& [mark_text, fn] : bindings)
            in.find_mark(mark_text)->set_can_slot(Handle<node>::from_raw(new CanFnCell(fn)), 0);
    }

    Handle<node> read(const std::string& text) { return read_string_term(in, TermStore::make_text(text)); }
    Handle<node> eval(const std::string& text) { return in.evaluate(read(text)); }
    std::string text(const Handle<node>& t) { return term_text(in, t); }
    // The printed term and the name of its mark, which tells an INTEGER 3 from a FLOAT 3.
    std::string typed(const Handle<node>& t) { return text(t) + " " + in.text_of(t->mark())->c_str(); }
    std::string value(const std::string& term_text) { return typed(eval(term_text)); }
    // The code the evaluation throws; 0 when it throws none.
    long thrown(const std::string& term_text) {
        try {
            eval(term_text);
        } catch (long code) {
            return code;
        }
        return 0;
    }
    // A canonical function applied to the term read from the text: its answer and the term it left.
    std::pair<int, std::string> apply(CanFunction f, const std::string& term_text) {
        Handle<node> t = read(term_text);
        int answer = f(&in_, &t);
        return {answer, typed(t)};
    }

    Handle<node>& step_key() { return in.value_of(in.names.step_key); }
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    std::ostringstream out, err;
    Handle<Interpreter> in_;
    Interpreter& in;
};

}  // namespace ovr::testing
