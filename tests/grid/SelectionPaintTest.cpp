#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

namespace {

// Columns are 73 pixels from x = 40, rows 19 from y = 19: B2:C3 has its grid lines at x = 113
// and 259, y = 38 and 76.
class SelectionPaintTest : public ::testing::Test {
protected:
    SelectionPaintTest()
    {
        Grid.SetColCount(30);
        Grid.SetRowCount(100);
        Host.Resize({400, 300});
    }

    const TGdRecordingCanvas& PaintAll()
    {
        Host.InvalidateAll();
        return Host.Paint();
    }
    void SelectB2C3() { Grid.GetSelection().SelectRange(2, 2, 3, 3); }
    TColor Pixel(int X, int Y) const { return Host.Screen().Pixel(X, Y); }
    // The colour a white pixel takes under the blended highlight.
    TColor BlendedWhite() const
    {
        const TColor c = ColorToRGB(Grid.GetSelectColor());
        const int keep = Grid.GetSelection().GetAlphaBlendValue();
        const auto mix = [keep](int colour) { return static_cast<std::uint8_t>(colour + (255 - colour) * keep / 255); };
        return RGB(mix(GetRValue(c)), mix(GetGValue(c)), mix(GetBValue(c)));
    }

    TTestGrid Grid;
    TGdFakeWindowHost Host{Grid, {400, 300}};
};

TEST_F(SelectionPaintTest, TheFrameIsABandAcrossTheGridLinesWithTheFillHandleAtItsCorner)
{
    SelectB2C3();
    EXPECT_EQ(Grid.CellRectToPixelsWithLines({2, 2, 3, 3}), (TRect{113, 38, 260, 77}));
    EXPECT_EQ(Grid.FillHandleRect(), (TRect{257, 74, 262, 79}));
    const TGdRecordingCanvas& screen = PaintAll();
    const auto inverts = screen.CallsOf(TGdCanvasOp::coInvertRegion);
    ASSERT_EQ(inverts.size(), 1u);
    EXPECT_EQ(inverts[0]->Region, Grid.SelectionFrameRegion());

    struct TCase {
        TPoint At;
        TColor Expected;
    };
    const TColor lineInverted = ColorToRGB(Grid.GetGridLineColor()) ^ clWhite;
    for (const TCase& c : {
             TCase{{112, 50}, clBlack},       // one pixel outside the left grid line
             TCase{{113, 50}, lineInverted},  // the grid line itself
             TCase{{114, 50}, clBlack},       // one inside
             TCase{{115, 50}, clWhite},       // the selection's inside stays as painted
             TCase{{200, 37}, clBlack},       // top band
             TCase{{200, 40}, clWhite},
             TCase{{256, 75}, clWhite},       // the gap around the handle
             TCase{{258, 76}, lineInverted},  // the handle over the grid corner
             TCase{{261, 78}, clBlack},       // the handle reaches past the band
             TCase{{262, 79}, clWhite},
         })
        EXPECT_EQ(Pixel(c.At.X, c.At.Y), c.Expected) << c.At.X << "," << c.At.Y;
}

TEST_F(SelectionPaintTest, TheFrameFollowsFocusAndTheDisplaySettings)
{
    SelectB2C3();
    Grid.SetOptions(Grid.GetOptions().Exclude(goAlwaysShowSelection));
    Grid.FocusOut();
    EXPECT_TRUE(PaintAll().CallsOf(TGdCanvasOp::coInvertRegion).empty());
    EXPECT_FALSE(Grid.IsSelectionFrameShown());

    Grid.SetOptions(Grid.GetOptions().Include(goAlwaysShowSelection));
    const TGdRecordingCanvas& grey = PaintAll();
    const auto regions = grey.CallsOf(TGdCanvasOp::coPaintRegion);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->Brush.Color, clMedGray);
    EXPECT_EQ(Pixel(114, 50), clMedGray);

    Grid.FocusIn();
    EXPECT_EQ(PaintAll().CallsOf(TGdCanvasOp::coInvertRegion).size(), 1u);
    Grid.GetSelection().SetHideBorder(true);
    EXPECT_TRUE(PaintAll().CallsOf(TGdCanvasOp::coInvertRegion).empty());
    Grid.GetSelection().SetHideBorder(false);
    Grid.SetOptions(Grid.GetOptions().Include(goRowSelect));
    EXPECT_TRUE(PaintAll().CallsOf(TGdCanvasOp::coInvertRegion).empty());
}

TEST_F(SelectionPaintTest, BlendingCoversEveryRangeButTheCurrentCell)
{
    SelectB2C3();
    Grid.GetSelection().AddRange({5, 5, 5, 6}); // E5:E6
    Grid.GetSelection().SetAlphaBlend(true);
    const TGdRecordingCanvas& screen = PaintAll();
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coBlendRect)) {
        EXPECT_EQ(call->From, Grid.GetSelectColor());
        EXPECT_EQ(call->Keep, 180);
    }
    EXPECT_EQ(Pixel(150, 50), clWhite);        // B2, the current cell
    EXPECT_EQ(Pixel(200, 50), BlendedWhite()); // C2
    EXPECT_EQ(Pixel(150, 70), BlendedWhite()); // B3
    EXPECT_EQ(Pixel(350, 100), BlendedWhite()); // E5, an extra range
    EXPECT_EQ(Pixel(350, 140), clWhite);       // E7, outside
    EXPECT_EQ(Pixel(80, 50), clWhite);         // A2
}

