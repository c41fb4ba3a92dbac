// Binding names: directly, and by matching a term against a pattern; the answer yes never touches the
// interpreter's own truth values.
#include "dispatch_fixture.h"

namespace ovr::testing {
namespace {

class NameBinding : public DispatchTest {
  protected:
    // Index 0 refers to the name itself; a nonzero index refers to an element of an array.
    Handle<node> name_ref(const char* text) { return in.make_name_node(in.get_name(text), 0); }
    std::string bound(const char* text) { return typed(in.value_of(in.get_name(text))); }
    std::string yes() { return typed(in.value_of(in.get_name("yes"))); }
    // The term goes first and the pattern second. The returned number is let's own answer; whether
    // the two matched is read from the name yes.
    int let_match(Handle<node> t, Handle<node> pattern) {
        Handle<node> args[] = {std::move(t), std::move(pattern)};
        return let(&in_, args, 2);
    }
};

TEST_F(NameBinding, LetBindsThePatternsNamesAndSaysWhetherTheTermMatched) {
    Handle<mark> p = in.find_mark("p"), q = in.find_mark("q");
    // let(p(1, q(2)), p(X, _))
    EXPECT_EQ(let_match(read("p(1, q(2))"), in.make_node(p, {name_ref("X"), atom("_")})), 1);
    EXPECT_EQ(yes(), "1 INTEGER");
    EXPECT_EQ(bound("X"), "1 INTEGER");
    // let(p(1, q(2)), p(_, q(Y)))
    EXPECT_EQ(let_match(read("p(1, q(2))"), in.make_node(p, {atom("_"), in.make_node(q, {name_ref("Y")})})),
              1);
    EXPECT_EQ(yes(), "1 INTEGER");
    // Y sits one level down, inside q, so matching has to descend into the arguments to reach the
    // 2.
    EXPECT_EQ(bound("Y"), "2 INTEGER");

    struct Failure {
        const char* term;
        Handle<node> pattern;
    } failures[] = {
        {"q(1)", in.make_node(in.find_mark("f"), {name_ref("Z")})},     // another mark
        {"p(1, 2)", in.make_node(p, {name_ref("Z"), in.make_int(3)})},  // another leaf
        {"Sets(1, 2)", in.make_node(in.mk.Sets, {name_ref("Z")})},      // another number of arguments
    };
    for (const Failure& c : failures) {
        // A failed match still returns 1; only yes turns to 0.
        EXPECT_EQ(let_match(read(c.term), c.pattern), 1);
        EXPECT_EQ(yes(), "0 INTEGER") << c.term;
    }
}

TEST_F(NameBinding, YesNeverSharesTheInterpretersTruthValues) {
    // The argument cells of the two constants are noted as well as the nodes: an answer in a fresh
    // node that still held the constant's cell would let a change to one reach the other.
    Handle<node> one_cell = in.one_node->arg(0), zero_cell = in.zero_node->arg(0);
    let_match(read("q(1)"), atom("_"));
    // This handle keeps the first answer for the final comparison, after yes has been bound again
    // several times.
    Handle<node> yes_after_match = in.value_of(in.get_name("yes"));
    // ccan of an operand nothing handles answers 0 in yes.
    Handle<node> t = read("p(0, x)");
    EXPECT_EQ(ccan(&in_, &t), 0);
    EXPECT_EQ(yes(), "0 INTEGER");
    // The marks q and f differ, so yes is 0 before the next call, and the 1 read after it must
    // come from ccan.
    let_match(read("q(1)"), read("f(1)"));
    // The operand is the second argument: plus(1, 1) is computed and its value 2 replaces the
    // whole p term.
    Handle<node> u = read("p(0, plus(1, 1))");
    EXPECT_NE(ccan(&in_, &u), 0);
    EXPECT_EQ(typed(u), "2 INTEGER");
    EXPECT_EQ(yes(), "1 INTEGER");
    EXPECT_EQ(text(in.one_node), "1");
    EXPECT_EQ(text(in.zero_node), "0");
    for (const Handle<node>& answer : {yes_after_match, in.value_of(in.get_name("yes")), u}) {
        EXPECT_NE(answer, in.one_node);
        EXPECT_NE(answer, in.zero_node);
        EXPECT_NE(answer->arg(0), one_cell);
        EXPECT_NE(answer->arg(0), zero_cell);
    }
}

TEST_F(NameBinding, SetnameBindsOnlyThroughANameNode) {
    Handle<node> args[] = {name_ref("w"), in.make_int(5)};
    EXPECT_EQ(setname_prog(&in_, args, 2), 1);
    EXPECT_EQ(bound("w"), "5 INTEGER");
    // An atom spelled like the name is not a reference to it, so the call answers 0 and the 5
    // bound before stays.
    Handle<node> not_a_name[] = {atom("w"), in.make_int(6)};
    EXPECT_EQ(setname_prog(&in_, not_a_name, 2), 0);
    EXPECT_EQ(bound("w"), "5 INTEGER");
}

// The name is taken from the second argument of p. Element 3 of arr becomes an application whose
// first argument is arr with index 0 and whose second is the integer 3.
TEST_F(NameBinding, LiftNameWritesAnArrayElementAsAnApplication) {
    Handle<name> a = in.get_name("arr");
    a->set_aryty(4);
    Handle<node> t = in.make_node(in.find_mark("p"), {in.make_int(0), in.make_name_node(a, 3)});
    EXPECT_EQ(lift_name(&in_, &t), 1);
    // The checks below read both arguments of an application, so a term of another form must stop
    // the test here.
    ASSERT_EQ(t->mark(), in.mk.APPLMRK);
    EXPECT_EQ(in.name_of(t->arg(0)), a);
    EXPECT_EQ(in.name_index_of(t->arg(0)), 0);
    EXPECT_EQ(typed(t->arg(1)), "3 INTEGER");
    // With index 0 there is no element to write out, so the result is the bare name node, without
    // an application around it.
    Handle<node> plain = in.make_node(in.find_mark("p"), {in.make_int(0), in.make_name_node(a, 0)});
    lift_name(&in_, &plain);
    EXPECT_TRUE(in.is_name(plain));
    EXPECT_EQ(in.name_index_of(plain), 0);
}

}  // namespace
}  // namespace ovr::testing
