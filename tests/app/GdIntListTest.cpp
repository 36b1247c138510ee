/*
 * Exercises TGdIntList, a list of 64-bit values each paired with a 32-bit object word. It covers
 * sorted insertion under the three duplicates policies, Find and IndexOf, signed sorting, custom
 * sorting, index checks, and the stream and file form: a 32-bit little-endian count, then one
 * 64-bit little-endian value per item. Each refused operation is checked to leave the list's
 * values as they were.
 */
#include "app/GdIntList.h"

#include "platform/GdError.h"
#include "platform/GdStream.h"
#include "platform/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

std::vector<std::int64_t> Values(const TGdIntList& list)
{
    std::vector<std::int64_t> values;
    for (int i = 0; i < list.Count(); ++i) values.push_back(list.Get(i));
    return values;
}

// Sorting and the policy are set before the values go in, so each Add takes the sorted path: {5,
// 1, 3} ends as 1, 3, 5.
TGdIntList SortedList(TGdDuplicates duplicates, std::initializer_list<std::int64_t> values)
{
    TGdIntList list;
    list.SetSorted(true);
    list.SetDuplicates(duplicates);
    for (const std::int64_t value : values) list.Add(value);
    return list;
}

// The count is written apart from the values, so damaged streams can claim more items than they
// carry: (3, {1, 2}) gives 20 bytes announcing 3 values.
std::vector<std::uint8_t> StreamBytes(std::int32_t count, std::initializer_list<std::int64_t> values)
{
    std::vector<std::uint8_t> bytes(4 + values.size() * 8);
    PutU32LE(bytes.data(), static_cast<std::uint32_t>(count));
    std::size_t at = 4;
    for (const std::int64_t value : values) {
        PutU64LE(bytes.data() + at, static_cast<std::uint64_t>(value));
        at += 8;
    }
    return bytes;
}

