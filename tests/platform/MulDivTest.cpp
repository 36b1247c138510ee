/*
 * Pins the rounding and failure results of MulDiv and the half-open edge rules of TRect.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <climits>

struct TMulDivCase {
    int Number, Numerator, Denominator, Expected;
};

// The result is Number * Numerator / Denominator rounded to nearest, with halves away from zero
// and the sign taken from all three operands; -1 stands for both overflow and a zero divisor. For
// example 9 * 96 / 72 = 864 / 72 = 12.
TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsOverflow)
{
    const TMulDivCase cases[] = {
        {10, 3, 2, 15},
        {5, 1, 2, 3},      // 2.5 -> 3
        {-5, 1, 2, -3},    // -2.5 -> -3
        {5, -1, 2, -3},
        {-5, -1, 2, 3},
        {5, 1, -2, -3},
        {7, 1, 3, 2},      // 2.33 -> 2
        {8, 1, 3, 3},      // 2.67 -> 3
        {-8, 1, 3, -3},
        {-12, 72, 96, -9}, // font height to points
        {9, 96, 72, 12},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // needs the 64-bit intermediate
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MAX, 2, 1, -1}, // overflow
        {INT_MIN, -1, 1, -1},
        {1, 1, 0, -1},       // zero divisor
        {0, 5, 7, 0},
    };
    // Streaming the operands makes a failing row identify itself.
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.Number, c.Numerator, c.Denominator), c.Expected)
            << c.Number << " * " << c.Numerator << " / " << c.Denominator;
}

// TRect is left, top, right, bottom with right and bottom exclusive; a union with an empty
// rectangle returns the other one unchanged instead of stretching to the origin.
TEST(Rect, EdgesAndSetOperations)
{
    const TRect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({30, 25})); // right edge exclusive
    EXPECT_FALSE(r.Contains({15, 40})); // bottom edge exclusive
    EXPECT_EQ(IntersectRect(r, {25, 35, 50, 50}), (TRect{25, 35, 30, 40}));
    EXPECT_TRUE(IntersectRect(r, {30, 20, 40, 40}).IsEmpty()); // touching rectangles share no pixel
    EXPECT_EQ(UnionRect(r, TRect{}), r);
    EXPECT_EQ(UnionRect(r, {0, 0, 5, 5}), (TRect{0, 0, 30, 40}));
}
