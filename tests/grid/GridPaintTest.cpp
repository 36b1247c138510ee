/*
 * Paints a grid of 30 columns and 1000 rows into a 400 by 300 fake window and checks the recorded
 * canvas calls and the resulting pixels: header labels, text alignment, wrapping, shrinking,
 * number overflow, grid lines, zebra rows, borders, frozen panes, the window frame, merges, the
 * area past the last cell, hints and a tiled background. The geometry is the same throughout. The
 * header column ends at x = 40 and the header row at y = 19, data columns are 73 pixels wide and
 * rows 19 high, so column B runs from 113 to 186 and row 2 from 38 to 57. Column and row counts
 * include the header, so the fixture's 30 columns hold 29 data columns.
 */
#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

namespace {

class GridPaintTest : public ::testing::Test {
protected:
    GridPaintTest()
    {
        Grid.SetColCount(30);
        Grid.SetRowCount(1000);
        Host.Resize({400, 300});
    }

    // Invalidating the whole client area first makes Paint redraw and record every visible cell,
    // not only what earlier changes left dirty, so the finders below see the complete picture.
    const TGdRecordingCanvas& PaintAll()
    {
        Host.InvalidateAll();
        return Host.Paint();
    }
    // The fills of exactly this rectangle, in order.
    static std::vector<TColor> FillsOf(const TGdRecordingCanvas& Canvas, const TRect& Rect)
    {
        std::vector<TColor> colors;
        // Matches only the exact rectangle, so a larger fill that merely covers it is not counted;
        // an empty result means the cell got no fill of its own.
        for (const TGdCanvasCall* call : Canvas.CallsOf(TGdCanvasOp::coFillRect))
            if (call->Rect == Rect) colors.push_back(call->Brush.Color);
        return colors;
    }

