/*
 * Checks the pixel arithmetic of one grid axis and the grid's scrolling built on top of it.
 * TColumnsFixture sets column widths and builds a TGdAxisLayout with one header column, frozen
 * columns and a scrolled part. The first tests check edges, pixel-to-index lookup, zoom, the last
 * visible column and the largest first column against hand-computed numbers. GridViewTest then
 * drives a TTestGrid in a 400 by 300 fake window host, covering frozen columns, view locks, hidden
 * rows, scroll bars, the wheel, full-size options and the pixel scroll caused by a one-row move.
 */
#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "grid/view/GXGridLayout.h"
#include "core/GdSizes.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

namespace {

// Widths: a 40-pixel header column, then 73 pixels each; column 6 hidden, column 8 is 10 wide.
struct TColumnsFixture {
    TSizes Widths;
    TGdAxisSizesOf<TSizes> Sizes{Widths};
    TColumnsFixture(int Zoom = 100)
    {
        Widths.SetDefaultSize(73);
        Widths.SetSize(0, 40);
        Widths.SetSize(6, 0);
        Widths.SetSize(8, 10);
        // Zoom is applied last and scales every size, the header included, so at 200 the header is
        // 80 pixels and the other columns 146.
        Widths.SetZoom(Zoom);
    }
    // One header column, columns 1 and 2 frozen, the scrolled part starting at column 5.
    TGdAxisLayout Layout() const { return {Sizes, 3, 5, 20}; }
};

TEST(GridLayoutTest, EdgesOfHeaderFrozenAndScrolledColumns)
{
    const TColumnsFixture f;
    const TGdAxisLayout layout = f.Layout();
    const struct {
        int Index;
        int Edge;
    } cases[] = {
        {0, 0}, {1, 40}, {2, 113},
        {3, 40}, {4, 113}, // scrolled out: left of the scrolled part, clipped by the painter
        {5, 186}, {6, 259}, {7, 259}, {8, 332}, {9, 342},
    };
    // Columns 3 and 4 lie between the frozen part and the scrolled start, so their edges count
    // back from 186: 186 - 73 - 73 = 40 and 186 - 73 = 113.
    for (const auto& c : cases) EXPECT_EQ(layout.Edge(c.Index), c.Edge) << "column " << c.Index;
    // Header plus both frozen columns: 40 + 73 + 73 = 186, which is also the edge of column 5.
    EXPECT_EQ(layout.ScrollStart(), 186);
}

TEST(GridLayoutTest, IndexAtPixelSkipsHiddenAndScrolledOutColumns)
{
    const TColumnsFixture f;
    const TGdAxisLayout layout = f.Layout();
    const struct {
        int Pixel;
        int Index;
    } cases[] = {
        {-1, -1}, {0, 0}, {39, 0}, {40, 1}, {185, 2},
        {186, 5}, {258, 5}, {259, 7}, // the hidden column 6 takes no pixel
        {331, 7}, {332, 8}, {341, 8}, {342, 9}, {100000, 20},
    };
    // A pixel left of zero gives -1, and a pixel past the last column gives the count, 20, not the
    // last index.
    for (const auto& c : cases) EXPECT_EQ(layout.IndexAt(c.Pixel), c.Index) << "pixel " << c.Pixel;
}

TEST(GridLayoutTest, ZoomScalesEveryEdge)
{
    const TColumnsFixture f(200);
    const TGdAxisLayout layout = f.Layout();
    EXPECT_EQ(layout.Edge(1), 80);
    // At 200 percent the start is 80 + 146 + 146 = 372; column 6 starts one zoomed width later at
    // 518 but has no width, so that pixel belongs to column 7.
    EXPECT_EQ(layout.ScrollStart(), 372);
    EXPECT_EQ(layout.Edge(6), 518);
    EXPECT_EQ(layout.IndexAt(518), 7);
}

TEST(GridLayoutTest, LastVisibleAndMaxFirst)
{
    const TColumnsFixture f;
    TGdAxisLayout layout = f.Layout();
    // Scrolled part from 186: 5 [186, 259), 7 [259, 332), 8 [332, 342), 9 [342, 415).
    EXPECT_EQ(layout.LastVisible(400, false), 9);
    // With whole columns required, column 9 ends at 415, past 400, so column 8 is the last; at 415
    // column 9 fits.
    EXPECT_EQ(layout.LastVisible(400, true), 8);
    EXPECT_EQ(layout.LastVisible(415, true), 9);
    // 20 columns: the last ones are 73 wide, so a 186 + 146 pixel view ends with 18 and 19.
    EXPECT_EQ(layout.MaxFirst(186 + 146), 18);
    EXPECT_EQ(layout.MaxFirst(186 + 145), 19);
    // Everything fits: the lock itself.
    layout.Count = 6;
    // With Count lowered to 6 everything fits, and MaxFirst answers with the lock, 3, not the
    // first scrolled column.
    EXPECT_EQ(layout.MaxFirst(2000), 3);
}

class GridViewTest : public ::testing::Test {
protected:
    GridViewTest()
    {
        Grid.SetColCount(30);
        Grid.SetRowCount(200);
        Host.Resize({400, 300});
    }
    TTestGrid Grid;
    TGdFakeWindowHost Host{Grid, {400, 300}};
};

TEST_F(GridViewTest, FrozenColumnsStayWhileScrolling)
{
    Grid.SetViewLockCol(3);
    Grid.SetTopLeft(1, 1);
    // With three locked columns the left column cannot go below the lock, so SetTopLeft(1, 1) ends
    // at 3.
    EXPECT_EQ(Grid.GetLeftCol(), 3);
    Grid.SetLeftCol(10);
    EXPECT_EQ(Grid.ColumnLeft(1), 40);
    EXPECT_EQ(Grid.ColumnLeft(2), 113);
    EXPECT_EQ(Grid.ColumnLeft(10), 186);
    EXPECT_EQ(Grid.CellAt(190, 25), (TPoint{10, 1}));
    // Pixel rectangles end exclusive: columns 10 and 11 give 186 + 2 × 73 = 332, and rows 1 and 2
    // below the 19-pixel header give 19 + 2 × 19 = 57.
    EXPECT_EQ(Grid.CellRectToPixels({10, 1, 11, 2}), (TRect{186, 19, 332, 57}));
}

TEST_F(GridViewTest, ViewLockIsCappedAtTheLastLineAlsoWhenCountsShrink)
{
    Grid.SetViewLockCol(100);
    EXPECT_EQ(Grid.GetViewLockCol(), 29);
    Grid.SetViewLockRow(150);
    // Shrinking to 20 rows recaps the lock of 150 to 19 and pulls the top row along with it; a
    // later SetTopLeft cannot move above the lock.
    Grid.SetRowCount(20);
    EXPECT_EQ(Grid.GetViewLockRow(), 19);
    EXPECT_EQ(Grid.GetTopRow(), 19);
    Grid.SetTopLeft(1, 1);
    EXPECT_EQ(Grid.GetTopRow(), 19);
}

TEST_F(GridViewTest, ScrollingOntoAHiddenRowContinuesInItsDirection)
{
    Grid.SetRowHeight(5, 0);
    Grid.SetRowHeight(6, 0);
    Grid.SetTopRow(5);
    // Rows 5 and 6 have no height, so scrolling down to 5 carries on to 7, and scrolling up from
    // 10 to 6 carries on upward to 4.
    EXPECT_EQ(Grid.GetTopRow(), 7);
    Grid.SetTopRow(10);
    Grid.SetTopRow(6);
    EXPECT_EQ(Grid.GetTopRow(), 4);
}

TEST_F(GridViewTest, ScrollInViewMovesTheLeastNeeded)
{
    const TPoint last = Grid.LastVisibleCell(true);
    Grid.ScrollInView(last.X + 2, last.Y + 3);
    // Worked: 400 pixels hold the 40-pixel header and four whole 73-pixel columns, so last.X is 4
    // and the target column is 6; 360 pixels fit four columns, so the least left column that shows
    // 6 is 3. With 14 whole rows, row 17 needs top row 17 - 13 = 4.
    EXPECT_EQ(Grid.GetLeftCol(), 3);
    EXPECT_EQ(Grid.GetTopRow(), 4);
    Grid.ScrollInView(2, 2);
    EXPECT_EQ(Grid.GetLeftCol(), 2);
    EXPECT_EQ(Grid.GetTopRow(), 2);
}

TEST_F(GridViewTest, ScrollBarsFollowTheView)
{
    // 300 pixels: 19 header + 14 rows of 19 whole.
    TGdScrollInfo vertical = Host.GetScrollInfo(TGdScrollBarKind::sbVertical);
    EXPECT_EQ(vertical, (TGdScrollInfo{0, 198, 14, 0, true}));
    Grid.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scPageDown, 0);
    // PageDown moves by the page of 14, from top row 1 to 15.
    EXPECT_EQ(Grid.GetTopRow(), 15);
    EXPECT_EQ(Host.GetScrollInfo(TGdScrollBarKind::sbVertical).Position, 14);
    Grid.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scThumbTrack, 1000);
    EXPECT_EQ(Grid.GetTopRow(), Grid.MaxTopRow());
    const TGdScrollInfo horizontal = Host.GetScrollInfo(TGdScrollBarKind::sbHorizontal);
    EXPECT_EQ(horizontal.Min, 1);
    EXPECT_EQ(horizontal.Max, 29);
    EXPECT_EQ(horizontal.Page, 30 - Grid.MaxLeftCol());

    // Everything fits: no bars.
    Grid.SetRowCount(5);
    Grid.SetColCount(4);
    // 5 rows and 4 columns fit inside 400 by 300, so neither bar is shown.
    EXPECT_FALSE(Host.GetScrollInfo(TGdScrollBarKind::sbVertical).Visible);
    EXPECT_FALSE(Host.GetScrollInfo(TGdScrollBarKind::sbHorizontal).Visible);
}