TEST(GdIntList, AddingAHeldValueToASortedListFollowsTheDuplicatesPolicy)
{
    struct Case {
        TGdDuplicates Duplicates;
        bool Throws;
        int Index;
        std::vector<std::int64_t> After;
    };
    // Adding 3 to 1, 3, 5: dupIgnore answers the held item's index 1 and keeps three items,
    // dupAccept inserts a second 3 at index 1, and dupError throws and adds nothing.
    const Case cases[] = {
        {dupIgnore, false, 1, {1, 3, 5}},
        {dupAccept, false, 1, {1, 3, 3, 5}},
        {dupError, true, -1, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        TGdIntList list = SortedList(c.Duplicates, {5, 1, 3});
        if (c.Throws) {
            try {
                list.Add(3);
                ADD_FAILURE() << "no error";
            } catch (const EGdError& error) {
                EXPECT_EQ(error.Message(), u"Cannot add integer because if already exists");
            }
        } else {
            EXPECT_EQ(list.Add(3), c.Index) << int(c.Duplicates);
        }
        EXPECT_EQ(Values(list), c.After) << int(c.Duplicates);
    }
}

TEST(GdIntList, FindGivesTheInsertionPlaceOrTheFirstEqualItem)
{
    const TGdIntList list = SortedList(dupAccept, {1, 3, 3, 3, 5});
    TGdIntList ignoring = SortedList(dupIgnore, {1, 3, 5});
    ignoring.SetDuplicates(dupIgnore);
    struct Case {
        std::int64_t Value;
        bool Found;
        int Index;
    };
    // In 1, 3, 3, 3, 5 a missing value gives its insertion place, so 4 lands at 4 after the three
    // 3s and 6 at the end, 5; a found value gives its first index.
    const Case cases[] = {{0, false, 0}, {1, true, 0}, {4, false, 4}, {5, true, 4}, {6, false, 5}};
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(list.Find(c.Value, index), c.Found) << c.Value;
        EXPECT_EQ(index, c.Index) << c.Value;
    }
    int index = -1;
    EXPECT_TRUE(ignoring.Find(3, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(ignoring.IndexOf(5), 2);
    EXPECT_EQ(ignoring.IndexOf(4), -1);
}

TEST(GdIntList, SortsBySignedSixtyFourBitOrder)
{
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    TGdIntList list;
    for (const std::int64_t value : {std::int64_t{1} << 32, highest, std::int64_t{-1}, lowest, std::int64_t{0}, std::int64_t{0xFFFFFFFF}})
        list.Add(value);
    list.Sort();
    // Signed order puts the minimum and -1 first, where an unsigned comparison would place both
    // after the maximum.
    EXPECT_EQ(Values(list), (std::vector<std::int64_t>{lowest, -1, 0, 0xFFFFFFFF, std::int64_t{1} << 32, highest}));
}

TEST(GdIntList, CustomSortLeavesASortedListAlone)
{
    TGdIntList list = SortedList(dupIgnore, {2, 1, 3});
    int changes = 0;
    list.OnChange = [&changes](TGdIntList&) { ++changes; };
    // The comparator answers 1 when item i is smaller, giving descending order; a sorted list
    // ignores it and fires no OnChange.
    list.CustomSort([](const TGdIntList& l, int i, int j) { return l.Get(i) < l.Get(j) ? 1 : l.Get(i) > l.Get(j) ? -1 : 0; });
    EXPECT_EQ(Values(list), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(changes, 0);

    TGdIntList unsorted;
    for (const std::int64_t value : {2, 1, 3, 2}) unsorted.AddObject(value, static_cast<std::int32_t>(value * 10));
    unsorted.CustomSort([](const TGdIntList& l, int i, int j) { return l.Get(i) < l.Get(j) ? 1 : l.Get(i) > l.Get(j) ? -1 : 0; });
    EXPECT_EQ(Values(unsorted), (std::vector<std::int64_t>{3, 2, 2, 1}));
    EXPECT_EQ(unsorted.GetObject(0), 30) << "object words move with their values";
}

TEST(GdIntList, IndexesOutsideTheListRaiseListIndexError)
{
    TGdIntList list;
    list.Add(7);
    // Each call reaches past the one-item list: index 1 or -1 for reads, writes and the exchange,
    // and index 2 for Insert.
    const std::function<void()> calls[] = {
        [&] { list.Get(1); },           [&] { list.Get(-1); },        [&] { list.PutObject(1, 2); },
        [&] { list.Exchange(0, 1); },   [&] { list.Insert(2, 1); },   [&] { list.GetObject(-1); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EGdRangeError& error) {
            EXPECT_EQ(error.Message(), u"List index Error");
        }
    }
    EXPECT_EQ(Values(list), std::vector<std::int64_t>{7});
}

TEST(GdIntList, TheStreamFormRoundTripsValuesButNotObjectWords)
{
    TGdIntList list;
    list.AddObject(-5, 9);
    list.AddObject(std::int64_t{1} << 40, 8);
    list.AddObject(3, 7);
    TGdMemoryStream stream;
    list.SaveToStream(stream);
    // Three values give 4 + 3 × 8 = 28 bytes; the object words 9, 8 and 7 are not written, so a
    // load sets each to 0.
    EXPECT_EQ(stream.Bytes(), StreamBytes(3, {-5, std::int64_t{1} << 40, 3}));

    TGdIntList loaded;
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    EXPECT_EQ(Values(loaded), Values(list));
    for (int i = 0; i < loaded.Count(); ++i) EXPECT_EQ(loaded.GetObject(i), 0);

    TGdIntList sorted = SortedList(dupIgnore, {});
    stream.SetPosition(0);
    // Loading into a sorted list inserts each value in order, so -5, 2^40, 3 becomes -5, 3, 2^40.
    sorted.LoadFromStream(stream);
    EXPECT_EQ(Values(sorted), (std::vector<std::int64_t>{-5, 3, std::int64_t{1} << 40}));
}

TEST(GdIntList, ADamagedStreamIsRefusedAndTheListStays)
{
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<std::uint8_t> cutShort = StreamBytes(2, {1, 2});
    cutShort.pop_back();
    // Each stream fails differently: two values for a count of 3, the last value's final byte
    // gone, a count below zero, a count far beyond the one value present, and two bytes where the
    // count needs four.
    const Case cases[] = {
        {"count beyond the bytes", StreamBytes(3, {1, 2})},
        {"last value cut short", cutShort},
        {"negative count", StreamBytes(-1, {})},
        {"huge count", StreamBytes(0x7FFFFFFF, {1})},
        {"count cut short", {2, 0}},
    };
    for (const Case& c : cases) {
        TGdIntList list;
        list.Add(42);
        TGdMemoryStream stream(c.Bytes);
        EXPECT_THROW(list.LoadFromStream(stream), EGdStreamError) << c.Name;
        // The old 42 survives, so a failed load neither clears the list first nor keeps what it
        // read.
        EXPECT_EQ(Values(list), std::vector<std::int64_t>{42}) << c.Name;
    }
}

TEST(GdIntList, ALoadRefusedByTheDuplicatesPolicyLeavesTheList)
{
    TGdIntList list = SortedList(dupError, {42});
    TGdMemoryStream stream(StreamBytes(2, {1, 1}));
    // The second 1 breaks dupError, and the list still holds only 42, so the value read before the
    // refusal is not kept.
    EXPECT_THROW(list.LoadFromStream(stream), EGdError);
    EXPECT_EQ(Values(list), std::vector<std::int64_t>{42});
}

TEST(GdIntList, AFileKeepsTheValues)
{
    const std::string path = ::testing::TempDir() + "intlist.bin";
    TGdIntList list;
    for (const std::int64_t value : {9, -9, 0}) list.Add(value);
    list.SaveToFile(path);
    TGdIntList loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(Values(loaded), Values(list));
    // A missing file throws EGdError and the list keeps its earlier values.
    EXPECT_THROW(loaded.LoadFromFile(path + ".missing"), EGdError);
    EXPECT_EQ(Values(loaded), Values(list));
}

} // namespace
