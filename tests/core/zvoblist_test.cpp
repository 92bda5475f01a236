/*
 * Tests an untyped list of pointers, and a typed list with the same operations, for order, count
 * and ownership. The list owns its nodes but not the items, so the fixture can fill it with
 * addresses from a plain array and compare by index. Contents walks the links in both directions,
 * which lets a test that checks the order also check the back links and the count. Positions are
 * node handles, and null stands for no position.
 */
#include "core/zvoblist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/typedlist.h"

namespace {

// A list holding pointers into a fixed array of items, so that tests can
// check order and that the list never frees an item.
class ObList : public testing::Test {
protected:
    void Fill(int count) {
        for (int i = 0; i < count; ++i) m_list.AddTail(&m_items[i]);
    }

    // The list's items as indices, from the head, checked against a walk back
    // from the tail and the count.
    std::vector<int> Contents(const CZVObList& list) const {
        // An index is the item's address minus the array's start, so a list checked here may hold
        // nothing but pointers into m_items; null or a foreign pointer would make the subtraction
        // meaningless.
        std::vector<int> forward;
        for (ZVPOSITION pos = list.GetHeadPosition(); pos;)
            forward.push_back(static_cast<int>(static_cast<int*>(list.GetNext(pos)) - m_items));
        std::vector<int> backward;
        // Inserting at the front turns the backward walk round again, so a sound list gives two
        // equal vectors and a broken back link shows as a difference.
        for (ZVPOSITION pos = list.GetTailPosition(); pos;)
            backward.insert(backward.begin(), static_cast<int>(static_cast<int*>(list.GetPrev(pos)) - m_items));
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(static_cast<int>(forward.size()), list.GetCount());
        EXPECT_EQ(list.IsEmpty(), forward.empty());
        return forward;
    }