TEST_F(SelectionPaintTest, BlendingStaysOffHeadersAndFrozenPanesWhenScrolledAway)
{
    Grid.SetViewLockCol(2); // column A frozen
    Grid.GetSelection().SetAlphaBlend(true);
    Grid.GetSelection().SelectRange(3, 2, 4, 2, false); // C2:D2
    Grid.SetLeftCol(4);                                  // C scrolled out behind A
    PaintAll();
    EXPECT_EQ(Pixel(80, 50), clWhite);  // A2, frozen
    EXPECT_EQ(Pixel(150, 50), BlendedWhite()); // D2 shows right of the freeze line
}

TEST_F(SelectionPaintTest, ASelectionScrolledOutOfViewStaysOffTheRowHeaders)
{
    Grid.GetSelection().SetAlphaBlend(true);
    SelectB2C3();
    Grid.SetLeftCol(5); // B and C lie left of the view, behind the row headers
    const TGdRecordingCanvas& screen = PaintAll();
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coInvertRegion)) EXPECT_GE(call->Region.Bounds().Left, 40);
    EXPECT_TRUE(screen.CallsOf(TGdCanvasOp::coBlendRect).empty());
    EXPECT_NE(screen.FindText(u"2"), nullptr); // the row header is painted, not covered
}

TEST_F(SelectionPaintTest, HeadersOfTheSelectionAreHighlightedAndTheHeaderUnderTheMouseIsHot)
{
    SelectB2C3();
    const TGdFixedCellStyle& style = Grid.GetFixedCellStyle();
    // The first colour of a header cell's gradient: its top row.
    const auto gradientOf = [&](const TRect& Rect) { return Pixel(Rect.Left + 3, Rect.Top); };
    const auto startColour = [&](TGdFixedCellState State) {
        TColor from = clNone;
        TColor to = clNone;
        style.GradientColors(State, from, to);
        return Host.Screen().NearestColor(from);
    };
    const TRect headerB{114, 0, 186, 19};
    const TRect headerD{260, 0, 332, 19};
    const TRect headerRow3{0, 58, 40, 76};
    Grid.MouseMove({}, 300, 10); // over D's header
    const TGdRecordingCanvas& screen = PaintAll();
    EXPECT_EQ(gradientOf(headerB), startColour(fcsHighlight));
    EXPECT_EQ(gradientOf(headerRow3), startColour(fcsHighlight));
    EXPECT_EQ(gradientOf(headerD), startColour(fcsHot));
    EXPECT_EQ(gradientOf({0, 77, 40, 95}), startColour(fcsNormal)); // row 4
    // The header edge along the selection in the highlight colour.
    bool edge = false;
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolyline))
        if (call->Pen.Color == style.GetGridLineHightlightColor() && call->Points[0] == std::vector<TPoint>{{113, 19}, {260, 19}})
            edge = true;
    EXPECT_TRUE(edge);

    Grid.MouseMove({}, 150, 10); // over B's header: highlighted and hot
    Host.Paint();
    Grid.MouseLeave();
    EXPECT_EQ(Grid.GetHotFixedCell(), (TPoint{-1, -1}));
    Grid.MouseMove({}, 150, 10);
    Host.Paint();
    EXPECT_EQ(gradientOf(headerB), startColour(fcsHighlightHot));
}

TEST_F(SelectionPaintTest, WholeColumnsInvertTheirHeaders)
{
    Grid.GetSelection().SelectColumns(2, 3);
    const TGdRecordingCanvas& screen = PaintAll();
    std::vector<TRect> inverted;
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coInvertRect)) inverted.push_back(call->Rect);
    EXPECT_EQ(inverted, (std::vector<TRect>{{114, 0, 187, 19}, {187, 0, 260, 19}}));
}

TEST_F(SelectionPaintTest, MovingTheSelectionRepaintsFramesAndHeadersNotTheCells)
{
    Grid.GetSelection().SetCurrent({2, 2});
    Host.Paint();
    Grid.GetSelection().SetCurrent({3, 3});
    const TGdRegion& dirty = Host.InvalidRegion();
    EXPECT_TRUE(dirty.Contains({113, 38}));  // the old frame (B2)
    EXPECT_TRUE(dirty.Contains({261, 78}));  // the new handle (C3)
    EXPECT_TRUE(dirty.Contains({200, 10}));  // C's header
    EXPECT_TRUE(dirty.Contains({20, 70}));   // row 3's header
    EXPECT_FALSE(dirty.Contains({150, 28})); // inside B1: not part of either frame
    EXPECT_FALSE(dirty.Contains({220, 66})); // inside C3 away from its frame
    Host.Paint();
    EXPECT_EQ(Pixel(114, 45), clWhite); // the old frame is gone
    EXPECT_EQ(Pixel(187, 60), clBlack);

    // With blending, the cells that enter or leave the selection repaint as well.
    Grid.GetSelection().SetAlphaBlend(true);
    Host.Paint();
    Grid.GetSelection().ExtendTo({4, 3});
    EXPECT_TRUE(Host.InvalidRegion().Contains({300, 66})); // D3 joins
    Host.Paint();
    EXPECT_EQ(Pixel(300, 66), BlendedWhite());
}

} // namespace
