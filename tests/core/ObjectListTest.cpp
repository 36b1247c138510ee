/*
 * Tests the index-addressed list of owned items: Put, Replace, deletion, insertion, moves and
 * swaps, and the Changed index ranges it reports to subclasses. It also tests the list of
 * sub-lists that creates a row on first request. TTracked appends its Id to a shared vector when
 * destroyed, so each test can tell exactly which items were freed and in what order.
 */
#include "core/GdObjectList.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// An item that records its destruction.
struct TTracked {
    TTracked(int id, std::vector<int>* destroyed) : Id(id), Destroyed(destroyed) {}
    // Copying is deleted so that an item is only ever held through a unique_ptr.
    TTracked(const TTracked&) = delete;
    TTracked& operator=(const TTracked&) = delete;
    ~TTracked() { Destroyed->push_back(Id); }
    int Id;
    std::vector<int>* Destroyed;
};

class TRecordingObjectList : public TGdObjectList<TTracked> {
public:
    std::vector<std::pair<int, int>> Changes;

protected:
    void Changed(int FromIndex, int ToIndex) override { Changes.emplace_back(FromIndex, ToIndex); }
    // Frees at once, so Destroyed records items in the order the list hands them over.
    void FreeItem(std::unique_ptr<TTracked> Item) override { Item.reset(); }
};

struct ObjectList : testing::Test {
    std::vector<int> Destroyed;
    // Every item made here logs its Id into this fixture's Destroyed when freed.
    std::unique_ptr<TTracked> Make(int id) { return std::make_unique<TTracked>(id, &Destroyed); }
};

TEST_F(ObjectList, PutPadsWithNilsAndFreesWhatItReplaces)
{
    TRecordingObjectList list;
    // Putting at 10 on an empty list grows the count to 11, with 0..9 left null. Get outside 0..10
    // returns null.
    list.Put(10, Make(1));
    EXPECT_EQ(list.GetCount(), 11);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(11), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);

    list.Put(10, Make(2));
    EXPECT_EQ(Destroyed, std::vector<int>{1});
    TTracked* same = list.Get(10);
    // Put recognises that the pointer is the item already stored and frees nothing.
    list.Put(10, std::unique_ptr<TTracked>(same));
    EXPECT_EQ(Destroyed, std::vector<int>{1}) << "storing the item already there frees nothing";
    EXPECT_EQ(list.Get(10)->Id, 2);

    // Replace hands the old item back to the caller instead of freeing it.
    std::unique_ptr<TTracked> replaced = list.Replace(10, nullptr);
    EXPECT_EQ(replaced->Id, 2);
    EXPECT_EQ(list.Replace(50, nullptr), nullptr);
    EXPECT_EQ(list.GetCount(), 11) << "replacing past the end with nil pads nothing";
}

TEST_F(ObjectList, DeleteRangeFreesOnlyWhatExists)
{
    TRecordingObjectList list;
    for (int i = 0; i < 5; ++i) list.Put(i, Make(i));
    // A count reaching past the end frees only indices 2..4, the items that exist.
    list.DeleteRange(2, 100);
    EXPECT_EQ(Destroyed, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Changes.back(), std::make_pair(2, 1));
}

TEST_F(ObjectList, InsertMoveAndSwapReportTheirRanges)
{
    TRecordingObjectList list;
    for (int i = 0; i < 4; ++i) list.Put(i, Make(i));
    // Two nulls at 1 shift items 1..3 to 3..5, reported as the range 1..5.
    list.InsertNils(1, 2);
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.Get(3)->Id, 1);
    EXPECT_EQ(list.Changes.back(), std::make_pair(1, 5));

    // Moving index 0 to 4 shifts 1..4 down by one, so Id 1 goes from 3 to 2.
    list.Move(0, 4);
    EXPECT_EQ(list.Get(4)->Id, 0);
    EXPECT_EQ(list.Get(2)->Id, 1);
    EXPECT_EQ(list.Changes.back(), std::make_pair(0, 4));

    // Swapping with an index past the end grows the list and leaves null at 2.
    list.Swap(2, 9);
    EXPECT_EQ(list.Get(9)->Id, 1);
    EXPECT_EQ(list.Get(2), nullptr);

    list.InsertItem(20, Make(7));
    EXPECT_EQ(list.Get(20)->Id, 7);
    // A negative count removes three slots from index 0. They are all null, so nothing is freed,
    // and index 20 moves to 17.
    list.InsertDelete(0, -3);
    EXPECT_EQ(list.Get(17)->Id, 7);

    std::vector<int> visited;
    // ForAll visits only non-null slots, in index order, and a return of 0 lets it continue.
    list.ForAll([&visited](int index, TTracked*) {
        visited.push_back(index);
        return 0;
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 6, 17}));
    EXPECT_TRUE(Destroyed.empty());
}

class TRecordingListOfLists : public TGdListSList<TGdStringSList> {
public:
    std::vector<std::string> Events;

protected:
    void Changed(int FromIndex, int ToIndex) override
    {
        Events.push_back("Changed " + std::to_string(FromIndex) + "," + std::to_string(ToIndex));
    }
    void ListCreated(TGdStringSList*, int Index) override { Events.push_back("ListCreated " + std::to_string(Index)); }
};

TEST(ListSList, GetListCreatesOneSubListAndReportsItInOrder)
{
    TRecordingListOfLists lists;
    // Get never creates a sub-list. GetList creates one, reporting Changed before ListCreated, and
    // returns the same one on later calls.
    EXPECT_EQ(lists.Get(4), nullptr);
    TGdStringSList* row = lists.GetList(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(lists.GetList(4), row);
    EXPECT_EQ(lists.Events, (std::vector<std::string>{"Changed 4,4", "ListCreated 4"}));
    // The callback's non-zero return is passed back as ForAll's result.
    EXPECT_EQ(lists.ForAll([](int, TGdStringSList*) { return 1; }), 1);
    EXPECT_EQ(lists.GetCount(), 5);

    row->SetString(3, u"甲");
    row->SetString(3, u"乙");
    EXPECT_EQ(row->GetString(3), u"乙");
    // Unset and out-of-range strings read as empty.
    EXPECT_EQ(row->GetString(2), u"");
    EXPECT_EQ(row->GetString(99), u"");
}

} // namespace