    TTestGrid Grid;
    TGdFakeWindowHost Host{Grid, {400, 300}};
};

TEST_F(GridPaintTest, PaintingCreatesNoCellsAndLabelsTheHeaders)
{
    const TGdRecordingCanvas& screen = PaintAll();
    // Painting every visible cell must read values without creating any cells in the store.
    EXPECT_EQ(Grid.GetCellStore().CellCount(), 0u);
    // Column letters centred over their columns, row numbers in the header column.
    const TGdCanvasCall* a = screen.FindText(u"A");
    ASSERT_NE(a, nullptr);
    // A's header cell spans x 40 to 113 and y 0 to 19; its text rectangle is inset to 43..111 by
    // 2..17.
    EXPECT_EQ(a->Rect, (TRect{43, 2, 111, 17}));
    EXPECT_EQ(a->Flags & (DT_CENTER | DT_VCENTER | DT_SINGLELINE), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_NE(screen.FindText(u"E"), nullptr);
    EXPECT_NE(screen.FindText(u"14"), nullptr);
    // Row 14 spans y 266 to 285 and is fully visible. Row 15 runs past 300, and row 16 would start
    // at 304, outside the window, so it gets no label.
    EXPECT_EQ(screen.FindText(u"16"), nullptr); // below the view
}

TEST_F(GridPaintTest, TextIsAlignedByValueAndStyle)
{
    Grid.Cells(1, 1).SetText(u"12.5");
    Grid.Cells(2, 1).SetText(u"abc");
    Grid.Cells(3, 1).SetText(u"mid");
    Grid.Cells(3, 1).ChangeStyle([](TGdGridStyle& s) { s.SetHorzAlign(TGdGridHorzAlign::haCenter); });
    const TGdRecordingCanvas& screen = PaintAll();
    // Only the horizontal bits are compared, since the flags also carry vertical and line options.
    // DT_LEFT is zero, so 'abc' passes only if neither bit is set. A number is right-aligned,
    // plain text left-aligned, and the explicit style overrides both.
    const auto flags = [&](WideStringView text) { return screen.FindText(text)->Flags & (DT_CENTER | DT_RIGHT); };
    EXPECT_EQ(flags(u"12.5"), DT_RIGHT);
    EXPECT_EQ(flags(u"abc"), DT_LEFT);
    EXPECT_EQ(flags(u"mid"), DT_CENTER);
    // Inside the cell: one pixel past the grid lines, then the 2-pixel margin.
    EXPECT_EQ(screen.FindText(u"abc")->Rect, (TRect{116, 22, 184, 36}));
}

TEST_F(GridPaintTest, WrappedTextDrawsOnlyTheLinesThatFitFromTheTop)
{
    TGdCell& cell = Grid.Cells(1, 1);
    cell.SetText(u"aa bb cc dd ee");
    cell.ChangeStyle([](TGdGridStyle& s) {
        s.SetWrapText(true);
        s.SetVertAlign(TGdGridVertAlign::vaTop);
    });
    Grid.SetColWidth(1, 25); // 21 pixels of text: one word a line
    Grid.SetRowHeight(1, 36); // 31 pixels inside: two lines of 14 and a part of the third
    const TGdRecordingCanvas& screen = PaintAll();
    // Each wrapped line is drawn as its own call, so single words can be looked up. Top alignment
    // puts the first line at 19 + 3 = 22. A fourth line would start 42 pixels down, beyond the 31
    // inside the cell, so 'dd' and 'ee' are not drawn.
    const TGdCanvasCall* first = screen.FindText(u"aa");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Rect.Top, 22);
    EXPECT_NE(screen.FindText(u"bb"), nullptr);
    EXPECT_NE(screen.FindText(u"cc"), nullptr); // cut at the bottom
    EXPECT_EQ(screen.FindText(u"dd"), nullptr);
}

TEST_F(GridPaintTest, ShrinkToFitDrawsASmallerFontNeverBelowOnePoint)
{
    TGdCell& cell = Grid.Cells(1, 1);
    cell.SetText(u"abcdefghijklmnopqrstuvwxyzabcd");
    cell.ChangeStyle([](TGdGridStyle& s) { s.SetShrinkToFit(true); });
    const TGdRecordingCanvas& screen = PaintAll();
    const TGdCanvasCall* text = screen.FindText(u"abcdefghijklmnopqrstuvwxyzabcd");
    ASSERT_NE(text, nullptr);
    // Thirty letters cannot fit 73 pixels at the grid's font, so the drawn font must be smaller,
    // but it stays at one point or more.
    EXPECT_LT(text->Font.GetSize(), Grid.GetFont().GetSize());
    EXPECT_GE(text->Font.GetSize(), 1);
}

TEST_F(GridPaintTest, ANumberTooWideShowsHashesAcrossTheCell)
{
    Grid.Cells(1, 1).SetText(u"-123456789012345");
    Grid.Cells(2, 1).SetText(u"98765432109876.5");
    Grid.Cells(3, 1).SetText(u"12");
    Grid.Cells(4, 1).SetText(u"text wider than its column");
    const TGdRecordingCanvas& screen = PaintAll();
    int hashCells = 0;
    // No call may contain a run of the long numbers' digits, so a number is never drawn partly. A
    // call made only of '#' counts as one hashed cell, and exactly the two long numbers produce
    // one each. The short number and the plain text are drawn as they are, the text even though it
    // is too wide.
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coDrawText)) {
        for (const WideStringView digits : {u"12345", u"98765"})
            EXPECT_EQ(call->Text.find(digits), WideString::npos) << "a cut number was drawn";
        if (!call->Text.empty() && call->Text.find_first_not_of(u'#') == WideString::npos) ++hashCells;
    }
    EXPECT_EQ(hashCells, 2);
    EXPECT_NE(screen.FindText(u"12"), nullptr);
    EXPECT_NE(screen.FindText(u"text wider than its column"), nullptr);
}

TEST_F(GridPaintTest, ZeroWidthColumnHasNoGridLine)
{
    Grid.SetColWidth(2, 0);
    const TGdRecordingCanvas& screen = PaintAll();
    std::vector<int> xs;
    // Only vertical segments drawn in the grid line colour count; both ends of such a segment
    // share X.
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolyPolyline))
        if (call->Pen.Color == Grid.GetGridLineColor())
            for (const auto& line : call->Points)
                if (line[0].X == line[1].X) xs.push_back(line[0].X);
    // With column B at width 0, column C starts where B did, at 113. The line there must appear as
    // often as the ordinary line at 186, so the empty column adds no second line on top of it.
    EXPECT_NE(std::find(xs.begin(), xs.end(), 113), xs.end());
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 113), std::count(xs.begin(), xs.end(), 186));
    EXPECT_EQ(Grid.ColumnLeft(3), 113);
}

TEST_F(GridPaintTest, ZebraRowsKeepOwnBackgrounds)
{
    Grid.SetZebraRowColor(true);
    Grid.Cells(1, 2).SetColor(clRed);
    const TGdRecordingCanvas& screen = PaintAll();
    // Row 2 is even, but A2 has its own red, so its cell rectangle, x 41..113 by y 39..57, gets
    // only the red fill and no zebra fill.
    EXPECT_EQ(FillsOf(screen, {41, 39, 113, 57}), std::vector<TColor>{clRed});
    // Odd rows take OddRowColor, which is the grid's own colour here: nothing beyond the block fill.
    EXPECT_TRUE(FillsOf(screen, {114, 58, 186, 76}).empty());
    // Row 4, from y 77, is even and gets the even-row colour as its own fill.
    EXPECT_EQ(FillsOf(screen, {114, 77, 186, 95}), std::vector<TColor>{Grid.GetEvenRowColor()});
}

TEST_F(GridPaintTest, BordersAreDrawnOnTheCellsGridLines)
{
    Grid.Cells(2, 2).ChangeStyle([](TGdGridStyle& s) {
        s.SetBorder(3, 1, clBlue); // bottom
        s.SetBorder(4, 1, clNone); // diagonal, in the grid line colour
    });
    const TGdRecordingCanvas& screen = PaintAll();
    bool bottom = false;
    bool diagonal = false;
    // Only the first point list of each polyline is checked. The bottom border runs along B2's
    // lower grid line at y = 57 from 113 to 187, and the diagonal runs from the top-left corner
    // (113, 38) to (186, 57).
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolyline)) {
        const auto& p = call->Points[0];
        if (p == std::vector<TPoint>{{113, 57}, {187, 57}} && call->Pen.Color == clBlue) bottom = true;
        if (p == std::vector<TPoint>{{113, 38}, {186, 57}} && call->Pen.Color == Grid.GetGridLineColor()) diagonal = true;
    }
    EXPECT_TRUE(bottom);
    EXPECT_TRUE(diagonal);
}

TEST_F(GridPaintTest, FrozenPanesGetABlackLineAndTheSpreadsheetCornerItsColours)
{
    // The black line expected below lies at y = 57, the bottom of row 2, and runs from the header
    // column's edge at 40 to the window's right edge at 400.
    Grid.SetViewLockRow(3);
    Grid.SetVisualStyle(TGdGridVisualStyle::vsExcel2007);
    Grid.GetSelection().SetCurrent({4, 8}); // away from the headers checked below
    const TGdRecordingCanvas& screen = PaintAll();
    bool freezeLine = false;
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolyline))
        if (call->Pen.Color == clBlack && call->Points[0] == std::vector<TPoint>{{40, 57}, {400, 57}}) freezeLine = true;
    EXPECT_TRUE(freezeLine);
    // The corner cell, 40 by 19, gets one flat fill in the spreadsheet look.
    EXPECT_EQ(FillsOf(screen, {0, 0, 40, 19}), std::vector<TColor>{0x00E9C4A9});
    // Column headers: a gradient of the explicit colours; row headers flat.
    EXPECT_EQ(screen.Pixel(50, 0), 0x00FDFCF9);  // A's header, top row
    EXPECT_EQ(screen.Pixel(50, 18), 0x00E9DCD3); // bottom row
    // Row 1's header cell, inside its lines, gets a single flat fill.
    EXPECT_EQ(FillsOf(screen, {0, 20, 40, 38}), std::vector<TColor>{0x00F7ECE4});
}