    int m_items[10] = {};
    CZVObList m_list;
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(ObList, AddsAtBothEndsAndInsertsBefore) {
    EXPECT_EQ(m_list.AddTail(&m_items[1]), &m_list);
    EXPECT_EQ(m_list.AddHead(&m_items[0]), &m_list);
    EXPECT_EQ(m_list.Add(&m_items[2], 99), &m_list);
    // The result is the new count: 4 here, then 5.
    EXPECT_EQ(m_list.InsertBefore(m_list.GetHeadPosition(), &m_items[3]), 4);
    EXPECT_EQ(m_list.InsertBefore(m_list.Find(&m_items[2]), &m_items[4]), 5);
    // A null position has nothing to insert before, so the item goes to the tail.
    EXPECT_NE(m_list.InsertBefore(nullptr, &m_items[5]), 0);
    EXPECT_THAT(Contents(m_list), ElementsAre(3, 0, 1, 4, 2, 5));
    EXPECT_EQ(m_list.GetHead(), &m_items[3]);
    EXPECT_EQ(m_list.GetTail(), &m_items[5]);
}

TEST_F(ObList, InsertsAListBehindAnItemOrAtTheTail) {
    CZVObList other;
    other.AddTail(&m_items[7]);
    other.AddTail(&m_items[8]);
    const struct {
        const char* where;
        int count;
        int behind;  // index of the item the list goes behind; -1: one not in the list
        std::vector<int> result;
    } cases[] = {
        {"in the middle", 3, 0, {0, 7, 8, 1, 2}},
        {"behind the last", 3, 2, {0, 1, 2, 7, 8}},
        {"an item not held", 3, -1, {0, 1, 2, 7, 8}},
        {"into an empty list", 0, -1, {7, 8}},
    };
    for (const auto& c : cases) {
        m_list.RemoveAll();
        Fill(c.count);
        // Item 9 is in none of the lists, so the search for it fails and the insertion falls back
        // to the tail.
        void* item = c.behind < 0 ? &m_items[9] : &m_items[c.behind];
        EXPECT_EQ(m_list.InsertListAt(other, item), 2) << c.where;
        EXPECT_EQ(Contents(m_list), c.result) << c.where;
        // Read straight from the tail pointer, which has to move when the inserted nodes become
        // the last ones.
        EXPECT_EQ(m_list.GetTail(), &m_items[c.result.back()]) << c.where;
        EXPECT_THAT(Contents(other), ElementsAre(7, 8)) << c.where;
    }
    // A list may take itself in: its items, as they were, behind the first.
    m_list.RemoveAll();
    Fill(2);
    // The list grows while it is its own source, so the copy has to stop at the two items held at
    // the start; following the live links would run into nodes just added. The result is 0, then
    // the copied 0 and 1, then the old 1.
    EXPECT_EQ(m_list.InsertListAt(m_list, &m_items[0]), 2);
    EXPECT_THAT(Contents(m_list), ElementsAre(0, 0, 1, 1));
    EXPECT_EQ(m_list.InsertListAt(CZVObList(), &m_items[0]), 0);
    EXPECT_EQ(m_list.GetCount(), 4);
}

TEST_F(ObList, FindIndexCoversExactlyTheNodes) {
    EXPECT_EQ(m_list.FindIndex(0), nullptr);
    Fill(7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m_list.GetAt(m_list.FindIndex(i)), &m_items[i]) << i;
    EXPECT_EQ(m_list.FindIndex(6), m_list.GetTailPosition());
    EXPECT_EQ(m_list.FindIndex(7), nullptr);
    EXPECT_EQ(m_list.FindIndex(-1), nullptr);
    // A far negative index as well as -1: both must give null and not a walk off the head.
    EXPECT_EQ(m_list.FindIndex(-100), nullptr);
}

TEST_F(ObList, RemovalsFreeNodesNotItems) {
    Fill(4);
    m_list.AddTail(&m_items[1]);  // held twice
    // Remove takes one occurrence, the first from the head. The item added again at the tail
    // survives until the next call.
    m_list.Remove(&m_items[1]);
    EXPECT_THAT(Contents(m_list), ElementsAre(0, 2, 3, 1));
    m_list.Remove(&m_items[1]);
    EXPECT_THAT(Contents(m_list), ElementsAre(0, 2, 3));
    m_list.Remove(&m_items[9]);  // not held
    EXPECT_EQ(m_list.RemoveTail(), &m_items[3]);
    EXPECT_EQ(m_list.RemoveHead(), &m_items[0]);
    // Removing at a null position does nothing, so the result of a failed Find can be passed on.
    m_list.RemoveAt(nullptr);
    m_list.RemoveAt(m_list.GetHeadPosition());
    EXPECT_THAT(Contents(m_list), IsEmpty());
    EXPECT_EQ(m_list.GetHeadPosition(), nullptr);
    EXPECT_EQ(m_list.GetTailPosition(), nullptr);
    EXPECT_EQ(m_list.RemoveHead(), nullptr);
    EXPECT_EQ(m_list.RemoveTail(), nullptr);
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(m_list.GetHead(), nullptr);
}

TEST_F(ObList, AnIterationMayRemoveTheItemItJustGot) {
    Fill(6);
    for (ZVPOSITION pos = m_list.GetHeadPosition(); pos;) {
        // GetNext moves pos to the following node before it hands out the item, so removing that
        // item frees a node that pos no longer refers to. Removing the item after it would leave
        // pos dangling.
        int* item = static_cast<int*>(m_list.GetNext(pos));
        if ((item - m_items) % 2 == 0) m_list.Remove(item);
    }
    EXPECT_THAT(Contents(m_list), ElementsAre(1, 3, 5));
    EXPECT_TRUE(m_list.Contains(&m_items[3]));
    EXPECT_FALSE(m_list.Contains(&m_items[4]));
    ZVPOSITION none = nullptr;
    EXPECT_EQ(m_list.GetNext(none), nullptr);
    EXPECT_EQ(m_list.GetPrev(none), nullptr);
    EXPECT_EQ(m_list.GetAt(nullptr), nullptr);
}

TEST_F(ObList, DestroyingAListLeavesItsItemsAlive) {
    auto owned = std::make_shared<int>(5);
    {
        CZVObList list;
        list.AddTail(owned.get());
        // Null is a valid item and is counted, so a null from GetHead or RemoveHead does not by
        // itself mean that the list is empty.
        list.AddTail(nullptr);
        EXPECT_EQ(list.GetCount(), 2);
    }
    EXPECT_EQ(owned.use_count(), 1);
    EXPECT_EQ(*owned, 5);
}

TEST_F(ObList, ACloneOwnsItsNodes) {
    Fill(3);
    std::unique_ptr<CZVObList> clone(m_list.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_THAT(Contents(*clone), ElementsAre(0, 1, 2));
    // Equal head positions would mean that both lists share their nodes, and both destructors
    // would then free them.
    EXPECT_NE(clone->GetHeadPosition(), m_list.GetHeadPosition());
    // Each list changes and ends on its own; the sanitizer sees no node freed twice.
    clone->RemoveHead();
    m_list.AddTail(&m_items[3]);
    EXPECT_THAT(Contents(*clone), ElementsAre(1, 2));
    EXPECT_THAT(Contents(m_list), ElementsAre(0, 1, 2, 3));
    clone.reset();
    EXPECT_THAT(Contents(m_list), ElementsAre(0, 1, 2, 3));
    // The source is a temporary that ends with this statement, so the clone must not refer to
    // anything in it.
    std::unique_ptr<CZVObList> empty(CZVObList().Clone());
    EXPECT_THAT(Contents(*empty), IsEmpty());
}

// ---- the typed list

TEST(TypedList, ContainsAndFindTakeAReadOnlyItem) {
    int items[3] = {};
    CTypedList<int> list;
    list.AddTail(&items[0]);
    list.AddTail(&items[1]);
    list.AddTail(&items[1]);  // held twice
    // Searching compares addresses and changes nothing, so a pointer to const has to be enough;
    // Remove below is given the plain pointer.
    const int* held = &items[1];
    const int* notHeld = &items[2];
    EXPECT_TRUE(list.Contains(held));
    EXPECT_FALSE(list.Contains(notHeld));
    EXPECT_FALSE(list.Contains(nullptr));
    // With the item held twice, Find gives the occurrence nearer the head, at index 1.
    EXPECT_EQ(list.Find(held), list.FindIndex(1));
    EXPECT_EQ(list.Find(notHeld), nullptr);
    list.Remove(&items[1]);
    EXPECT_TRUE(list.Contains(held));
    list.Remove(&items[1]);
    EXPECT_FALSE(list.Contains(held));
    EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace
