/*
 * Tests row heights and column widths: the defaults of a new grid, hiding and showing, new default
 * sizes, zoom, prefix sums and position lookups after many edits, very large column indices and
 * bulk setters. Hidden lines report a size of 0 yet keep their size for when shown again, and the
 * hidden counts follow each line's state. Several tests rebuild the row sums through zoom or
 * default changes and compare them with a plain walk over the rows.
 */
#include "support/PlusOneFormula.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

TEST(RowColSizes, NewGridDefaults)
{
    TTestGrid grid;
    EXPECT_EQ(grid.GetColCount(), 5);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetFixedColCount(), 1);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetColWidths(0), 40);
    EXPECT_EQ(grid.GetColWidths(1), 73);
    EXPECT_EQ(grid.GetRowHeights(0), 19);
    EXPECT_EQ(grid.GetRowHeights(3), 19);
    EXPECT_EQ(grid.GetHiddenColCount(), 0);
    EXPECT_EQ(grid.GetHiddenRowCount(), 0);
    // Sizes live in the row and column lists, so reading them creates no cells.
    EXPECT_EQ(grid.GetCellStore().CellCount(), 0u) << "sizes create no cells";
}

TEST(RowColSizes, HidingAndShowingKeepSizesAndCountsFollowTheState)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    std::vector<std::pair<int, int>> rowEvents;
    grid.OnRowHeightChange = [&](TGdCustomGrid&, int index, int value) { rowEvents.emplace_back(index, value); };

    grid.SetRowHeight(7, 30);
    grid.SetRowVisible(7, false);
    // The second hide changes nothing and so raises no event: the list holds one {7, 0}.
    grid.SetRowVisible(7, false);
    EXPECT_EQ(grid.GetRowHeights(7), 0);
    EXPECT_EQ(grid.GetHiddenRowCount(), 1) << "hiding twice counts once";
    grid.SetRowHeight(4, 0);
    EXPECT_EQ(grid.GetHiddenRowCount(), 2) << "a zero height counts as hidden";
    grid.SetRowVisible(7, true);
    EXPECT_EQ(grid.GetRowHeights(7), 30);
    EXPECT_EQ(grid.GetHiddenRowCount(), 1);
    EXPECT_EQ(rowEvents, (std::vector<std::pair<int, int>>{{7, 30}, {7, 0}, {4, 0}, {7, 30}}));
    EXPECT_EQ(grid.Rows(7).GetFlags() & TGdGridRow::rfHidden, 0);
    // Setting the flags directly hides row 7 just as SetRowVisible does.
    grid.Rows(7).SetFlags(TGdGridRow::rfHidden | TGdGridRow::rfPageBreak);
    EXPECT_FALSE(grid.GetRowVisible(7));
    EXPECT_TRUE(grid.Rows(7).GetPageBreak());

    grid.SetColWidth(3, 120);
    grid.SetColVisible(4, false);
    EXPECT_EQ(grid.GetHiddenColCount(), 1);
    EXPECT_FALSE(grid.Columns(4).GetVisible());
    grid.SetDefaultColWidth(80);
    EXPECT_EQ(grid.GetColWidths(3), 80) << "custom widths follow the new default";
    EXPECT_EQ(grid.GetColWidths(4), 0) << "hidden columns stay hidden";
    EXPECT_EQ(grid.GetColWidths(0), 40) << "fixed columns keep their own width";
    grid.SetColVisible(4, true);
    // The width it had when hidden was 73, not the 80 of the new default.
    EXPECT_EQ(grid.GetColWidths(4), 73) << "the width it had when hidden";
    EXPECT_TRUE(grid.Columns(4).GetVisible());
    EXPECT_EQ(grid.GetHiddenColCount(), 0);

    grid.SetRowCount(5);
    EXPECT_EQ(grid.GetHiddenRowCount(), 1) << "only row 4 is below the count";
}

TEST(RowColSizes, DefaultRowHeightMovesRowsAtTheOldDefault)
{
    TTestGrid grid;
    grid.SetRowCount(10);
    grid.Cells(1, 2).SetText(u"a");
    grid.SetRowHeight(3, 40);
    grid.SetDefaultRowHeight(25);
    EXPECT_EQ(grid.GetRowHeights(2), 25);
    EXPECT_EQ(grid.GetRowHeights(3), 40);
    EXPECT_EQ(grid.GetRowHeights(8), 25);
    EXPECT_EQ(grid.GetRowHeights(0), 19) << "fixed rows keep their own height";
    // Rows 0 to 4: fixed 19, rows 1, 2 and 4 at the new 25 and row 3 at 40, so 134 in all.
    EXPECT_EQ(grid.GetRowHeightList().SumSizes(0, 5), 19 + 25 + 25 + 40 + 25);
}

