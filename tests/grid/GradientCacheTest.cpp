/*
 * Checks that TGdGradientCache draws a vertical gradient from the top colour to the bottom colour
 * into a bitmap of the requested size. A repeated size and colour pair must return the same
 * bitmap. At height 19 the rows run from 0 to 18, so row 9 lies halfway: 180 × 9 / 18 = 90 blue.
 */
#include "grid/view/GdGradientCache.h"
#include "platform/headless/RecordingCanvas.h"

#include <gtest/gtest.h>

TEST(GradientCache, DrawsEachSizeAndColourPairOnceFromTopToBottom)
{
    TGdRecordingCanvas canvas;
    TGdGradientCache cache;
    const TGdBitmap& first = cache.Vertical(canvas, RGB(0, 0, 0), RGB(0, 0, 180), {72, 19});
    EXPECT_EQ(first.Width(), 72);
    EXPECT_EQ(first.Pixel(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(first.Pixel(10, 18), RGB(0, 0, 180));
    EXPECT_EQ(first.Pixel(71, 9), RGB(0, 0, 90));
    EXPECT_EQ(&cache.Vertical(canvas, RGB(0, 0, 0), RGB(0, 0, 180), {72, 19}), &first); // drawn once
    // A different height makes a new bitmap of that height.
    EXPECT_EQ(cache.Vertical(canvas, RGB(0, 0, 0), RGB(0, 0, 180), {72, 20}).Height(), 20);
    EXPECT_EQ(cache.Vertical(canvas, RGB(0, 0, 0), RGB(180, 0, 0), {72, 19}).Pixel(0, 18), RGB(180, 0, 0));
    EXPECT_TRUE(canvas.Calls().empty()); // the bitmaps have canvases of their own
}
