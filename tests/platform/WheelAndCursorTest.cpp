/*
 * Tests the wheel accumulator, which turns raw wheel deltas into whole steps of 120. Also tests
 * the nine built-in grid cursor images and their names.
 */
#include "platform/GdCursors.h"
#include "platform/GdWheelAccumulator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(WheelAccumulator, DeliversWholeStepsOnly)
{
    struct TStep {
        int Delta;
        int Delivered;
    };
    // Forward 40 + 40 + 40 delivers 120 on the third; after 100 forward, -30 drops the forward
    // remainder and keeps -30, so -90 brings it to -120; 50 + 50 then -20 keeps only -20, and -100
    // completes -120.
    const TStep steps[] = {
        {120, 120}, {240, 240},               // notched wheels pass through
        {40, 0},    {40, 0},    {40, 120},    // a touchpad gathers a step
        {100, 0},   {-30, 0},   {-90, -120},  // turning back drops the forward remainder
        {-119, 0},  {-1, -120}, {-600, -600}, // several steps at once
        {50, 0},    {50, 0},    {-20, 0},     // a reversal
        {-100, -120},
    };
    TGdWheelAccumulator wheel;
    int index = 0;
    for (const TStep& step : steps) EXPECT_EQ(wheel.Add(step.Delta), step.Delivered) << "step " << index++;
}

TEST(GridCursors, NineNamedImagesWithHotSpotsOnThem)
{
    std::set<std::string> names;
    // The loop relies on the nine grid cursors being consecutive values from crGridWhiteCross to
    // crGridRowSelect.
    for (TGdCursor cursor = crGridWhiteCross; cursor <= crGridRowSelect; ++cursor) {
        const TGdCursorImage image = GridCursorImage(cursor);
        names.insert(std::string(GridCursorName(cursor)));
        ASSERT_EQ(image.Pixels.Width(), TGdCursorImage::Size);
        // Each hot spot must land on a black mask pixel.
        EXPECT_EQ(image.Mask.Pixel(image.HotSpot.X, image.HotSpot.Y), clBlack) << GridCursorName(cursor);
    }
    EXPECT_EQ(names, (std::set<std::string>{"CUR_WHITECROSS", "CUR_BLACKCROSS", "CUR_HANDRELEASE", "CUR_HANDHOLD",
                                            "CUR_HANDPOINT", "CUR_HSPLIT", "CUR_VSPLIT", "CUR_COLSEL", "CUR_ROWSEL"}));
    // A cursor outside the grid set has no name and an empty image.
    EXPECT_EQ(GridCursorName(crArrow), "");
    EXPECT_TRUE(GridCursorImage(crArrow).Pixels.IsEmpty());
    // The row and column variants are the same pictures turned.
    EXPECT_EQ(GridCursorImage(crGridHSplit).Mask.Pixel(11, 0), GridCursorImage(crGridVSplit).Mask.Pixel(0, 11));
}

} // namespace
