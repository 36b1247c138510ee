/*
 * Defines a parameterized gtest suite that each canvas back end runs. The back end supplies a
 * TCanvasFactory; SetUp asks it for a 40 by 30 white surface and sets a black one-pixel solid pen.
 * Each test then draws through TGdCanvas and reads pixels back with Pixel. The checks pin down
 * shared rules such as exclusive right and bottom edges, nested clipping, blending, line end
 * points and pattern tiling, so every back end that passes them draws the same pixels.
 */
#pragma once

// What every canvas must do, run against each back end: a test folder includes this header and
// instantiates CanvasContract with a factory of its surfaces. Text is kept out of the pixels.

#include "platform/GdCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

// A canvas with a white surface whose pixels the test can read back.
class TCanvasUnderTest {
public:
    virtual ~TCanvasUnderTest() = default;
    virtual TGdCanvas& Canvas() = 0;
    // The pixel as RGB, after everything drawn so far has reached the surface.
    virtual TColor Pixel(int x, int y) = 0;
};

using TCanvasFactory = std::function<std::unique_ptr<TCanvasUnderTest>(int width, int height)>;

// GetParam is the back end's factory; each test gets a fresh surface, so no drawing state carries
// over between tests.
class CanvasContract : public testing::TestWithParam<TCanvasFactory> {
protected:
    void SetUp() override
    {
        FSurface = GetParam()(40, 30);
        // Set before every test so that line and rectangle checks can expect black without
        // choosing a pen.
        Canvas().SetPen({clBlack, 1, TPenStyle::psSolid});
    }
    TGdCanvas& Canvas() { return FSurface->Canvas(); }
    TColor Pixel(int x, int y) { return FSurface->Pixel(x, y); }
    // Leaves the brush set to c, so later brush drawing in the same test uses that colour.
    void Fill(const TRect& r, TColor c)
    {
        Canvas().SetBrush(TGdBrush::Solid(c));
        Canvas().FillRect(r);
    }

private:
    std::unique_ptr<TCanvasUnderTest> FSurface;
};

// Rectangles are half-open: {2, 3, 6, 8} covers x 2 to 5 and y 3 to 7.
TEST_P(CanvasContract, FillsCoverLeftAndTopButNotRightAndBottomEdges)
{
    Fill({2, 3, 6, 8}, clRed);
    EXPECT_EQ(Pixel(2, 3), clRed);
    EXPECT_EQ(Pixel(5, 7), clRed);
    EXPECT_EQ(Pixel(6, 7), clWhite);
    EXPECT_EQ(Pixel(5, 8), clWhite);
    EXPECT_EQ(Pixel(1, 3), clWhite);
    Canvas().SetBrush(TGdBrush::Clear());
    Canvas().FillRect({0, 0, 40, 30});
    EXPECT_EQ(Pixel(0, 0), clWhite); // a clear brush draws nothing
}

TEST_P(CanvasContract, SystemColoursResolveThroughThePalette)
{
    Fill({0, 0, 4, 4}, clBtnFace);
    EXPECT_EQ(Pixel(1, 1), Canvas().ToRGB(clBtnFace));
}

// The red fill lands only in the intersection, 10 to 19 on both axes. After RestoreState the clip
// is 0 to 19 again, and ExcludeClipRect cuts the 5 by 5 corner out of it for the blue fill.
TEST_P(CanvasContract, ClippingNestsAndRestores)
{
    Canvas().IntersectClipRect({0, 0, 20, 20});
    Canvas().SaveState();
    Canvas().IntersectClipRect({10, 10, 30, 30});
    EXPECT_EQ(Canvas().ClipBox(), (TRect{10, 10, 20, 20}));
    Fill({0, 0, 40, 30}, clRed);
    Canvas().RestoreState();
    EXPECT_EQ(Canvas().ClipBox(), (TRect{0, 0, 20, 20}));
    Canvas().ExcludeClipRect({0, 0, 5, 5});
    Fill({0, 0, 40, 30}, clBlue);

    EXPECT_EQ(Pixel(2, 2), clWhite);   // excluded
    EXPECT_EQ(Pixel(7, 7), clBlue);    // only the outer clip
    EXPECT_EQ(Pixel(15, 15), clBlue);  // painted over by the second fill
    EXPECT_EQ(Pixel(25, 25), clWhite); // outside both
    Canvas().RemoveClip();
    Fill({30, 20, 40, 30}, clGreen);
    EXPECT_EQ(Pixel(35, 25), clGreen);
}