TEST(RowColSizes, ZoomScalesShownSizes)
{
    TTestGrid grid;
    // An out-of-range zoom of 4 leaves the zoom at 100.
    grid.SetZoom(4);
    EXPECT_EQ(grid.GetZoom(), 100);
    grid.SetZoom(200);
    EXPECT_EQ(grid.GetColWidthList().GetZoomedSize(1), 146);
    EXPECT_EQ(grid.GetRowHeightList().GetZoomedHeight(1), 38);
    EXPECT_EQ(grid.GetColWidths(1), 73) << "stored sizes do not change";
    EXPECT_EQ(grid.ZoomValue(73), 146);
    EXPECT_EQ(grid.UnzoomValue(146), 73);
    // Sums use zoomed heights: three rows of 38 each.
    EXPECT_EQ(grid.GetRowHeightList().SumSizes(0, 3), 3 * 38);
}

namespace {

// Every prefix sum, position lookup and the hidden count agree with a walk over the rows.
void ExpectSumsMatchAWalk(TTestGrid& grid)
{
    int walked = 0;
    const TGdRowHeights& heights = grid.GetRowHeightList();
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        ASSERT_EQ(heights.SumSizes(0, row), walked) << row;
        if (heights.GetZoomedHeight(row) > 0) {
            int pos = walked;
            // Each shown row must be found at its own starting position; hidden rows have no
            // height to land on.
            ASSERT_EQ(heights.FindIndexAt(0, pos, 0), row) << walked;
        }
        walked += heights.GetZoomedHeight(row);
    }
    int hidden = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row) hidden += grid.GetRowHeights(row) == 0;
    EXPECT_EQ(grid.GetHiddenRowCount(), hidden);
}

// 2,000 rows, some of other heights and some hidden, then rows inserted, deleted and moved.
void SizeSomeRows(TTestGrid& grid)
{
    grid.SetRowCount(2000);
    // Heights row % 50 run from 0 to 49, and a 0 hides that row as well.
    for (int row = 3; row < 2000; row += 37) grid.SetRowHeight(row, row % 50);
    for (int row = 5; row < 2000; row += 101) grid.SetRowVisible(row, false);
    grid.InsertRows(10, 7);
    grid.DeleteRows(400, 13);
    grid.MoveRow(20, 900);
}

} // namespace

TEST(RowColSizes, RowSumsAndLookupsMatchAWalk)
{
    TTestGrid grid;
    SizeSomeRows(grid);
    ExpectSumsMatchAWalk(grid);
}

// A zoom or a new default height sums the rows of other sizes again from the rows themselves:
// rows shown again, set back to the default or deleted since are no longer among them.
TEST(RowColSizes, SumsRebuiltAfterRowsLeaveTheSizedOnes)
{
    TTestGrid grid;
    SizeSomeRows(grid);
    for (int row = 5; row < 1000; row += 101) grid.SetRowVisible(row, true);
    // Rows shown again and set back to the default leave the set of other-sized rows, which the
    // sums must no longer count.
    for (int row = 3; row < 700; row += 37) grid.SetRowHeight(row, grid.GetDefaultRowHeight());
    grid.DeleteRows(1200, 300);
    grid.SetZoom(150);
    ExpectSumsMatchAWalk(grid);
    grid.SetDefaultRowHeight(23);
    ExpectSumsMatchAWalk(grid);
}

TEST(RowColSizes, WidthsReachTheGridsLastColumn)
{
    TTestGrid grid;
    // Indices start at 0, so the last column needs a count one larger.
    const int last = GdMaxClientCols;
    grid.SetColCount(last + 1);
    grid.SetColWidth(last, 50);
    EXPECT_EQ(grid.GetColWidths(last), 50);
    grid.SetFixedColCount(60000); // headers beyond the small quantum of a width list
    EXPECT_EQ(grid.GetFixedColCount(), 60000);
    grid.SetColWidth(70000, 12);
    EXPECT_EQ(grid.GetColWidths(70000), 12);
    // A negative index throws a range error.
    EXPECT_THROW(grid.SetColWidth(-1, 10), EGdRangeError);
}

TEST(RowColSizes, BulkSettersMarkCustomHeights)
{
    TTestGrid grid;
    grid.SetRowCount(10);
    TGdFakeWindowHost host(grid);
    grid.SetHost(&host);
    // Drops earlier invalidations so only those caused by the bulk setters are checked.
    host.ClearInvalidations();
    // Three rows from row 2 (rows 2 to 4) get 30 and are marked as custom heights.
    grid.SetRowHeights(2, 3, 30, true);
    // Two columns from column 1 get 90, so column 2 is among them.
    grid.SetColWidths(1, 2, 90);
    for (int row = 2; row < 5; ++row) {
        EXPECT_EQ(grid.GetRowHeights(row), 30);
        EXPECT_TRUE(grid.Rows(row).GetCustomHeight());
    }
    EXPECT_EQ(grid.GetColWidths(2), 90);
    EXPECT_EQ(grid.Columns(2).GetWidth(), 90);
    EXPECT_FALSE(host.Invalidations().empty());
    // Detached because host, declared after grid, is destroyed first.
    grid.SetHost(nullptr);
}
