#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/RasterCanvas.h"
#include "platform/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr TRect View{0, 0, 400, 300};

// A grid with a coloured cell, borders, a blended multi-area selection with its frame and a
// copy outline: everything but text.
void PrepareGrid(TGdCustomGrid& Grid)
{
    Grid.SetColCount(20);
    Grid.SetRowCount(50);
    Grid.Cells(4, 3).ChangeStyle([](TGdGridStyle& s) {
        s.SetBgColor(0x0000CCFF);
        s.SetBorder(3, 1, clBlue);
    });
    TGdGridSelection& selection = Grid.GetSelection();
    selection.SetAlphaBlend(true);
    selection.SelectRange(2, 2, 4, 4, false);
    selection.AddRange({2, 8, 3, 9});
    Grid.ShowCopyOutline({1, 6, 2, 6});
}

bool Close(TColor A, TColor B)
{
    return std::abs(GetRValue(A) - GetRValue(B)) <= 1 && std::abs(GetGValue(A) - GetGValue(B)) <= 1 &&
           std::abs(GetBValue(A) - GetBValue(B)) <= 1;
}

} // namespace

// The Qt canvas paints the grid's cells, lines, blend, frame and outlines with the same pixels
// as the headless raster (the headers are left out: they hold text).
TEST(QtGridPaint, MatchesTheHeadlessRasterOutsideText)
{
    TTestGrid grid;
    PrepareGrid(grid);
    TGdBitmap expected(View.Width(), View.Height());
    TGdBitmap actual(View.Width(), View.Height());
    {
        TGdFixedTextMetrics metrics;
        TGdRasterCanvas raster(expected, metrics);
        grid.Paint(raster, View);
        TGdQtCanvas qt(actual, ClassicPalette());
        grid.Paint(qt, View);
    }
    int compared = 0;
    int differing = 0;
    for (int y = 20; y < View.Bottom; ++y)
        for (int x = 41; x < View.Right; ++x) {
            ++compared;
            if (!Close(expected.Pixel(x, y), actual.Pixel(x, y))) {
                if (++differing <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    EXPECT_EQ(differing, 0) << "of " << compared;
    // The blend really happened: C3 is neither white nor the selection colour.
    const TColor blended = actual.Pixel(220, 66);
    EXPECT_NE(blended, clWhite);
    EXPECT_NE(blended, ColorToRGB(grid.GetSelectColor(), ClassicPalette()));
    EXPECT_EQ(actual.Pixel(150, 45), clWhite); // B2, the current cell
}