TEST_P(CanvasContract, ClipRegionAndOrigin)
{
    // Clip regions and ClipBox are in logical coordinates shifted by the origin. Logical (2, 2) is
    // pixel (12, 7), inside the cut-out corner, and logical (7, 2) is pixel (17, 7).
    Canvas().OffsetOrigin(10, 5);
    Canvas().SelectClipRegion(TGdRegion(TRect{0, 0, 10, 10}) - TGdRegion(TRect{0, 0, 5, 5}));
    Fill({0, 0, 10, 10}, clRed);
    EXPECT_EQ(Pixel(12, 7), clWhite); // in the hole of the region
    EXPECT_EQ(Pixel(17, 7), clRed);
    EXPECT_EQ(Pixel(12, 12), clRed);
    EXPECT_EQ(Pixel(20, 12), clWhite); // beyond the region
    EXPECT_EQ(Canvas().ClipBox(), (TRect{0, 0, 10, 10}));
}

TEST_P(CanvasContract, RegionsPaintAndInvertingTwiceRestores)
{
    const TGdRegion a(TRect{0, 0, 20, 20});
    const TGdRegion b(TRect{10, 10, 30, 30});
    Canvas().SetBrush(TGdBrush::Solid(clRed));
    // a ^ b keeps what lies in exactly one rectangle, so the overlap, 10 to 19 on both axes, stays
    // white.
    Canvas().PaintRegion(a ^ b);
    EXPECT_EQ(Pixel(5, 5), clRed);
    EXPECT_EQ(Pixel(15, 15), clWhite);
    EXPECT_EQ(Pixel(25, 25), clRed);

    // Inverting flips every channel: red (255, 0, 0) becomes (0, 255, 255) and white becomes
    // black. A second inversion restores both.
    Canvas().InvertRegion(a);
    EXPECT_EQ(Pixel(5, 5), RGB(0, 255, 255));
    EXPECT_EQ(Pixel(15, 15), clBlack);
    Canvas().InvertRegion(a);
    EXPECT_EQ(Pixel(5, 5), clRed);
    EXPECT_EQ(Pixel(15, 15), clWhite);

    Canvas().InvertRect({0, 0, 2, 2});
    Canvas().InvertRect({0, 0, 2, 2});
    EXPECT_EQ(Pixel(1, 1), clRed);
}

// Channels may differ by one where a back end blends with its own rounding.
inline bool CloseColours(TColor a, TColor b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}

TEST_P(CanvasContract, BlendingMixesTheColourByTheShareOfThePixelsKept)
{
    Fill({0, 0, 10, 10}, RGB(0, 0, 255));
    Canvas().SetBrush(TGdBrush::Clear());
    // Over blue, red gives 255 × 4/5 = 204 for red and 255 / 5 = 51 for blue. Over white, green
    // and blue each keep 51.
    Canvas().BlendRect({0, 0, 20, 10}, RGB(255, 0, 0), 51); // a fifth of the old pixel stays
    EXPECT_TRUE(CloseColours(Pixel(5, 5), RGB(204, 0, 51))) << std::hex << Pixel(5, 5);
    EXPECT_TRUE(CloseColours(Pixel(15, 5), RGB(255, 51, 51))) << std::hex << Pixel(15, 5);
    EXPECT_EQ(Pixel(25, 5), clWhite); // outside the rectangle
    // 255 keeps the whole old pixel and 0 replaces it entirely, so these extremes are compared
    // exactly.
    Canvas().BlendRect({0, 20, 10, 30}, clBlack, 255);
    EXPECT_EQ(Pixel(5, 25), clWhite); // all kept
    Canvas().BlendRect({0, 20, 10, 30}, clBlack, 0);
    EXPECT_EQ(Pixel(5, 25), clBlack); // all covered
}

