// An algebra Interpreter whose interval, set and logic marks canonicalise through the library's
// exports, with marks for the set operations and the connectives as a rule module declares them.
#pragma once

#include <vector>

#include "fixture.h"

namespace ovr::testing {

class SetTest : public AlgebraTest {
  protected:
    SetTest() {
        read_source(in, kTextSource,
                    TermStore::make_text("MARKS OR(2), mrkOR(2), cup(2), cap(2), setminus(2), member(2), "
                                         "lor(2), land(2), lnot(1), iff(2), mrkNot(1), mrkAnd(2);"));
        const std::pair<const char*, CanFunction> bindings[] = {
            {"Interval", interval_can}, {"Sets", sets_makeorder},  {"AA", bulalg_can},
            {"cup", sets_unification},  {"cap", sets_intersection}, {"setminus", sets_sub},
            {"member", sets_in},           {"lor", or_can},            {"land", and_can},
            {"lnot", not_can},          {"iff", iff_can},
        };
        for (const auto& [mark_text, fn] : bindings)
            in.find_mark(mark_text)->set_can_slot(Handle<node>::from_raw(new CanFnCell(fn)), 0);
    }

    // The printed value of the term read from the text and evaluated.
    std::string shown(const std::string& term_text) { return text(eval(term_text)); }
    struct Shown {
        const char* term;
        const char* expected;
    };
    void expect_shown(const std::vector<Shown>& cases) {
        for (const Shown& c : cases) EXPECT_EQ(shown(c.term), c.expected) << c.term;
    }
};

}  // namespace ovr::testing
