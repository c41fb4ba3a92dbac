/*
 * Checks the text that dump_term writes and the numbering of the temporary names it gives to
 * shared nodes. The dump() helper discards earlier output first, so an expected string covers one
 * dump. The last test drives TempList directly to reach its block limit.
 */
#include "fixture.h"
#include "temp_list.h"

namespace ovr::testing {
namespace {

class Dump : public TermStoreTest {
protected:
    std::string dump(const Handle<node>& t) {
        take_out();
        ts.dump_term(t);
        return take_out();
    }
    Handle<mark> f = ts.get_mark("f");
};

TEST_F(Dump, UnsharedTermInPrefixForm) {
    // 26 is written in hex as 0x1a, and the newline in the string as the octal escape \12.
    Handle<node> t = ts.make_node(f, {atom("x"), integer(26), ts.make_string("a\nb"), ts.make_name_node(ts.get_name("v"), 0)});
    EXPECT_EQ(dump(t), "\nEQBEGIN\nTEMPORARY_NAMES $A ;\nf(x,int(0x1a),\"a\\12b\",v[0])\nEQEND");
    EXPECT_EQ(dump(ts.make_nil()), "\nEQBEGIN\nNIL\nEQEND");
    EXPECT_EQ(dump(Handle<node>()), "\nNULL");
}

TEST_F(Dump, SharedSubtermsGoUnderTemporaryNames) {
    Handle<node> x = ts.make_node(f, {atom("x")});
    Handle<node> t = ts.make_node(f, {x, x});
    EXPECT_EQ(dump(t), "\nEQBEGIN\nTEMPORARY_NAMES $A ;\nf($A[0],$A[0])\n$A[0]f(x)\nEQEND");
    // The first dump's name stays registered, and its flags do not leak into the second.
    EXPECT_EQ(dump(t), "\nEQBEGIN\nTEMPORARY_NAMES $B ;\nf($B[0],$B[0])\n$B[0]f(x)\nEQEND");
}

TEST_F(Dump, CycleIsCutAtTheRoot) {
    Handle<node> root = ts.make_node(f, {atom("a"), Handle<node>()});
    // The root now holds itself, so it is named like a shared node and the body shrinks to a lone
    // $A[0].
    root->arg(1) = root;
    EXPECT_EQ(dump(root), "\nEQBEGIN\nTEMPORARY_NAMES $A ;\n$A[0]\n$A[0]f(a,$A[0])\nEQEND");
    root->arg(1).release();  // break the cycle so the node can be freed
}

TEST_F(Dump, BigIntegersAreWrittenFromTheirValue) {
    EXPECT_NE(dump(ts.mpz_to_node(mpz_class("-0x123456789a", 0))).find("int(-0x123456789a)"), std::string::npos);
}

TEST_F(Dump, TempListOpensANewBlockAfter255Entries) {
    Handle<TempList> list(new TempList());
    list->new_name(&ts);
    TempName where;
    std::vector<Handle<node>> nodes;
    // Entries 0 to 254 fill $A, so the 256th node becomes $B[0].
    for (int i = 0; i < 256; ++i) {
        nodes.push_back(integer(i));
        ASSERT_EQ(list->add(nodes.back(), where), 1);
    }
    EXPECT_STREQ(where.text->c_str(), "$B");
    EXPECT_EQ(where.index, 0);
    // Adding a listed node again reports the place it already has.
    list->add(nodes[3], where);
    EXPECT_STREQ(where.text->c_str(), "$A");
    EXPECT_EQ(where.index, 3);
    EXPECT_TRUE(list->entry(255).empty());
}

}  // namespace
}  // namespace ovr::testing