TEST_F(GridViewTest, WheelScrollsByTheSystemLinesAndSidewaysWithControl)
{
    Host.SetSystemMetric(TGdSystemMetric::smWheelScrollLines, 3);
    // One notch down returns true and moves the top row by the 3 system lines, from 1 to 4; Ctrl
    // below turns the same notch sideways.
    EXPECT_TRUE(Grid.MouseWheel(-WheelDelta, {}, 0, 0));
    EXPECT_EQ(Grid.GetTopRow(), 4);
    Grid.MouseWheel(WheelDelta, {}, 0, 0);
    EXPECT_EQ(Grid.GetTopRow(), 1);
    Grid.MouseWheel(-WheelDelta, {ssCtrl}, 0, 0);
    EXPECT_EQ(Grid.GetLeftCol(), 4);
    Grid.SetOptionsEx(Grid.GetOptionsEx().Include(goIgnoreMouseWheel));
    EXPECT_FALSE(Grid.MouseWheel(-WheelDelta, {}, 0, 0));
}

TEST_F(GridViewTest, TheVerticalBarCountsOnlyShownRows)
{
    Grid.SetRowVisible(3, false);
    Grid.SetRowVisible(4, false);
    Grid.SetRowHeight(60, 0);
    TGdScrollInfo vertical = Host.GetScrollInfo(TGdScrollBarKind::sbVertical);
    EXPECT_EQ(vertical.Max, 198 - 3);
    EXPECT_EQ(vertical.Page, 14);
    // Position 3 means three shown rows (1, 2, 5) above the top one: row 6.
    Grid.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scThumbTrack, 3);
    EXPECT_EQ(Grid.GetTopRow(), 6);
    EXPECT_EQ(Host.GetScrollInfo(TGdScrollBarKind::sbVertical).Position, 3);
    Grid.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scThumbTrack, 2);
    EXPECT_EQ(Grid.GetTopRow(), 5); // the hidden rows are passed over
    Grid.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scThumbTrack, 100);
    // Position 100 means 100 shown rows above the top: rows 1 to 103, less rows 3, 4 and the
    // zero-height row 60, leaves 100, so the top row is 104.
    EXPECT_EQ(Grid.GetTopRow(), 104);
}