// Only the vsExcel2007 look with a single border draws its own flat frame; the host hears of
// every change of it and of nothing else.
TEST_F(GridPaintTest, TheSpreadsheetLookFramesTheWindowWithASingleBorder)
{
    struct TCase {
        TGdGridVisualStyle Style;
        TGdBorderStyle Border;
        int Width;
        TColor Color;
    };
    const TCase cases[] = {
        {TGdGridVisualStyle::vsExcel2007, TGdBorderStyle::bsSingle, 1, 0x00AF8C68},
        {TGdGridVisualStyle::vsExcel2007, TGdBorderStyle::bsNone, 0, clNone},
        {TGdGridVisualStyle::vsGradient, TGdBorderStyle::bsSingle, 0, clNone},
        {TGdGridVisualStyle::vsDefault, TGdBorderStyle::bsSingle, 0, clNone},
    };
    // Each case sets the border before the style, so the grid passes through all four
    // combinations; only the first one yields a frame of width 1.
    for (const TCase& c : cases) {
        Grid.SetBorderStyle(c.Border);
        Grid.SetVisualStyle(c.Style);
        EXPECT_EQ(Grid.Frame().Width, c.Width);
        EXPECT_EQ(Grid.Frame().Color, c.Color);
    }
    // The loop ends on vsDefault with bsSingle, which has no frame.
    const int changes = Host.FrameChangeCount();
    Grid.SetBorderStyle(TGdBorderStyle::bsNone); // no frame before or after
    // Switching to the spreadsheet look while the border is none still gives no frame, so the
    // count must not move.
    Grid.SetVisualStyle(TGdGridVisualStyle::vsExcel2007);
    EXPECT_EQ(Host.FrameChangeCount(), changes);
    // A single border now completes the one combination that draws a frame: one change.
    Grid.SetBorderStyle(TGdBorderStyle::bsSingle);
    EXPECT_EQ(Host.FrameChangeCount(), changes + 1);
    // Leaving the spreadsheet look removes the frame again: a second change.
    Grid.SetVisualStyle(TGdGridVisualStyle::vsClassic);
    EXPECT_EQ(Host.FrameChangeCount(), changes + 2);
}

TEST_F(GridPaintTest, AMergeShowsItsMainCellOverItsRectangleWithoutInnerLines)
{
    Grid.Cells(2, 2).SetText(u"merged");
    Grid.Cells(2, 2).SetPostil(u"note");
    Grid.MergeCells({2, 2, 3, 3}); // B2:C3, pixels 113..259 x 38..76
    const TGdRecordingCanvas& screen = PaintAll();
    const TGdCanvasCall* text = screen.FindText(u"merged");
    ASSERT_NE(text, nullptr);
    // The text rectangle spans the whole merge rather than B2 alone: 113 + 3 = 116 to 259 - 2 =
    // 257, and 38 + 3 = 41 to 76 - 2 = 74.
    EXPECT_EQ(text->Rect, (TRect{116, 41, 257, 74}));
    EXPECT_EQ(screen.Pixel(186, 45), clWhite); // no column line inside
    EXPECT_EQ(screen.Pixel(150, 57), clWhite); // no row line inside
    // Above the merge, in row 1, the line between B and C is still drawn.
    EXPECT_EQ(screen.Pixel(186, 30), ColorToRGB(Grid.GetGridLineColor()));
    // The comment mark sits in the merge's top-right corner.
    EXPECT_EQ(screen.Pixel(258, 39), clRed);
    // The mark covers only the corner; six pixels lower the cell is white again.
    EXPECT_EQ(screen.Pixel(258, 45), clWhite);
}