TEST_P(CanvasContract, LinesLeaveOutTheirLastPoint)
{
    // A line from (2, 2) to (10, 2) paints x 2 to 9, and the pen position moves to the end point.
    Canvas().MoveTo(2, 2);
    Canvas().LineTo(10, 2);
    EXPECT_EQ(Pixel(2, 2), clBlack);
    EXPECT_EQ(Pixel(9, 2), clBlack);
    EXPECT_EQ(Pixel(10, 2), clWhite);
    EXPECT_EQ(Canvas().GetPenPos(), (TPoint{10, 2}));

    // Each polyline leaves out its own last point: (5, 20) and (30, 10).
    Canvas().PolyPolyline({{{5, 10}, {5, 20}}, {{20, 10}, {30, 10}}});
    EXPECT_EQ(Pixel(5, 19), clBlack);
    EXPECT_EQ(Pixel(5, 20), clWhite);
    EXPECT_EQ(Pixel(29, 10), clBlack);
    EXPECT_EQ(Pixel(30, 10), clWhite);
}

TEST_P(CanvasContract, WidePensHaveFlatCaps)
{
    // A 3-pixel pen on y 10 covers rows 9 to 11. Flat caps stop at the end points, leaving x 9 and
    // x 20 white.
    Canvas().SetPen({clBlue, 3, TPenStyle::psSolid});
    Canvas().PolyPolyline({{{10, 10}, {20, 10}}});
    for (int y = 9; y <= 11; ++y) {
        EXPECT_EQ(Pixel(10, y), clBlue) << y;
        EXPECT_EQ(Pixel(19, y), clBlue) << y;
    }
    EXPECT_EQ(Pixel(9, 10), clWhite);
    EXPECT_EQ(Pixel(20, 10), clWhite);
    EXPECT_EQ(Pixel(15, 8), clWhite);
    EXPECT_EQ(Pixel(15, 12), clWhite);
}

TEST_P(CanvasContract, DottedPenLeavesGaps)
{
    Canvas().SetPen({clBlack, 1, TPenStyle::psDot});
    Canvas().PolyPolyline({{{0, 5}, {40, 5}}});
    int drawn = 0;
    for (int x = 0; x < 40; ++x) drawn += Pixel(x, 5) == clBlack ? 1 : 0;
    // Only a range is fixed, so back ends may space their dots differently; a solid line would
    // paint all 40 pixels.
    EXPECT_GT(drawn, 10);
    EXPECT_LT(drawn, 30);
}

TEST_P(CanvasContract, RectangleFramesWithThePenAndFillsWithTheBrush)
{
    Canvas().SetBrush(TGdBrush::Solid(clYellow));
    // The pen outlines the edge pixels out to x 14 and y 11, and the brush fills the inside.
    Canvas().Rectangle({5, 5, 15, 12});
    EXPECT_EQ(Pixel(5, 5), clBlack);
    EXPECT_EQ(Pixel(14, 11), clBlack);
    EXPECT_EQ(Pixel(15, 11), clWhite);
    EXPECT_EQ(Pixel(10, 8), clYellow);

    Canvas().SetBrush(TGdBrush::Solid(clRed));
    // FrameRect outlines with the brush colour, not the pen's, and leaves the inside untouched.
    Canvas().FrameRect({20, 5, 30, 12});
    EXPECT_EQ(Pixel(20, 5), clRed);
    EXPECT_EQ(Pixel(29, 11), clRed);
    EXPECT_EQ(Pixel(25, 8), clWhite);
}

TEST_P(CanvasContract, VerticalGradientRunsFromFirstToLastRow)
{
    // The gradient reaches the last colour on the last row. With 11 rows, row 5 is halfway: (100,
    // 50, 25).
    Canvas().GradientFill({0, 0, 10, 11}, RGB(0, 0, 0), RGB(200, 100, 50), TGdGradientDirection::gdVertical);
    EXPECT_EQ(Pixel(3, 0), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(3, 5), RGB(100, 50, 25));
    EXPECT_EQ(Pixel(3, 10), RGB(200, 100, 50));
    Canvas().GradientFill({20, 0, 31, 5}, clWhite, clBlack, TGdGradientDirection::gdHorizontal);
    EXPECT_EQ(Pixel(20, 2), clWhite);
    EXPECT_EQ(Pixel(30, 2), clBlack);
}

