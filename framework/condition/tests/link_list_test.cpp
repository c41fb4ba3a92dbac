/*
 * Checks a doubly linked list whose nodes are handed out as pointers that stay valid while other
 * nodes are added or removed. Two helpers read the list from either end in the same order, so
 * comparing them shows that the next and previous links agree. The second test repeats removals
 * with values that own memory.
 */
#include "link_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

template <class T>
std::vector<T> forwards(const CLinkList<T>& list) {
    std::vector<T> values;
    for (auto* node = list.head(); node != nullptr; node = node->next()) values.push_back(node->value());
    return values;
}

template <class T>
std::vector<T> backwards(const CLinkList<T>& list) {
    std::vector<T> values;
    // Inserting at the front undoes the backward walk, so the result compares directly with
    // forwards.
    for (auto* node = list.tail(); node != nullptr; node = node->prev())
        values.insert(values.begin(), node->value());
    return values;
}

TEST(LinkList, NodesKeepTheirPlaceWhileOthersComeAndGo) {
    CLinkList<int> list;
    auto* two = list.AddTail(2);
    list.AddHead(1);
    auto* four = list.InsertAfter(two, 4);
    list.InsertAfter(two, 3);
    list.InsertAfter(nullptr, 5);  // a null node appends
    EXPECT_EQ(forwards(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(backwards(list), forwards(list));
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(four->list(), &list);

    EXPECT_EQ(list.RemoveTail(), 5);
    // 1, 2, 3, 4 loses its head and then its tail, leaving 2, 3 with the pointer two still usable.
    list.RemoveAt(list.head());
    list.RemoveAt(four);
    EXPECT_EQ(forwards(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(backwards(list), forwards(list));
    EXPECT_EQ(two->next()->value(), 3);

    list.RemoveAt(two);
    list.RemoveAt(list.tail());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(list.tail(), nullptr);
    // Adding to an emptied list would show an end pointer left stale.
    list.AddTail(7);
    EXPECT_EQ(forwards(list), (std::vector<int>{7}));
}

// Owning values go with their nodes, whichever way the nodes go (LeakSanitizer checks it).
TEST(LinkList, OwningValuesAreFreedWithTheirNodes) {
    CLinkList<std::unique_ptr<int>> list;
    for (int i = 0; i < 4; ++i) list.AddTail(std::make_unique<int>(i));
    std::unique_ptr<int> last = list.RemoveTail();
    EXPECT_EQ(*last, 3);
    // Of 0, 1, 2 this frees 1, the middle node.
    list.RemoveAt(list.head()->next());
    EXPECT_EQ(list.count(), 2);
    list.RemoveAll();
    EXPECT_EQ(list.count(), 0);
    list.AddTail(std::make_unique<int>(9));  // freed by the list's destructor
}

}  // namespace
