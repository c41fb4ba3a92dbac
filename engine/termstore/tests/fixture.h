// A term store with its output and error streams captured.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "term_store.h"

namespace ovr::testing {

class TermStoreTest : public ::testing::Test {
protected:
    TermStoreTest() : ts_(new TermStore()), ts(*ts_) {
        ts.set_parameters();
        ts.set_out_stream(&out);
        ts.set_err_stream(&err);
    }

    Handle<node> atom(const char* text) { return ts.make_atom_node(ts.get_atom(text)); }
    Handle<node> integer(int32_t v) { return ts.make_int(v); }
    // Declares an infix mark as a rule module would.
    Handle<mark> infix(const char* text, const char* op, int priority, bool left_assoc = true) {
        Handle<mark> m = ts.get_mark(text);
        uint8_t flags = mark::kInfix | (left_assoc ? mark::kLeftAssoc : 0);
        ts.define_mark(m, 2, priority, flags, TermStore::make_text(op));
        return m;
    }
    // Output and error text written so far, then cleared.
    std::string take_out() { return std::exchange(out, std::ostringstream()).str(); }
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    std::ostringstream out, err;
    Handle<TermStore> ts_;
    TermStore& ts;
};

}  // namespace ovr::testing
