// Traversals: the order of "appls", arguments and canonical form at each node, arguments a rewriting
// adds, failures that stay local, and the ordering traversal with its merge step.
#include <algorithm>

#include "substitution_fixture.h"

namespace ovr::testing {
namespace {

using Notes = std::vector<std::string>;

class Traversals : public SubstitutionTest {
  protected:
    // The noting form is set only after the base constructor has read its declarations, so the
    // notes hold nothing from that reading.
    Traversals() { note_canonical_forms(); }
};

TEST_F(Traversals, EachVisitsTheNodesInItsOwnOrder) {
    // ntb applies at the node, walks the arguments and takes the canonical form last; nbt finishes
    // the arguments before both of its own steps; ntb0 takes no canonical form; stb takes it
    // before applying. None matches nothing in these terms, so they keep their shape and the notes
    // show the order alone.
    struct Case {
        ExtProcedure traversal;
        const char* term;
        Notes notes;
    } cases[] = {
        {ntb_prog, "f(a, b)", {"appls f(a,b)", "appls a", "can a", "appls b", "can b", "can f(a,b)"}},
        {nbt_prog, "f(a, b)", {"appls a", "can a", "appls b", "can b", "appls f(a,b)", "can f(a,b)"}},
        {ntb0_prog, "f(a, b)", {"appls f(a,b)", "appls a", "appls b"}},
        {stb_prog, "f(a, b)", {"can f(a,b)", "appls f(a,b)", "can a", "appls a", "can b", "appls b"}},
        {ntb_prog, "a", {"appls a", "can a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.traversal, {read(c.term), value("None")}), 1) << c.notes[0];
        EXPECT_EQ(notes(), c.notes);
    }
}

TEST_F(Traversals, ArgumentsARewritingAddsAreVisitedToo) {
    source("R := rs x (g(x) = f(x, x));");
    Handle<node> t = read("g(a)");
    EXPECT_EQ(call(ntb_prog, {t, value("R")}), 1);
    // The right-hand side is built through the canonical form too.
    EXPECT_EQ(notes(),
              (Notes{"appls g(a)", "can f(a,a)", "appls a", "can a", "appls a", "can a", "can f(a,a)"}));
    // The result is read from t, not from in.result: the traversal rewrites the caller's term in
    // place. g(a) had one argument and f(a,a) has two, so the arguments to visit must be counted
    // after the rewriting.
    EXPECT_EQ(text(t), "f(a,a)");
}

TEST_F(Traversals, WrongCallsAreReportedAndAFailureBelowDoesNotStopTheWalk) {
    const std::pair<std::string, ExtProcedure> traversals[] = {
        {"ntb_prog", ntb_prog}, {"nbt_prog", nbt_prog}, {"ntb0_prog", ntb0_prog}, {"stb_prog", stb_prog}};
    // Each report begins with the name of the traversal that was called, so the table pairs every
    // function with its name.
    for (const auto& [name, traversal] : traversals) {
        struct Case {
            std::vector<Handle<node>> args;
            std::string message;
        } cases[] = {
            {{read("a")}, "::insufficient arguments"},
            {{Handle<node>(), value("None")}, ":: 1-st argument is NULL"},
            {{read("a"), Handle<node>()}, ":: 2-nd argument is NULL"},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(call(traversal, c.args), 0) << name << c.message;
            EXPECT_EQ(take_err(), name + c.message);
        }
        Handle<node> t = read("f(a, b)");
        // With its first slot emptied, f(a, b) brings the same report as a missing first operand,
        // but the walk goes on to b and the call still returns 1.
        t->arg(0).release();
        EXPECT_EQ(call(traversal, {t, value("None")}), 1) << name;
        EXPECT_EQ(take_err(), name + ":: 1-st argument is NULL");
        Notes visited = notes();
        EXPECT_NE(std::find(visited.begin(), visited.end(), "appls b"), visited.end()) << name;
    }
    in.procedures.erase("appls");
    EXPECT_EQ(call(stb_prog, {read("a"), value("None")}), 0);
    EXPECT_EQ(take_err(), "stb_prog:: appls not found");
    EXPECT_EQ(notes(), Notes{});  // nothing done before the checks failed
}

class Ordering : public Traversals {
  protected:
    // mrg(x) becomes x.
    static int unwrap(Handle<Interpreter>* interp, Handle<node>* term) {
        return (*interp)->assign(*term, (*term)->arg(0));
    }
};

TEST_F(Ordering, EveryNodeIsOrderedThenMerged) {
    // With this function in the slot, taking the canonical form of mrg(t) gives t back, so the
    // wrappers appear in the notes but not in the final term. The next test leaves the slot as it
    // is and keeps them.
    in.find_mark("mrg")->set_can_slot(Handle<CanFnCell>(new CanFnCell(unwrap)).as<node>(), 0);
    Handle<node> t = read("f(a, b)");
    EXPECT_EQ(call(can_ord_prog, {t, value("None"), value("None")}), 1);
    // Applications on the way down are noted as appls3 and those on the way up as appls. The root
    // takes its first two steps before a and b, and its own appls, canonical form and merge only
    // after both are finished.
    EXPECT_EQ(notes(), (Notes{"can f(a,b)", "appls3 f(a,b)",                          // top-down
                              "can a", "appls3 a", "appls a", "can a", "can mrg(a)",  // a, ordered and merged
                              "can b", "appls3 b", "appls b", "can b", "can mrg(b)",  //
                              "appls f(a,b)", "can f(a,b)", "can mrg(f(a,b))"}));
    EXPECT_EQ(text(t), "f(a,b)");

    // z applies again while it changes the node, the arguments ordered after each change.
    source("R := rs x (f(x, b) = f(x, a), a = c);");
    t = read("f(a, b)");
    EXPECT_EQ(call(can_ord_prog, {t, value("None"), value("R")}), 1);
    // The arguments come first: a becomes c and b stays, giving f(c,b). The first rule makes this
    // f(c,a), ordering the new argument gives f(c,c), and no rule matches any more. A single
    // application would have stopped at f(c,a).
    EXPECT_EQ(text(t), "f(c,c)");
}

TEST_F(Ordering, WithoutAMergeTheNodesAreWrappedNotMadeCyclic) {
    Handle<node> t = read("f(a, b)");
    EXPECT_EQ(call(can_ord_prog, {t, value("None"), value("None")}), 1);
    // Each of the three nodes is wrapped once. The wrapper written into a node must hold a
    // separate node with the old content; if it held the node itself, the term would contain
    // itself and could not be printed.
    EXPECT_EQ(text(t), "mrg(f(mrg(a),mrg(b)))");
}

TEST_F(Ordering, WrongCallsAreReported) {
    struct Case {
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {{read("a"), value("None")}, "can_ord_prog::insufficient arguments"},
        {{Handle<node>(), value("None"), value("None")}, "can_ord_prog:: 1-st argument is NULL"},
        {{read("a"), Handle<node>(), value("None")}, "can_ord_prog:: 2-nd argument is NULL"},
        {{read("a"), value("None"), Handle<node>()}, "can_ord_prog:: 3-nd argument is NULL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(can_ord_prog, c.args), 0) << c.message;
        EXPECT_EQ(take_err(), c.message);
    }
    // appls is removed only now, because the same test could not tell a wrong argument from a
    // missing procedure otherwise.
    in.procedures.erase("appls");
    EXPECT_EQ(call(can_ord_prog, {read("a"), value("None"), value("None")}), 0);
    EXPECT_EQ(take_err(), "can_ord_prog:: appls not found");
    // The root's canonical form would be the first note, so empty notes show that appls is looked
    // up before any step is taken.
    EXPECT_EQ(notes(), Notes{});
}

}  // namespace
}  // namespace ovr::testing
