/*
 * Tests the chart cell on a headless input grid. The fixture fills a series name, a category and a
 * value, then makes cell (5, 8) a chart. Bind hands the chart a rectangle of values. Its view
 * reads series names from column A and categories from row 1 beside that rectangle, and follows
 * later edits to cells it covers.
 */
#include "cells/GdStdCells.h"
#include "support/InputGrid.h"

#include <gtest/gtest.h>

namespace {

// A chart in F2 over the values B2:C3, series names in A2:A3 and categories in B1:C1.
struct ChartCellTest : ::testing::Test {
    ChartCellTest()
    {
        T.Grid.Cells(1, 2).SetText(u"收入");
        T.Grid.Cells(2, 1).SetText(u"一月");
        T.Grid.Cells(2, 2).SetText(u"5");
        T.Grid.SetCellClass(5, 8, &CellClassOf<TGdChart>());
    }
    TGdChart& Chart() { return dynamic_cast<TGdChart&>(T.Grid.Cells(5, 8)); }

    TInputGrid T;
};

} // namespace

TEST_F(ChartCellTest, ReadsItsRectangleWhenBoundThenFollowsIt)
{
    // The rectangle is left, top, right, bottom. Series i is row top + i, named in column A;
    // category j is column left + j, named in row 1. E.g. Value(1, 1) reads C3.
    Chart().Bind({2, 2, 3, 3});
    const TGdChartView& view = Chart().View();
    EXPECT_EQ(view.SeriesName(0), u"收入");
    EXPECT_EQ(view.Category(0), u"一月");
    EXPECT_EQ(view.Value(0, 0), 5.0);

    const struct {
        int Col, Row;
        const char16_t* Text;
    } edits[] = {{3, 3, u"7.5"}, {1, 3, u"支出"}, {3, 1, u"二月"}, {2, 2, u"abc"}, {4, 3, u"99"}, {1, 1, u"角"}};
    // The edits change C3's value, A3's series name and C1's category, turn B2 into text, and
    // touch D3 and A1, which lie outside the rectangle.
    for (const auto& e : edits) T.Grid.Cells(e.Col, e.Row).SetText(e.Text);
    EXPECT_EQ(view.Value(1, 1), 7.5);
    EXPECT_EQ(view.SeriesName(1), u"支出");
    EXPECT_EQ(view.Category(1), u"二月");
    EXPECT_EQ(view.Value(0, 0), 0.0) << "a text counts as no value";
    EXPECT_EQ(view.CategoryCount(), 2) << "outside the rectangle is ignored";
}

TEST_F(ChartCellTest, PaintsBarsInTheCell)
{
    Chart().Bind({2, 2, 3, 3});
    T.Grid.SetColWidth(5, 200);
    T.Grid.SetRowHeight(8, 100);
    T.Host.InvalidateAll();
    const TGdRecordingCanvas& paint = T.Host.Paint();
    const TRect cell = T.Grid.CellInsideRect(5, 8);
    bool bar = false;
    // A bar is a fill in the first series' colour that starts inside the chart cell and is more
    // than 10 pixels tall; the cell is enlarged to 200 by 100 so a bar can reach that height.
    for (const TGdCanvasCall* call : paint.CallsOf(TGdCanvasOp::coFillRect))
        bar = bar || (call->Brush.Color == TGdChartView::SeriesColor(0) && cell.Contains({call->Rect.Left, call->Rect.Top}) && call->Rect.Height() > 10);
    EXPECT_TRUE(bar);
}

// A destroyed or re-typed chart cell leaves the grid's chart list: later changes reach nothing.
TEST_F(ChartCellTest, DestroyedOrRetypedChartsHearNothing)
{
    Chart().Bind({2, 2, 3, 3});
    // Clearing the class destroys the bound chart, and the edit to B2 right after must not reach
    // it.
    T.Grid.ClearCellClass(5, 8);
    T.Grid.Cells(2, 2).SetText(u"6");
    T.Grid.SetCellClass(5, 8, &CellClassOf<TGdChart>());
    Chart().Bind({2, 2, 3, 3});
    // Cutting the grid to 3 rows removes row 8 with the rebound chart, so the next edit again
    // finds no chart, and the cell itself is gone.
    T.Grid.SetRowCount(3);
    T.Grid.Cells(2, 2).SetText(u"8");
    EXPECT_EQ(T.Grid.FindCell(5, 8), nullptr);
}
