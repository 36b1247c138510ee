/*
 * Checks TGdRegion, a set of pixels built from rectangles, under intersection, union, difference
 * and symmetric difference. It also covers equality by covered pixels, emptiness, bounds and
 * offsetting. Rects() is expected as horizontal bands ordered top to bottom, then left to right.
 */
#include "platform/GdRegion.h"

#include <gtest/gtest.h>

namespace {

// A and B overlap in the 5 by 5 square from 5 to 10 on both axes.
const TGdRegion A(TRect{0, 0, 10, 10});
const TGdRegion B(TRect{5, 5, 15, 15});

TEST(Region, CombinesByPixels)
{
    EXPECT_EQ((A & B).Rects(), (std::vector<TRect>{{5, 5, 10, 10}}));
    EXPECT_EQ((A | B).Rects(), (std::vector<TRect>{{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}));
    EXPECT_EQ((A - B).Rects(), (std::vector<TRect>{{0, 0, 10, 5}, {0, 5, 5, 10}}));
    EXPECT_EQ((A ^ B).Rects(),
              (std::vector<TRect>{{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}));
    // (2, 7) lies only in A, while (7, 7) lies in both and so drops out of the symmetric
    // difference.
    EXPECT_TRUE((A ^ B).Contains({2, 7}));
    EXPECT_FALSE((A ^ B).Contains({7, 7}));
    EXPECT_EQ((A | B).Bounds(), (TRect{0, 0, 15, 15}));
}

TEST(Region, EqualPixelsCompareEqualWhateverTheirHistory)
{
    const TGdRegion halves = TGdRegion(TRect{0, 0, 5, 10}) | TGdRegion(TRect{5, 0, 10, 10});
    EXPECT_EQ(halves, A);
    EXPECT_EQ((A ^ B) ^ B, A);
    EXPECT_EQ(TGdRegion::FromRects({{0, 0, 10, 4}, {0, 4, 10, 10}}), A);
    EXPECT_TRUE((A - A).IsEmpty());
    // A zero-width rectangle covers no pixel, and an empty region's bounds equal a default TRect.
    EXPECT_TRUE(TGdRegion(TRect{3, 3, 3, 9}).IsEmpty());
    EXPECT_EQ((A - A).Bounds(), TRect{});
}

TEST(Region, FrameBandWithAHoleAndOffset)
{
    // The shape of a selection frame: a 3-pixel band inside a rectangle.
    const TGdRegion outer(TRect{10, 10, 40, 30});
    // A 3-pixel band: the outer rectangle spans 10..40 by 10..30 and the hole 13..37 by 13..27, so
    // (39, 29) is the last pixel inside and column 40 is outside.
    const TGdRegion frame = outer - TGdRegion(TRect{13, 13, 37, 27});
    EXPECT_TRUE(frame.Contains({10, 10}));
    EXPECT_TRUE(frame.Contains({39, 29}));
    EXPECT_FALSE(frame.Contains({40, 29}));
    EXPECT_FALSE(frame.Contains({20, 20}));
    const TGdRegion moved = frame.Offset(-10, 5);
    EXPECT_TRUE(moved.Contains({0, 15}));
    EXPECT_EQ(moved.Bounds(), (TRect{0, 15, 30, 35}));
}

} // namespace
