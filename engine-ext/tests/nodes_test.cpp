/*
 * Exercises the functions that change or describe terms: replacing an argument, building a node
 * under a mark, describing a mark, taking the value of a name and printing counts. A test reads
 * its terms from text, calls the function through the fixture, and compares the return value with
 * the printed term or with the text taken from the error or output stream. Marks, names and the
 * last result stay in the interpreter for the length of a test, so later steps build on earlier
 * ones.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

using Nodes = ExtTest;

TEST_F(Nodes, SetReplacesAnArgumentByTheValueItself) {
    Handle<node> x = read("f(a, b)"), v = read("g(c)");
    EXPECT_EQ(call(set, {x, integer(2), v}), 1);
    EXPECT_EQ(text(x), "f(a,g(c))");
    // Comparing addresses rather than texts shows that the slot shares the node v and holds no
    // copy of it.
    EXPECT_EQ(x->arg(1).get(), v.get());
}

TEST_F(Nodes, SetRefusesBadPositionsAndCycles) {
    Handle<node> x = read("f(a, b)"), inner = read("h(f(a, b))");
    // A value that holds the node, at any depth, would make the node its own descendant.
    Handle<node> holder = read("g(c)");
    // The c of g(c) gives way to x, and then the argument of h gives way to holder, so inner is
    // h(g(x)) with the node x two levels down. The f(a, b) that inner was read with only looked
    // like x.
    holder->arg(0) = x;
    inner->arg(0) = holder;
    struct Case {
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {{x, integer(1)}, "set::insufficient arguments"},
        {{x, atom("one"), atom("v")}, "set::second argument must be int"},
        {{x, integer(3), atom("v")}, "set::arity of first argument too small"},
        {{x, read("10000000000"), atom("v")}, "set::arity of first argument too small"},
        {{x, integer(0), atom("v")}, "set::position must be 1 or more"},
        {{x, integer(-1), atom("v")}, "set::position must be 1 or more"},
        {{atom("a"), integer(1), atom("v")}, "set::arity of first argument too small"},
        {{x, integer(1), x}, "set::the value holds the node itself"},
        {{x, integer(2), inner}, "set::the value holds the node itself"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(set, c.args), 0) << c.message;
        EXPECT_EQ(take_err(), c.message);
    }
    // One x serves all the cases, so a single check after the loop shows that no refusal changed
    // it on the way.
    EXPECT_EQ(text(x), "f(a,b)");
}

TEST_F(Nodes, CreateNodeMakesEmptyArgumentsUnderTheMark) {
    EXPECT_EQ(call(create_node, {read("f(a, b)"), integer(3)}), 1);
    // Only the mark of the first operand is used: its arguments a and b are not carried over, and
    // the count 3 may differ from the 2 it was read with.
    EXPECT_EQ(handed(), "f(NIL,NIL,NIL)");
    struct Case {
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {{read("f(a)")}, "create_node:: no arguments"},
        {{Handle<node>(), integer(1)}, "create_node:: call with NULL first argument !!!"},
        {{read("f(a)"), integer(-1)}, "create_node:: call with incorrect second argument !!!"},
        {{read("f(a)"), atom("two")}, "create_node:: call with incorrect second argument !!!"},
        {{read("f(a)"), read("10000000000")}, "create_node:: can't create new node"},
        {{integer(7), integer(2)}, "create_node:: the mark of a leaf takes no arguments"},
        {{atom("a"), integer(0)}, "create_node:: the mark of a leaf takes no arguments"},
    };
    for (const Case& c : cases) {
        // A leftover result is planted before each call, so the nil check below proves that a
        // refusal clears it and does not merely leave it unset.
        in.result = read("stale");
        EXPECT_EQ(call(create_node, c.args), 0) << c.message;
        EXPECT_EQ(take_err(), c.message);
        EXPECT_TRUE(in.is_nil(in.result)) << c.message;
    }
}

TEST_F(Nodes, ExamineMarkDescribesTheMark) {
    read_source(in, kTextSource, TermStore::make_text("MARKS plus(2, 50, \"+\", 1), k(1);"));
    ASSERT_EQ(call(examine_mark, {read("a + b")}), 1);
    // The description lists name, sign, arity, priority and flags in that order, so the 2 and 50
    // declared before the sign come after it here. k declares its arity alone and shows NIL for
    // the sign and 255 for the priority.
    EXPECT_EQ(handed(), "_mark_info(\"plus\",\"+\",2,50,3)");
    // The second call finds the description mark made by the first.
    ASSERT_EQ(call(examine_mark, {read("k(b)")}), 1);
    EXPECT_EQ(handed(), "_mark_info(\"k\",NIL,1,255,0)");
    // Each answer is a term of its own: one changed in place leaves the next as it was, and a mark
    // changed since is described as it is now.
    Handle<node> first = in.result;
    in.assign(first->arg(0), in.make_string("changed"));
    in.assign(first->arg(2), integer(9));
    ASSERT_EQ(call(examine_mark, {read("k(c)")}), 1);
    EXPECT_EQ(handed(), "_mark_info(\"k\",NIL,1,255,0)");
    // first is still held, so its address cannot have been given to a new node, and different
    // addresses mean different terms.
    EXPECT_NE(in.result.get(), first.get());
    Handle<mark> k = in.find_mark("k");
    k->set_priority(40);
    k->set_aryty(2);
    ASSERT_TRUE(k->set_infix(TermStore::make_text("%")));
    k->set_flags(mark::kInfix);
    ASSERT_EQ(call(examine_mark, {read("k(b, c)")}), 1);
    EXPECT_EQ(handed(), "_mark_info(\"k\",\"%\",2,40,1)");

    EXPECT_EQ(call(examine_mark), 0);
    EXPECT_EQ(call(examine_mark, {Handle<node>()}), 0);
    // Neither call's report was taken in between, so the two messages run together without a
    // separator.
    EXPECT_EQ(take_err(), "examine_mark:: no argumentsexamine_mark:: call with NULL argument !!!");
    // The description mark exists since the first call. With its arity set to 3 it no longer fits
    // a description of five arguments, and the call refuses instead of building one.
    in.find_mark("_mark_info")->set_aryty(3);
    EXPECT_EQ(call(examine_mark, {read("g(b)")}), 0);
    EXPECT_EQ(take_err(), "examine_mark:: existing mark don't match, I'm stummied");
    // The description of k from the last successful call must not remain as the answer of the
    // failed one.
    EXPECT_TRUE(in.is_nil(in.result));
}

TEST_F(Nodes, VlCanTakesTheValueOfTheName) {
    read_source(in, kTextSource, TermStore::make_text("MARKS val(1); NAMES n, loop; n := f(a); "));
    Handle<node> t = in.make_node(in.get_mark("val"), {in.make_name_node(in.find_name("n"), 0)});
    Handle<Interpreter> self(&in);
    EXPECT_EQ(vl_can(&self, &t), 1);
    EXPECT_EQ(text(t), "f(a)");
    // A term whose argument is no name, or a leaf without arguments, returns 0 and stays as it
    // was.
    EXPECT_EQ(apply(vl_can, "val(a)"), std::make_pair(0, std::string("val(a)")));
    EXPECT_EQ(apply(vl_can, "7"), std::make_pair(0, std::string("7")));
    // A name whose value holds the very term would make it its own descendant.
    Handle<node> loop = in.make_node(in.get_mark("val"), {in.make_name_node(in.find_name("loop"), 0)});
    // The value of loop becomes val(t), where t is the very node passed to vl_can below; putting
    // that value in place of t would close a cycle.
    in.value_of(in.find_name("loop")) = in.make_node(in.get_mark("val"), {loop});
    EXPECT_EQ(vl_can(&self, &loop), 0);
    EXPECT_EQ(take_err(), "vl_can:: the value holds the term itself");
}

TEST_F(Nodes, CountsAndIdentities) {
    EXPECT_EQ(call(prn_node_num), 1);
    EXPECT_EQ(take_out(), "0");
    EXPECT_EQ(call(prn_real_node_num), 1);
    // The expected count is read after the call, so the test also needs the call to leave the
    // number of nodes as it was when printed.
    EXPECT_EQ(take_out(), std::to_string(in.node_list.count()));
    // Both functions return 1 and leave the caller's term whole, so a term stays usable after
    // them.
    for (CanFunction f : {delete_node, delete_tree})
        EXPECT_EQ(apply(f, "f(a)"), std::make_pair(1, std::string("f(a)")));
    EXPECT_EQ(call(garb), 1);
    // stat takes up again the settings a module changed, such as the compile switch.
    in.set_value(in.get_name("compile"), in.make_int(1));
    EXPECT_EQ(call(stat_fun), 1);
    EXPECT_TRUE(in.compile_on);
}

}  // namespace
}  // namespace ovr::testing