TEST_F(GridViewTest, FullSizeOptionsLetTheLastLinesFillTheClientArea)
{
    Grid.SetColCount(4); // 40 + 3 x 73 = 259 pixels
    Grid.SetRowCount(6); // 19 + 5 x 19 = 114 pixels
    Grid.SetOptionsEx(Grid.GetOptionsEx().Include(goxHorzFullSize).Include(goxVertFullSize));
    Host.Resize({400, 300});
    // The last column takes the rest of the width, 400 - 40 - 2 × 73 = 214; the last row likewise
    // gets 300 - 19 - 4 × 19 = 205.
    EXPECT_EQ(Grid.GetColWidths(3), 400 - 40 - 2 * 73);
    EXPECT_EQ(Grid.GetRowHeights(5), 300 - 19 - 4 * 19);
    Grid.SetZoom(200);
    Host.Resize({500, 300});
    // ZoomValue gives the zoomed pixels; at 200 percent that leaves 500 - 80 - 292 = 128.
    EXPECT_EQ(Grid.ZoomValue(Grid.GetColWidths(3)), 500 - 80 - 2 * 146);
}

TEST_F(GridViewTest, ScrollingOneRowMovesPixelsAndRepaintsOnlyTheUncoveredStrip)
{
    Grid.GetSelection().SetCurrent({3, 8}); // its frame moves with the pixels
    // Painting first makes the window content valid, so afterwards only what the scroll uncovers
    // is invalid.
    Host.Paint();
    Grid.SetTopRow(2);
    ASSERT_EQ(Host.Scrolls().size(), 1u);
    // One row down is a 19-pixel upward copy of the area below the header, leaving only the
    // 19-pixel strip from 281 to 300 to repaint.
    EXPECT_EQ(Host.Scrolls()[0], (TGdFakeWindowHost::TScrollRecord{0, -19, {0, 20, 400, 300}}));
    EXPECT_EQ(Host.InvalidRegion(), TGdRegion({0, 281, 400, 300}));
}

} // namespace
