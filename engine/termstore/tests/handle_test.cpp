#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "cells.h"
#include "handle.h"
#include "term.h"

namespace ovr {
namespace {

struct Probe : RefCounted {
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }
    int* destroyed_;
};

TEST(Handle, MarkerIsCopiedButNeverCounted) {
    Handle<Probe> m = Handle<Probe>::marker();
    Handle<Probe> copy = m;
    Handle<Probe> other;
    other = copy;
    other.reset(nullptr);
    EXPECT_TRUE(copy.is_marker());
    EXPECT_FALSE(copy.valid());
    // Releasing the marker touches no count (it would fault on the all-ones address).
    copy.release();
    m.release();
    EXPECT_TRUE(m.empty());
}

TEST(Handle, ObjectLivesUntilItsLastHolderReleases) {
    int destroyed = 0;
    Handle<Probe> a(new Probe(&destroyed));
    Handle<Probe> b = a;
    EXPECT_EQ(a->count, 2);
    a.release();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(b->count, 1);
    b = b;  // self-assignment keeps the object
    EXPECT_EQ(b->count, 1);
    b.release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(b.empty());
}

TEST(Handle, ReadsASlotAsWhatItHolds) {
    Handle<RefCounted> slot = Handle<IntCell>(new IntCell(42)).as<RefCounted>();
    Handle<IntCell> cell = slot.as<IntCell>();
    EXPECT_EQ(cell->value, 42);
    EXPECT_EQ(cell->count, 2);
}

TEST(HandleVector, AtNeverFails) {
    HandleVector<Probe> v;
    EXPECT_TRUE(v.at(5).empty());
    EXPECT_EQ(v.count(), 1);
    int destroyed = 0;
    v.at(0).reset(new Probe(&destroyed));
    EXPECT_EQ(v.at(-1).get(), v.at(0).get());
}

TEST(HandleVector, ResizeDropsElementsAndCopyFromKeepsSharedOnes) {
    int destroyed = 0;
    Handle<Probe> a(new Probe(&destroyed)), b(new Probe(&destroyed));
    HandleVector<Probe> v;
    v.push_back(a);
    v.push_back(b);
    EXPECT_EQ(a->count, 2);

    HandleVector<Probe> same;
    same.copy_from(v);
    a.release();
    b.release();
    v.copy_from(same);  // both vectors hold the only handles of the same objects
    same.clear();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(v[0]->count, 1);

    v.resize(3);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(v.count(), 3);
    for (auto& h : v) EXPECT_TRUE(h.empty());

    // Resizing drops elements held in the inline slots as well.
    HandleVector<Probe> inline_slots;
    inline_slots.push_back(Handle<Probe>(new Probe(&destroyed)));
    inline_slots.resize(2);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(inline_slots.count(), 2);
    for (auto& h : inline_slots) EXPECT_TRUE(h.empty());
}

// Elements move between the inline slots and the heap as the vector grows past them and is copied or
// resized back under them; each move keeps every element, its order and its count.
TEST(HandleVector, KeepsElementsWhereverTheyLive) {
    int destroyed = 0;
    std::vector<Handle<Probe>> probes;
    for (int i = 0; i < 7; ++i) probes.emplace_back(new Probe(&destroyed));
    HandleVector<Probe> v;
    for (const Handle<Probe>& p : probes) v.push_back(p);  // inline, then heap, then a bigger heap
    ASSERT_EQ(v.count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(v[i].get(), probes[i].get());
        EXPECT_EQ(probes[i]->count, 2);
    }

    HandleVector<Probe> small;
    small.push_back(probes[6]);
    v.copy_from(small);  // heap back to inline
    EXPECT_EQ(v.count(), 1);
    EXPECT_EQ(v[0].get(), probes[6].get());
    EXPECT_EQ(probes[0]->count, 1);
    EXPECT_EQ(probes[6]->count, 3);
    small.copy_from(v);  // inline to inline, sharing the pointee
    EXPECT_EQ(probes[6]->count, 3);

    v.resize(4);  // inline to heap
    v[3] = probes[3];
    small.copy_from(v);
    ASSERT_EQ(small.count(), 4);
    EXPECT_EQ(small[3].get(), probes[3].get());
    EXPECT_EQ(probes[6]->count, 1);
    v.clear();
    small.clear();
    EXPECT_EQ(probes[3]->count, 1);
    probes.clear();
    EXPECT_EQ(destroyed, 7);
}

TEST(Handle, RawPointersConvertOnlyExplicitly) {
    static_assert(!std::is_convertible_v<IntCell*, Handle<IntCell>>);
    static_assert(std::is_constructible_v<Handle<IntCell>, IntCell*>);
}

TEST(HandleDeathTest, ReadingAsAnotherKindIsCaughtInDebugBuilds) {
    Handle<RefCounted> payload(new IntCell(3));
    EXPECT_EQ(payload.as<IntCell>()->value, 3);
    EXPECT_TRUE(Handle<RefCounted>::marker().as<FloatCell>().is_marker());  // the marker holds no object
    EXPECT_TRUE(Handle<RefCounted>().as<FloatCell>().empty());
    EXPECT_EQ(payload.as<node>().raw(), payload.raw());  // a slot typed by its use takes any object
    EXPECT_DEBUG_DEATH(payload.as<FloatCell>(), "a handle read as a kind of object it does not hold");
}

TEST(StringCell, NullTextLeavesNoBuffer) {
    Handle<StringCell> s(new StringCell(nullptr));
    EXPECT_FALSE(s->has_buffer());
    EXPECT_EQ(s->length(), 0u);
    s->set("abc");
    EXPECT_STREQ(s->c_str(), "abc");
}

// Texts short enough live in the cell, longer ones on the heap; a cell given a new text of the other
// kind keeps only the new one (AddressSanitizer sees any buffer lost or freed twice).
TEST(StringCell, KeepsTextsOfEveryLengthWhereverTheyLive) {
    const std::string texts[] = {"", "a", std::string(22, 'x'), std::string(23, 'y'), std::string(24, 'z'),
                                 std::string(300, 'w'), "b"};
    Handle<StringCell> changed(new StringCell(""));
    for (const std::string& text : texts) {
        Handle<StringCell> made(new StringCell(text.c_str()));
        EXPECT_EQ(made->c_str(), text);
        EXPECT_EQ(made->length(), text.size());
        changed->set(text.c_str());
        EXPECT_EQ(changed->c_str(), text);
        char* buffer = changed->allocate(text.size());
        EXPECT_EQ(buffer[text.size()], '\0');
        EXPECT_EQ(changed->data(), buffer);
    }
}

// A cell given a part of its own text: the text is read before its buffer is given back, whether the new
// text moves between the heap and the cell or stays where it is.
TEST(StringCell, TakesAPartOfItsOwnText) {
    struct Case {
        std::string text;
        std::size_t from;
    } cases[] = {{std::string(40, 'h') + "tail", 40},                // heap to inline
                 {std::string(60, 'h') + std::string(30, 't'), 60},  // heap to a new heap buffer
                 {"inline text", 7}};                                // inline within itself
    for (const Case& c : cases) {
        Handle<StringCell> cell(new StringCell(c.text.c_str()));
        cell->set(cell->c_str() + c.from);
        EXPECT_EQ(cell->c_str(), c.text.substr(c.from));
    }
}

}  // namespace
}  // namespace ovr