TEST_F(GridPaintTest, TheAreaBeyondTheLastCellTakesTheBackgroundColour)
{
    Grid.SetColCount(3);
    Grid.SetRowCount(4);
    const TGdRecordingCanvas& screen = PaintAll();
    // ColCount 3 means the header column plus A and B, so the cells end with B's line at x = 186
    // and the right fill starts at 187. RowCount 4 ends with row 3's line at 76, so the fill below
    // starts at 77 and stops at x = 187, where the right fill begins.
    EXPECT_EQ(FillsOf(screen, {187, 0, 400, 300}), std::vector<TColor>{Grid.GetBgColor()});
    EXPECT_EQ(FillsOf(screen, {0, 77, 187, 300}), std::vector<TColor>{Grid.GetBgColor()});
}

} // namespace

namespace {

TEST_F(GridPaintTest, HintsShowCutOffTextsAndOwnHints)
{
    Grid.Cells(1, 1).SetText(u"short");
    Grid.Cells(2, 1).SetText(u"a text much longer than its cell");
    Grid.Cells(3, 1).SetText(u"x");
    Grid.Cells(3, 1).SetHint(u"own hint");
    // A1's 'short' fits its cell, so there is no hint. B1's text is cut, so its hint carries the
    // full text, and the hint's area is the whole cell, 113..186 by 19..38.
    EXPECT_FALSE(Grid.HintAt({60, 25}).has_value());
    const std::optional<TGdHint> cut = Grid.HintAt({150, 25});
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->Text, u"a text much longer than its cell");
    EXPECT_EQ(cut->Area, (TRect{113, 19, 186, 38}));
    // C1's text fits, yet its own hint is returned.
    EXPECT_EQ(Grid.HintAt({200, 25})->Text, u"own hint");
    EXPECT_FALSE(Grid.HintAt({20, 25}).has_value()); // header
}

} // namespace

namespace {

TEST_F(GridPaintTest, TheBackgroundPictureIsTiledUnderTheCellsAndScrollsWithThem)
{
    TGdBitmap tile(8, 8, clRed); // red and blue halves
    tile.Fill({4, 0, 8, 8}, clBlue);
    Grid.SetBackgroundImage(TGdPicture::FromBitmap(tile));
    Grid.Cells(1, 3).ChangeStyle([](TGdGridStyle& s) { s.SetBgColor(clLime); });
    // The tile's origin is x = 41, one past the header's line at 40, so pixels 41..44 are red and
    // 45 is the first blue one.
    PaintAll();
    // Tiles start inside the first data cell.
    EXPECT_EQ(Host.Screen().Pixel(44, 25), clRed);
    EXPECT_EQ(Host.Screen().Pixel(45, 25), clBlue);
    EXPECT_EQ(Host.Screen().Pixel(45, 65), clLime); // a cell with its own colour covers it
    Grid.SetLeftCol(2); // 73 pixels: the pattern moves one pixel left (73 = 9 x 8 + 1)
    Host.Paint();
    // After scrolling one column, red covers 40..43 and blue starts at 44.
    EXPECT_EQ(Host.Screen().Pixel(43, 25), clRed);
    EXPECT_EQ(Host.Screen().Pixel(44, 25), clBlue);
    // The row headers keep their place and grid line.
    Grid.GetSelection().SetCurrent({4, 10});
    const TGdRecordingCanvas& whole = PaintAll();
    // The row header still shows row 1 after the scroll, and the vertical line at x = 40 takes the
    // fixed cells' grid line colour, not the tile.
    EXPECT_NE(whole.FindText(u"1"), nullptr);
    EXPECT_EQ(whole.Pixel(40, 25), ColorToRGB(Grid.GetFixedCellStyle().GetGridLineColor()));
}

} // namespace
