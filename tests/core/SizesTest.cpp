/*
 * Tests the per-index size store: sizes kept as differences from a default, zoom applied to each
 * index with rounding, range sums, and position-to-index lookup. The randomised test compares
 * SumSizes and FindIndexAt with explicit walks over every index at several zooms, including zero.
 * The last tests check the bounds of lookups and that stored extremes cannot overflow.
 */
#include "core/GdSizes.h"

#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

TEST(Sizes, StoresDifferencesFromTheDefault)
{
    TSizes sizes;
    sizes.SetDefaultSize(73);
    // A size equal to the default stores nothing, so the highest stored index stays -1. A zero
    // size is stored as -73, its difference from the default.
    sizes.SetSize(2, 73);
    EXPECT_EQ(sizes.HighIndex(), -1);
    sizes.SetSize(2, 0);
    EXPECT_EQ(sizes.Get(2), -73);
    sizes.SetSize(5, 100);
    // Changing the default drops custom sizes but keeps zero sizes. A default of 0 is ignored.
    sizes.SetDefaultSize(80);
    EXPECT_EQ(sizes.GetSize(2), 0) << "a zero size stays zero";
    EXPECT_EQ(sizes.GetSize(5), 80) << "custom sizes are discarded";
    EXPECT_EQ(sizes.GetSize(1000), 80);
    sizes.SetDefaultSize(0);
    EXPECT_EQ(sizes.GetDefaultSize(), 80);
}

TEST(Sizes, ZoomRoundsEachSize)
{
    TSizes sizes;
    sizes.SetDefaultSize(20);
    sizes.SetSize(0, 73);
    // Each size is zoomed on its own: 73 at 150% is 109.5, rounded to 110, and 20 becomes 30.
    // Reversed bounds give the negated sum.
    sizes.SetZoom(150);
    EXPECT_EQ(sizes.GetZoomedSize(0), 110);
    EXPECT_EQ(sizes.SumSizes(0, 3), 110 + 30 + 30);
    EXPECT_EQ(sizes.SumSizes(3, 0), -(110 + 30 + 30));
    // A zoomed size is stored unzoomed: 45 at 150% is 30.
    sizes.SetZoomedSize(1, 45);
    EXPECT_EQ(sizes.GetSize(1), 30);
    sizes.SetSize(4, -10);
    EXPECT_EQ(sizes.GetSize(4), 0) << "a negative size is stored as 0";
}

// The walks that SumSizes and FindIndexAt answer without walking, bounded by Limit.
int WalkForward(const TSizes& sizes, int index, int& pos, int startPos, int limit)
{
    while (index < limit && startPos + sizes.GetZoomedSize(index) <= pos) startPos += sizes.GetZoomedSize(index++);
    // pos ends as the start of the index found, which is what FindIndexAt writes back.
    pos = startPos;
    return index;
}

int WalkBackward(const TSizes& sizes, int index, int& pos, int startPos)
{
    while (index > 0 && startPos - sizes.GetZoomedSize(index - 1) >= pos) startPos -= sizes.GetZoomedSize(--index);
    // The backward walk stops at 0 or at the first index that starts below pos.
    pos = startPos;
    return index;
}

TEST(Sizes, SumsAndLookUpsMatchAWalkOverEveryIndex)
{
    std::mt19937 random(5);
    for (const int zoom : {100, 150, 37, 0}) {
        TSizes sizes;
        sizes.SetDefaultSize(7);
        sizes.SetCount(3000);
        // 400 random indices get sizes of 0, 9, 18 or 27. The insert and delete then shift them,
        // so lookups cross both stored and default sizes.
        for (int i = 0; i < 400; ++i) sizes.SetSize(static_cast<int>(random() % 2800), static_cast<int>(random() % 4) * 9);
        sizes.Insert(10, 50);
        sizes.Delete(700);
        sizes.SetZoom(zoom);
        for (int trial = 0; trial < 300; ++trial) {
            const int a = static_cast<int>(random() % 3000);
            const int b = static_cast<int>(random() % 3000);
            int expected = 0;
            for (int i = std::min(a, b); i < std::max(a, b); ++i) expected += sizes.GetZoomedSize(i);
            ASSERT_EQ(sizes.SumSizes(a, b), b < a ? -expected : expected) << a << " " << b << " zoom " << zoom;

            const int startPos = static_cast<int>(random() % 1000);
            // Targets run from -1000 to 28999, so lookups go both forward and backward from
            // startPos, and some pass either end.
            const int target = static_cast<int>(random() % 30000) - 1000;
            int pos = target;
            int expectedPos = target;
            const int found = sizes.FindIndexAt(a, pos, startPos);
            const int expectedIndex = startPos <= target ? WalkForward(sizes, a, expectedPos, startPos, 3000)
                                                         : WalkBackward(sizes, a, expectedPos, startPos);
            ASSERT_EQ(found, expectedIndex) << "from " << a << " at " << startPos << " to " << target << " zoom " << zoom;
            ASSERT_EQ(pos, expectedPos);
        }
    }
}

TEST(Sizes, FindIndexAtStaysWithinTheCount)
{
    TSizes sizes;
    sizes.SetDefaultSize(10);
    sizes.SetCount(50);
    int pos = 100000;
    // With a count of 50 and size 10, the search stops at index 50 with pos at 500.
    EXPECT_EQ(sizes.FindIndexAt(0, pos, 0), 50) << "past the last index";
    EXPECT_EQ(pos, 500);

    sizes.SetZoom(0);
    pos = 5;
    // At zoom 0 every size is 0, so a forward search runs to the count.
    EXPECT_EQ(sizes.FindIndexAt(3, pos, 0), 50) << "zero sizes end at the count";
    pos = -40;
    EXPECT_EQ(sizes.FindIndexAt(3, pos, 0), 0) << "never a negative index";

    sizes.SetZoom(100);
    pos = -40;
    // Going back from index 3 at 0, the starts are -10, -20 and -30, so index 0 is found starting
    // at -30.
    EXPECT_EQ(sizes.FindIndexAt(3, pos, 0), 0);
    EXPECT_EQ(pos, -30);

    TSizes uncounted(gqLarge);
    uncounted.SetDefaultSize(1);
    uncounted.SetZoom(0);
    pos = 1;
    // Without a count, the search is bounded by Capacity().
    EXPECT_EQ(uncounted.FindIndexAt(0, pos, 0), uncounted.Capacity()) << "no count: bounded by the capacity";
}

TEST(Sizes, ValuesFromAStreamCannotOverflow)
{
    TSizes sizes;
    sizes.SetDefaultSize(100);
    // Put stores raw values as a stream would, without SetSize's clamping, so sums and zooming
    // must cope with int extremes.
    sizes.Put(1, 2147483647);
    sizes.Put(2, -2147483647 - 1);
    EXPECT_EQ(sizes.GetSize(1), 2147483647);
    EXPECT_EQ(sizes.GetZoomedSize(2), 0);
    // The sum saturates at 2147483647. 100 + 2147483647 + 0 + 100 would otherwise overflow.
    EXPECT_EQ(sizes.SumSizes(0, 4), 2147483647);
}

} // namespace
