/*
 * Checks how terms are built, read, compared, copied, overwritten and released through the store.
 * Tests build small terms with the fixture's helpers and the store's own make calls, then look at
 * structure, sizes and holder counts. Bad input is mostly expected to yield a usable fallback plus
 * a message on the captured error stream. take_err() returns that text and clears it, so a check
 * sees what was written since the previous call, and the order of the checks matters. The later
 * tests build chains of up to a million nodes, which must be released without recursion and make
 * the recursive walks stop with request_error.
 */
#include <functional>

#include "fixture.h"
#include "printer.h"

namespace ovr::testing {
namespace {

using Construction = TermStoreTest;

TEST_F(Construction, NodeAritiesAboveTheMaximumAreRefused) {
    // 32000 is the widest node accepted. Asking for 32001 is reported and gives a node without
    // arguments, so the caller still holds a valid handle. size() counts 4 for an argument: 32000
    // * 4 = 128000.
    Handle<node> big = ts.new_node(32001);
    EXPECT_EQ(big->aryty(), 0);
    EXPECT_EQ(take_err(), "node::node() demanded aryty too big");
    Handle<node> negative = ts.new_node(-1);
    EXPECT_EQ(negative->aryty(), 0);
    Handle<node> widest = ts.new_node(32000);
    EXPECT_EQ(widest->aryty(), 32000);
    EXPECT_EQ(widest->size(), 128000);
}

TEST_F(Construction, ArgumentOutOfRangeIsReportedAndYieldsArgumentZero) {
    Handle<node> t = ts.make_node(ts.get_mark("f"), {atom("a"), Handle<node>()});
    EXPECT_TRUE(ts.is_nil(t->arg(1)));  // an empty argument becomes NIL
    EXPECT_EQ(take_err(), "");
    // The node has arguments 0 and 1, so 2 is the first index past the end. A bad index falls back
    // to argument 0, which gives the caller a real slot along with the message.
    const std::pair<int, const char*> cases[] = {{2, "node::arg() index 2 is out of range (aryty 2)"},
                                                 {-1, "node::arg() index -1 is out of range (aryty 2)"},
                                                 {32000, "node::arg() index 32000 is out of range (aryty 2)"}};
    for (const auto& [index, message] : cases) {
        EXPECT_EQ(t->arg(index), t->arg(0)) << index;
        EXPECT_EQ(take_err(), message);
    }
    // A leaf's payload and a NIL node's slot 0 are in range.
    EXPECT_EQ(ts.int_of(integer(4))->value, 4);
    Handle<node> nil = ts.make_nil();
    EXPECT_TRUE(nil->arg(0).empty());
    EXPECT_EQ(take_err(), "");
    // A leaf has arity 0 although its slot 0 holds the payload, so 1 is the first index that is
    // reported.
    Handle<node> leaf = integer(4);
    leaf->arg(1);
    EXPECT_EQ(take_err(), "node::arg() index 1 is out of range (aryty 0)");
}

TEST_F(Construction, SpareSlotsNeverHandBackWhatWasWrittenIntoThem) {
    // These accessors return references, so an empty handle or a leaf of the wrong kind still
    // needs some slot to refer to. A value written there must be gone by the next call, or it
    // would turn up as part of an unrelated term.
    ts.arg(Handle<node>(), 0) = integer(1);
    EXPECT_TRUE(ts.arg(Handle<node>(), 3).empty());
    ts.spare_node() = integer(2);
    EXPECT_TRUE(ts.spare_node().empty());
    ts.text_of(Handle<mark>()) = TermStore::make_text("stray");
    EXPECT_TRUE(ts.text_of(Handle<ovr::atom>()).empty());
    ts.name_slot_of(integer(3)) = integer(4);
    EXPECT_TRUE(ts.name_slot_of(integer(3)).empty());
    EXPECT_TRUE(ts.copy_term(Handle<node>()).empty());
}

TEST_F(Construction, IntegersChooseTheirCellAcrossThe32BitBoundary) {
    // The size is 4 while the value fits a signed 32-bit integer, and 8 just past either end.
    // 72057594037927936 is 2^56, or 0x100000000000000, and still takes 8; 2^64 - 1 takes 12. The
    // value read back must be unchanged on both sides of a boundary.
    struct Case {
        const char* value;
        int size;
    } cases[] = {
        {"2147483647", 4},   {"-2147483648", 4},       {"2147483648", 8},   {"-2147483649", 8},
        {"4294967296", 8},   {"72057594037927936", 8}, // 15 hex digits
        {"18446744073709551615", 12},                 // 16 hex digits
    };
    for (const Case& c : cases) {
        Handle<node> t = ts.mpz_to_node(mpz_class(c.value));
        EXPECT_EQ(t->size(), c.size) << c.value;
        EXPECT_EQ(TermStore::int_to_mpz(t), mpz_class(c.value));
        EXPECT_EQ(ts.is_small_int(t), c.size == 4);
    }
}

TEST_F(Construction, IntegerWordsComeFromTheValue) {
    // Base 0 makes mpz_class honour the 0x prefix. Word 0 is the low 32 bits; its top bit is set
    // here, so the words are compared as unsigned.
    Handle<node> big = ts.mpz_to_node(mpz_class("0x123456789abcdef0", 0));
    EXPECT_EQ(static_cast<uint32_t>(ts.int_vali(big, 0)->value), 0x9abcdef0u);
    EXPECT_EQ(static_cast<uint32_t>(ts.int_vali(big, 1)->value), 0x12345678u);
    // 26 fits in one word, so index 1 is reported and word 0 is returned in its place.
    Handle<node> small = integer(26);
    EXPECT_EQ(ts.int_vali(small, 1)->value, 26);
    EXPECT_EQ(take_err(), "int_vali:: index is out of range");
}

TEST_F(Construction, FloatText) {
    // Whole numbers are written without a decimal point, and the last value, 21 nines after the
    // point, is rounded up to 1.
    const std::pair<const char*, const char*> cases[] = {
        {"2.5", "2.5"}, {"3", "3"}, {"-0.25", "-0.25"}, {"123.125", "123.125"}, {"0.999999999999999999999", "1"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ts.float_to_text(mpf_class(value)), text) << value;
    EXPECT_EQ(ts.float_of(Handle<node>())->value, -1);
}

TEST_F(Construction, LeafEquality) {
    // Kept in a handle so that a second leaf can be made around the very same float cell; two
    // separate cells holding 1.5 compare as unequal.
    Handle<node> f1 = ts.make_float(mpf_class(1.5));
    struct Case {
        Handle<node> a, b;
        int equal;
    } cases[] = {
        {integer(7), integer(7), 1},
        {integer(7), integer(8), 0},
        {ts.mpz_to_node(mpz_class("99999999999")), ts.mpz_to_node(mpz_class("99999999999")), 1},
        {ts.mpz_to_node(mpz_class("99999999999")), ts.mpz_to_node(mpz_class("99999999998")), 0},
        {ts.make_float(mpf_class(1.5)), ts.make_float(mpf_class(1.5)), 0},  // floats are equal only when shared
        {f1, ts.make_float_node(ts.float_of(f1)), 1},
        {ts.make_string("ab"), ts.make_string("ab"), 1},
        {ts.make_string("ab"), ts.make_string("ac"), 0},
        {ts.make_string_node(Handle<StringCell>()), ts.make_string(""), 1},  // no text reads as ""
        {atom("a"), atom("a"), 1},
        {ts.make_nil(), ts.make_nil(), 1},
        {integer(1), Handle<node>(), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ts.equal_leaf(cases[i].a, cases[i].b), cases[i].equal) << i;
}

TEST_F(Construction, CopySharesLeafCellsButNotNodes) {
    Handle<mark> f = ts.get_mark("f");
    Handle<node> source = ts.make_node(f, {atom("x"), integer(3)});
    // The copy gets its own nodes down to the leaves, but a copied leaf points at the same cell as
    // the original. Writing a slot of the copy therefore leaves the source as it was.
    Handle<node> copy = ts.copy_term(source);
    EXPECT_NE(copy, source);
    EXPECT_NE(copy->arg(1), source->arg(1));
    EXPECT_EQ(copy->arg(1)->arg(0), source->arg(1)->arg(0));
    EXPECT_TRUE(ts.equal_terms(copy, source));
    copy->arg(0) = integer(4);
    EXPECT_FALSE(ts.equal_terms(copy, source));
}

TEST_F(Construction, AssignReplacesInPlace) {
    Handle<mark> f = ts.get_mark("f");
    Handle<node> inner = ts.make_node(f, {integer(1)});
    Handle<node> outer = ts.make_node(f, {inner});
    // A second handle on the same node: the new content must show through it, which proves that
    // the node was overwritten and not swapped for another.
    Handle<node> holder = outer;
    EXPECT_EQ(ts.assign(outer, inner), 1);  // the source is the destination's own argument
    EXPECT_EQ(holder->arg(0)->mark(), ts.mk.INTEGER);
    EXPECT_EQ(ts.assign(outer, outer), 1);

    // A source that only the destination holds, slot for slot as wide, and whose arguments only it holds.
    Handle<node> pair = ts.make_node(f, {ts.make_node(ts.get_mark("g"), {integer(5), atom("c")}), atom("d")});
    // The source handle is itself a slot of the destination. Releasing the old arguments before
    // the source's mark and arguments are secured would destroy the source while it is being read.
    EXPECT_EQ(ts.assign(pair, pair->arg(0)), 1);
    EXPECT_EQ(pair->mark(), ts.get_mark("g"));
    EXPECT_EQ(ts.int_of(pair->arg(0))->value, 5);
    EXPECT_TRUE(ts.equal_leaf(pair->arg(1), atom("c")));

    // A node of three slots takes a source of three, named by its own slot 0: slot by slot in place.
    Handle<node> last = integer(7);
    Handle<node> wide = ts.make_node(f, {ts.make_node(ts.get_mark("h"), {integer(1), integer(2), integer(3)}),
                                         atom("b"), last});
    // Writing slot 0 drops the last handle on the source, so its arguments 1 and 2 would be lost
    // if nothing kept the source alive until the end of the copy.
    EXPECT_EQ(ts.assign(wide, wide->arg(0)), 1);
    EXPECT_EQ(wide->mark(), ts.get_mark("h"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ts.int_of(wide->arg(i))->value, i + 1);
    EXPECT_EQ(last->count, 1);  // the old argument is released

    // Widths that keep their slots in the node, in a pool block and on the heap take each other's
    // arguments; the old ones are released.
    for (int from : {0, 1, 2, 3, 9, 10, 12})
        for (int to : {0, 1, 2, 3, 9, 10, 12}) {
            SCOPED_TRACE(::testing::Message() << "from width " << from << " to width " << to);
            // The destination holds `old` in each of its slots, so the count of `old` is 1 + `to`
            // before the assignment and must be back to 1 afterwards.
            Handle<node> dest = ts.new_node(f, to), source = ts.new_node(ts.get_mark("g"), from);
            Handle<node> old = integer(-1);
            for (int i = 0; i < to; ++i) dest->arg(i) = old;
            for (int i = 0; i < from; ++i) source->arg(i) = integer(i);
            EXPECT_EQ(ts.assign(dest, source), 1);
            EXPECT_EQ(old->count, 1);
            EXPECT_EQ(dest->mark(), ts.get_mark("g"));
            // Stops the test on a wrong arity, since the loops below would otherwise read past the
            // end and compare fallback slots.
            ASSERT_EQ(dest->aryty(), from);
            for (int i = 0; i < from; ++i) EXPECT_EQ(dest->arg(i), source->arg(i));
            // copy_node is shallow: the new node must hold the very same argument nodes, unlike
            // copy_term above.
            Handle<node> copy = ts.copy_node(dest);
            for (int i = 0; i < from; ++i) EXPECT_EQ(copy->arg(i), source->arg(i));
        }

    EXPECT_EQ(ts.assign(outer, Handle<node>()), 0);
    EXPECT_EQ(take_err(), "assign: one of arguments is NULL");
}

TEST_F(Construction, ValnWalksArgumentPaths) {
    Handle<mark> f = ts.get_mark("f");
    Handle<node> t = ts.make_node(f, {ts.make_node(f, {atom("a"), atom("b")}), atom("c")});
    // A path lists argument indices from the root and ends with -1, so a lone -1 names the term
    // itself. {0, 1, -1} takes argument 0 and then its argument 1.
    EXPECT_EQ(ts.valn(t, {-1}), t);
    EXPECT_EQ(ts.valn(t, {0, 1, -1}), t->arg(0)->arg(1));
    EXPECT_EQ(ts.valn(t, {5, -1}), t->arg(0));
    EXPECT_EQ(take_err(), "valn():: Aryty is out of range ");
    EXPECT_EQ(ts.valn(t, {2, -1}), t->arg(0));
    EXPECT_EQ(take_err(), "node::arg() index 2 is out of range (aryty 2)");

    // The chain has 40 levels, more than either path below needs, so the second failure comes from
    // the length of the path and not from running out of term. 29 indices and the closing -1 are
    // still accepted.
    Handle<node> deep = atom("leaf");
    for (int i = 0; i < 40; ++i) deep = ts.make_node(f, {deep});
    Handle<node> reached = deep;
    for (int i = 0; i < 29; ++i) reached = reached->arg(0);
    EXPECT_EQ(ts.valn(deep, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}),
              reached);
    EXPECT_EQ(take_err(), "");
    ts.valn(deep, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1});
    EXPECT_EQ(take_err(), "valn():: Too many args or fogotten -1 ");
}

TEST_F(Construction, StringPayloadAccessIsBounded) {
    Handle<node> s = ts.make_string("ab");
    // Index 2 is the terminating NUL of "ab" and still in range; index 3 is reported and yields
    // the start of the text.
    EXPECT_EQ(*ts.str_vali(s, 2), '\0');
    EXPECT_EQ(take_err(), "");
    EXPECT_EQ(ts.str_vali(s, 3), ts.str_vali(s, 0));
    EXPECT_EQ(take_err(), "str_vali:: index is out of range");
}

TEST_F(Construction, ReleasingANodeDropsOnlyWhatNoOneElseHolds) {
    Handle<mark> f = ts.get_mark("f");
    Handle<node> kept = integer(7), shared_twice = integer(8);
    Handle<IntCell> leaf_cell = ts.int_of(integer(9)), inner_cell = ts.int_of(integer(10));
    Handle<node> inner = ts.make_node(f, {ts.make_int_node(inner_cell)});
    Handle<node> t = ts.make_node(f, {kept, ts.make_int_node(leaf_cell), shared_twice, shared_twice, inner});
    // These handles must go first, so that `t` is the sole holder of both nodes. One of them sits
    // in two slots and has to survive the first release and end with the second.
    shared_twice.release();
    inner.release();
    t.release();
    EXPECT_EQ(kept->count, 1);  // still held here
    EXPECT_EQ(ts.int_of(kept)->value, 7);
    EXPECT_EQ(leaf_cell->count, 1);  // the leaf that held it is gone
    EXPECT_EQ(inner_cell->count, 1);
}

TEST_F(Construction, LongChainsAreReleasedWithoutDeepRecursion) {
    Handle<mark> f = ts.get_mark("f");
    Handle<node> chain = atom("end");
    for (int i = 0; i < 1'000'000; ++i) chain = ts.make_node(f, {chain});
    chain.release();  // would overflow the stack if each node released the next recursively
    SUCCEED();
}

// A chain running through any slot of nodes of any width, with slots in the node, in a pool block or on
// the heap, beside slots whose pointees live on or end with their node, is released without recursion
// and releases exactly what only it held.
TEST_F(Construction, ChainsThroughEverySlotAndWidthAreReleased) {
    struct Case {
        int width;
        int chain_slot;
    };
    const Case cases[] = {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 2}, {9, 4}, {10, 9}, {12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << ", chain in slot " << c.chain_slot);
        Handle<mark> f = ts.get_mark("f");
        Handle<node> kept = integer(1);
        Handle<IntCell> kept_cell = ts.int_of(kept);
        Handle<node> chain = atom("end");
        for (int i = 0; i < 200'000; ++i) {
            Handle<node> link = ts.new_node(f, c.width);
            // Besides the chain, even slots share `kept` and odd slots get a fresh leaf that ends
            // with its node.
            for (int slot = 0; slot < c.width; ++slot)
                link->arg(slot) = slot == c.chain_slot ? chain : slot % 2 == 0 ? kept : integer(i);
            chain = link;
        }
        // Counts the even slots, less one if the chain occupies one of them. Width 3 with the
        // chain in slot 2 leaves one per node, so 1 + 200'000; width 12 with slot 0 leaves five,
        // so 1 + 1'000'000.
        EXPECT_EQ(kept->count, 1 + 200'000 * ((c.width + 1) / 2 - (c.chain_slot % 2 == 0 ? 1 : 0)));
        chain.release();
        EXPECT_EQ(kept->count, 1);
        EXPECT_EQ(kept_cell->count, 2);  // its leaf and this handle
    }
}

// A chain too deep for the stack fails the walk with a message; the store goes on working.
TEST_F(Construction, WalksOfTermsTooDeepForTheStackFailCleanly) {
    Handle<mark> f = ts.get_mark("f");
    // The two chains have no node in common, so the comparison cannot be settled by finding the
    // same node on both sides.
    Handle<node> chain = atom("end"), other = atom("end");
    for (int i = 0; i < 1'000'000; ++i) {
        chain = ts.make_node(f, {chain});
        other = ts.make_node(f, {other});
    }
    // print_node gets a depth limit of 2'000'000, above the million levels built, so that its own
    // cut does not end the walk before the stack does.
    const std::pair<const char*, std::function<void()>> walks[] = {
        {"copy_term", [&] { ts.copy_term(chain); }},
        {"equal_terms", [&] { ts.equal_terms(chain, other); }},
        {"dump_term", [&] { ts.dump_term(chain); }},
        {"print_node", [&] { print_node(ts, chain, 2'000'000); }},
    };
    for (const auto& [what, walk] : walks) {
        try {
            walk();
            ADD_FAILURE() << what << " went through";
        } catch (const request_error& e) {
            EXPECT_EQ(e.what(), std::string(what) + ":: the term nested too deeply: the stack is exhausted");
        }
    }
    // The default depth of the printer cuts the term long before the stack runs out.
    EXPECT_EQ(term_text(ts, chain).substr(0, 8), "f(f(f(f(");
    // After four aborted walks, an ordinary copy and comparison must still work on the same store.
    Handle<node> small = ts.make_node(f, {atom("a")});
    EXPECT_TRUE(ts.equal_terms(ts.copy_term(small), small));
}

}  // namespace
}  // namespace ovr::testing
