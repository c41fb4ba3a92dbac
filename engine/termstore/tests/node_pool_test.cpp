// The pool of a store's nodes and value cells: blocks come back for reuse, and nodes and cells that
// outlive their store stay whole until their last holder drops them (AddressSanitizer checks every
// block touched here).
#include "node_pool.h"

#include <set>
#include <vector>

#include "fixture.h"
#include "printer.h"

namespace ovr::testing {
namespace {

TEST(NodePool, ReleasedBlocksAreHandedOutAgainAndLiveOnesNever) {
    auto* pool = new NodePool(40);
    std::set<void*> live;
    for (int i = 0; i < 300; ++i) live.insert(pool->allocate());  // more than the first slabs hold
    EXPECT_EQ(live.size(), 300u);
    void* dropped = *live.begin();
    pool->release(dropped);
    EXPECT_EQ(pool->allocate(), dropped);
    for (void* block : live) pool->release(block);
    pool->orphan();  // no block in use: the pool goes at once
}

TEST(NodePool, AnOrphanedPoolGoesWithItsLastBlock) {
    auto* pool = new NodePool(40);
    void* a = pool->allocate();
    void* b = pool->allocate();
    pool->orphan();
    pool->release(a);
    pool->release(b);  // the last block: the pool goes here, which the leak check sees
}

TEST(NodePool, TermsOutliveTheirStore) {
    Handle<node> kept;
    {
        Handle<TermStore> store(new TermStore());
        store->set_parameters();
        Handle<node> a = store->make_atom_node(store->get_atom("a"));
        kept = store->make_node(store->get_mark("f"), {a, store->make_node(store->get_mark("g"), {a})});
        EXPECT_EQ(term_text(*store, kept), "f(a,g(a))");
    }
    ASSERT_EQ(kept->aryty(), 2);
    EXPECT_EQ(kept->arg(1)->aryty(), 1);
    EXPECT_EQ(kept->arg(1)->arg(0), kept->arg(0));
    kept.release();
}

// Wide nodes keep their slots in a block of the pool, or on the heap when the slots do not fit one; the
// slots outlive the store with their node, and the pool goes with the last of them.
TEST(NodePool, SlotsOfWideNodesOutliveTheirStore) {
    std::vector<Handle<node>> kept;
    {
        Handle<TermStore> store(new TermStore());
        store->set_parameters();
        for (int width : {3, 9, 10, 40}) {
            Handle<node> t = store->new_node(store->get_mark("f"), width);
            for (int i = 0; i < width; ++i) t->arg(i) = store->make_int(i);
            kept.push_back(t);
        }
    }
    for (const Handle<node>& t : kept)
        for (int i = 0; i < t->aryty(); ++i) EXPECT_EQ(t->arg(i)->arg(0).as<IntCell>()->value, i);
    kept.clear();  // the last blocks: the pool goes here, which the leak check sees
}

// Value cells share the nodes' pool: each kind of leaf, and a cell held apart from its leaf, outlives
// the store and reads as what it holds; the pool goes with the last of them.
TEST(NodePool, ValueCellsOutliveTheirStore) {
    Handle<node> leaves;
    Handle<IntCell> small;
    Handle<BigIntCell> big;
    {
        Handle<TermStore> store(new TermStore());
        store->set_parameters();
        Handle<node> x = store->make_name_node(store->get_name("x"), 0);
        Handle<node> huge = store->mpz_to_node(mpz_class(1) << 40);
        leaves = store->make_node(store->get_mark("f"),
                                  {store->make_int(-7), huge, store->make_float(mpf_class(2.5, 64)), x});
        small = store->int_of(store->make_int(11));
        Handle<node> leaf = store->make_int_node_sized(2, store->new_cell<BigIntCell>(mpz_class(3) << 32));
        big = leaf->arg(0).as<BigIntCell>();
        EXPECT_EQ(term_text(*store, leaves), "f((-7),1099511627776,2.5,x)");
    }
    EXPECT_EQ(leaves->arg(0)->arg(0).as<IntCell>()->value, -7);
    EXPECT_EQ(leaves->arg(1)->arg(0).as<BigIntCell>()->value, mpz_class(1) << 40);
    EXPECT_EQ(leaves->arg(2)->arg(0).as<FloatCell>()->value, 2.5);
    EXPECT_EQ(leaves->arg(3)->arg(0).as<NameRef>()->index, 0);
    leaves.release();
    EXPECT_EQ(small->value, 11);
    EXPECT_EQ(big->value, mpz_class(3) << 32);
    small.release();
    big.release();  // the last block: the pool goes here, which the leak check sees
}

TEST(NodePool, EachStoreHasItsOwnBlocks) {
    Handle<TermStore> first(new TermStore()), second(new TermStore());
    first->set_parameters();
    second->set_parameters();
    Handle<node> dropped = first->make_nil();
    node* address = dropped.get();
    dropped.release();
    Handle<node> other = second->make_nil();  // the second store never gets the first one's free block
    EXPECT_NE(other.get(), address);
    EXPECT_EQ(first->make_nil().get(), address);
}

#if defined(__SANITIZE_ADDRESS__)
// Reads a count through its address as raw memory, so that only the pool's poisoning can report it.
int read_count(const int32_t* address) { return *static_cast<const volatile int32_t*>(address); }

// A dropped node's block is poisoned on the free list: a use of the node is reported as it would be
// without the pool, whichever way the node was dropped (by its last holder or as the argument of another).
TEST(NodePoolDeathTest, AUseOfADroppedNodeIsReported) {
    Handle<TermStore> store(new TermStore());
    store->set_parameters();
    Handle<node> inner = store->make_node(store->get_mark("g"), {store->make_nil()});
    Handle<node> outer = store->make_node(store->get_mark("f"), {inner});
    const int32_t* inner_count = &inner->count;  // past the link a free block keeps readable
    const int32_t* outer_count = &outer->count;
    inner.release();
    outer.release();
    EXPECT_DEATH(read_count(outer_count), "use-after-poison");
    EXPECT_DEATH(read_count(inner_count), "use-after-poison");
}

// The same for the pool block that held a wide node's slots.
TEST(NodePoolDeathTest, AUseOfADroppedSlotBlockIsReported) {
    Handle<TermStore> store(new TermStore());
    store->set_parameters();
    Handle<node> wide = store->new_node(store->get_mark("f"), 5);
    const int32_t* slot = reinterpret_cast<const int32_t*>(&wide->arg(4));
    wide.release();
    EXPECT_DEATH(read_count(slot), "use-after-poison");
}

// The same for a value cell, dropped with its leaf or by its own last holder.
TEST(NodePoolDeathTest, AUseOfADroppedCellIsReported) {
    Handle<TermStore> store(new TermStore());
    store->set_parameters();
    Handle<node> leaf = store->make_int(5);
    Handle<IntCell> held = store->new_cell<IntCell>(6);
    const int32_t* in_leaf = &leaf->arg(0).as<IntCell>()->value;
    const int32_t* alone = &held->value;
    leaf.release();
    held.release();
    EXPECT_DEATH(read_count(in_leaf), "use-after-poison");
    EXPECT_DEATH(read_count(alone), "use-after-poison");
}
#endif

}  // namespace
}  // namespace ovr::testing
