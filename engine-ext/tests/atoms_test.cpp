/*
 * Tests the canonical functions that join two atoms into one and split an atom into its
 * characters, forwards or in reverse. Each case pairs a function with a term; applied runs it and
 * returns its answer beside shape's print of what the term became. A result goes with answer 1, a
 * refusal with -1, a message and an unchanged term.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

class Atoms : public ExtTest {
  protected:
    Atoms() { read_source(in, kTextSource, TermStore::make_text("MARKS op(2), one(1);")); }

    // A compound term printed with every mark by name, so that the chains' marks show.
    std::string shape(const Handle<node>& t) {
        // The recursion ends at terms without arguments, which the engine's printer renders.
        if (in.aryty_of(t) == 0) return text(t);
        std::string s = std::string(in.text_of(t->mark())->c_str()) + "(";
        for (int i = 0; i < t->aryty(); ++i) s += (i > 0 ? "," : "") + shape(t->arg(i));
        return s + ")";
    }
    std::pair<int, std::string> applied(CanFunction f, const Handle<node>& term) {
        // The function gets the address of this local handle, so a handle it stores there is the
        // one printed, while the case's own handle keeps its node.
        Handle<node> t = term;
        Handle<Interpreter> self(&in);
        int answer = f(&self, &t);
        return {answer, shape(t)};
    }
    Handle<node> one(const Handle<node>& a) { return in.make_node(in.get_mark("one"), {a}); }
};

// Splitting abc nests to the right, a before (b,c), and the reverse split starts from c. An atom
// of one character or none comes back without a chain.
TEST_F(Atoms, JoinAndSplit) {
    struct Case {
        CanFunction f;
        Handle<node> term;
        const char* result;
    } cases[] = {
        {get_join_atom_can, read("op(ab, cd)"), "abcd"},
        {get_split_atom_can, one(atom("abc")), "APPLMRK(a,APPLMRK(b,c))"},
        {get_rev_split_atom_can, one(atom("abc")), "colon(c,colon(b,a))"},
        {get_split_atom_can, one(atom("z")), "z"},
        {get_rev_split_atom_can, one(atom("z")), "z"},
        {get_split_atom_can, one(atom("")), ""},
        {get_rev_split_atom_can, one(atom("")), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applied(c.f, c.term), std::make_pair(1, std::string(c.result))) << c.result;
    // The printed text alone would not show that abcd is now an atom the interpreter finds by
    // name.
    EXPECT_TRUE(in.find_atom("abcd"));
    EXPECT_EQ(take_err(), "");
}

TEST_F(Atoms, OperandsThatAreNoAtomsAreRefused) {
    struct Case {
        CanFunction f;
        Handle<node> term;
    } cases[] = {
        {get_join_atom_can, read("op(ab, 2)")},
        {get_join_atom_can, read("op(2, ab)")},
        {get_join_atom_can, one(atom("ab"))},
        {get_split_atom_can, one(integer(12))},
        {get_rev_split_atom_can, one(str("ab"))},
        // A leaf holds its payload where a compound term holds its first argument.
        {get_split_atom_can, atom("ab")},
        {get_join_atom_can, str("ab")},
    };
    for (const Case& c : cases) {
        // Printed before the call, because a function could change the node that the case's handle
        // shares.
        std::string before = shape(c.term);
        EXPECT_EQ(applied(c.f, c.term), std::make_pair(-1, before));
        EXPECT_EQ(take_err(), "Argumtnts in get_rev_split_atom must be atom") << before;
    }
}

}  // namespace
}  // namespace ovr::testing
