// A term store whose interpreter hooks are observable, with the reader's messages captured.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "printer.h"
#include "reader.h"

namespace ovr::testing {

class HookedStore : public TermStore {
  public:
    bool is_statement_mark(const Handle<mark>& m) const override {
        return TermStore::is_statement_mark(m) || statement_marks.count(text_of_mark(m));
    }
    void bind_system_names() override { ++binds; }
    bool timed_out() const override { return out_of_time; }

    std::set<std::string> statement_marks;
    int binds = 0;
    bool out_of_time = false;

  private:
    static std::string text_of_mark(const Handle<mark>& m) { return m && m->text ? m->text->c_str() : ""; }
};

class ReaderTest : public ::testing::Test {
  protected:
    ReaderTest() : ts_(new HookedStore()), ts(*ts_) {
        ts.set_parameters();
        ts.set_out_stream(&out);
        ts.set_err_stream(&err);
    }

    // Reads rule-source sentences from the text.
    void source(const std::string& text) { read_source(ts, kTextSource, TermStore::make_text(text)); }
    Handle<node> term(const std::string& text) { return read_string_term(ts, TermStore::make_text(text)); }

    // The structure of a term: every compound node in prefix form under its mark's name, leaves as printed.
    std::string shape(const Handle<node>& t) {
        if (t.empty()) return "NULL";
        if (ts.is_nil(t)) return "NIL";
        if (t->aryty() == 0) return term_text(ts, t);
        std::string s = std::string(ts.text_of(t->mark())->c_str()) + "(";
        for (int i = 0; i < t->aryty(); ++i) s += (i > 0 ? "," : "") + shape(t->arg(i));
        return s + ")";
    }

    // The reader's messages written so far, then cleared.
    std::string take_err() {
        std::string text = err.str();
        err.str("");
        return text;
    }

    Handle<node> atom(const char* text) { return ts.make_atom_node(ts.get_atom(text)); }

    std::ostringstream err, out;
    Handle<HookedStore> ts_;
    HookedStore& ts;
};

// The marks of the examples: + and - share a priority, * binds tighter, ^ groups to the right.
inline const char* const kArithmetic =
    "MARKS plus(2, 50, \"+\", 1), minus(2, 50, \"-\", 1), times(2, 60, \"*\", 1), pow(2, 70, \"^\"), f(1), "
    "g(1);";

}  // namespace ovr::testing