TEST_P(CanvasContract, PatternBrushesTileFromTheSurfaceOrigin)
{
    const TBrushPattern checker = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    Canvas().SetBrush(TGdBrush::Patterned(checker, clBlack, clWhite));
    // The pattern is anchored at pixel (0, 0), so (0, 0) takes the foreground and the tile repeats
    // every 8 pixels along x.
    Canvas().FillRect({0, 0, 16, 16});
    EXPECT_EQ(Pixel(0, 0), clBlack);
    EXPECT_EQ(Pixel(1, 0), clWhite);
    EXPECT_EQ(Pixel(0, 1), clWhite);
    EXPECT_EQ(Pixel(9, 1), clBlack);
}

TEST_P(CanvasContract, BitmapsCopyAndStretch)
{
    TGdBitmap bitmap(2, 2);
    bitmap.SetPixel(0, 0, clRed);
    bitmap.SetPixel(1, 1, clBlue);
    Canvas().DrawBitmap({0, 0, 2, 2}, bitmap, bitmap.Bounds());
    // The 2 by 2 bitmap is stretched to 4 by 4, each source pixel becoming a 2 by 2 block. (11,
    // 11) takes source (0, 0), (12, 12) takes source (1, 1), and (12, 10) takes the unset source
    // (1, 0).
    Canvas().DrawBitmap({10, 10, 14, 14}, bitmap, bitmap.Bounds());
    EXPECT_EQ(Pixel(0, 0), clRed);
    EXPECT_EQ(Pixel(1, 1), clBlue);
    EXPECT_EQ(Pixel(11, 11), clRed);
    EXPECT_EQ(Pixel(12, 12), clBlue);
    EXPECT_EQ(Pixel(12, 10), clWhite);

    const TGdPicture picture = TGdPicture::FromBitmap(bitmap);
    Canvas().DrawPictureAt(20, 20, picture);
    EXPECT_EQ(Pixel(20, 20), clRed);
    EXPECT_EQ(Pixel(21, 21), clBlue);
}

TEST_P(CanvasContract, OffScreenCanvasPaintsIntoItsBitmap)
{
    TGdBitmap buffer(8, 8);
    {
        // The inner scope destroys the off-screen canvas before the bitmap is read, so its drawing
        // must be in buffer by then.
        const std::unique_ptr<TGdCanvas> offscreen = Canvas().CreateBitmapCanvas(buffer);
        offscreen->SetBrush(TGdBrush::Solid(clGreen));
        offscreen->FillRect({2, 2, 4, 4});
    }
    EXPECT_EQ(buffer.Pixel(2, 2), clGreen);
    EXPECT_EQ(buffer.Pixel(4, 4), clWhite);
}

TEST_P(CanvasContract, FontResolutionScalesTextSize)
{
    TGdFont font;
    font.SetSize(9);
    Canvas().SetFont(font);
    const int width = Canvas().TextWidth(u"0000");
    const int height = Canvas().GetFontMetrics().Height;
    // Doubling the resolution keeps the point size at 9 but roughly doubles the width and height
    // in pixels; the tolerances allow for rounding of the font at each size.
    Canvas().SetFontPixelsPerInch(2 * ScreenPixelsPerInch);
    EXPECT_EQ(Canvas().GetFont().GetSize(), 9);
    EXPECT_NEAR(Canvas().TextWidth(u"0000"), 2 * width, 4);
    EXPECT_NEAR(Canvas().GetFontMetrics().Height, 2 * height, 3);
    Canvas().SetFont(font); // an assigned font takes the canvas resolution
    EXPECT_EQ(Canvas().GetFont().GetPixelsPerInch(), 2 * ScreenPixelsPerInch);
}
