/*
 * Checks that once a command sink is set, the grid hands commands to the sink instead of applying
 * them, while without a sink it edits directly. The commands covered are user edits, row and
 * column changes, property changes, range formatting and merges. Each test attaches a
 * TRecordingSink, which keeps one text per call it receives, and compares that list with the
 * expected calls in order.
 */
#include "support/PlusOneFormula.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandSink, UserEditsGoThroughTheHistoryWhenThereIsOne)
{
    TRecordingSink sink;
    {
        // The grid lives in an inner block so its destruction, recorded as "forget grid", is in
        // the list before the check after the block.
        TTestGrid grid;
        grid.EnterCellText(1, 1, u"1");
        EXPECT_EQ(grid.Cells(1, 1).GetAsInteger(), 1) << "without a history the edit is made directly";

        grid.SetCommandSink(&sink);
        grid.EnterCellText(1, 1, u"2");
        // Only one of the three clears reaches the sink, and the clear after SetAllowEdit(false)
        // sends nothing.
        grid.Cells(1, 1).Clear(true, true);
        grid.Cells(1, 1).Clear(false, false);
        grid.Cells(2, 2).CopyFrom(grid.Cells(1, 1), pmPasteNormal, true);
        grid.SetAllowEdit(false);
        grid.Cells(1, 1).Clear(true, false);
    }
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"input A1 2", "clear A1 style", "copy A1 B2", "forget grid"}));
}

TEST(CommandSink, RowsAndColumnsAreInsertedAndDeletedThroughTheHistory)
{
    TRecordingSink sink;
    TTestGrid grid;
    grid.SetRowCount(10);
    grid.SetCommandSink(&sink);
    grid.InsertRows(3, 2);
    // The grid has 10 rows, yet the command keeps the requested count of 50 as given.
    grid.DeleteRows(4, 50);
    // Raising the fixed row count is recorded as inserting one row at row 0.
    grid.SetFixedRowCount(2);
    grid.InsertColumns(2, 1);
    // Deleting the selected columns is recorded as a delete of one column at column 1.
    grid.GetSelection().DeleteSelectedColumns();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"insert rows 3 2", "delete rows 4 50", "insert rows 0 1",
                                                    "insert columns 2 1", "delete columns 1 1"}));
    EXPECT_EQ(grid.GetRowCount(), 10) << "the history performs the row operations";
    EXPECT_EQ(grid.GetColCount(), 5) << "and the column operations";
    grid.SetCommandSink(nullptr);
}

TEST(CommandSink, PropertyEditsAreRecordedAsChangesThatTheHistoryPerforms)
{
    TRecordingSink sink;
    TTestGrid grid;
    grid.SetCommandSink(&sink);
    TGdGridSelection& selection = grid.GetSelection();
    // Each setter sends one change named for its action; the checks after the list read the new
    // values back from the grid.
    selection.SetBold(true);
    selection.SetFormatString(u"0.00");
    selection.SetHorzAlign(TGdGridHorzAlign::haCenter);
    selection.SetWrapText(true);
    selection.SetLocked(false);
    grid.SetColWidth(2, 90);
    grid.SetRowVisible(3, false);
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"change 设置字体", "change 设置格式", "change 设置对齐方式", "change 自动换行",
                                                    "change 设置保护", "change 设置列宽", "change 隐藏行"}));
    EXPECT_TRUE(grid.Cells(1, 1).GetFont().GetStyle().Contains(fsBold));
    EXPECT_EQ(grid.Cells(1, 1).GetStyle().GetFormatString(), u"0.00");
    EXPECT_EQ(grid.GetColWidths(2), 90);
    EXPECT_FALSE(grid.GetRowVisible(3));
    grid.SetCommandSink(nullptr);
}

TEST(CommandSink, RangeFormattingAndMergesGoThroughTheHistory)
{
    TRecordingSink sink;
    TTestGrid grid;
    grid.SetCommandSink(&sink);
    TGdGridSelection& selection = grid.GetSelection();
    selection.SelectRange(1, 1, 2, 1);
    // A colour over A1:B1 arrives as one begin/end group with a command for each cell.
    selection.SetBgColor(0x00FF00);
    selection.SetBorders(bsLeft, 1, 0, false, false);
    selection.Merge();
    selection.Split();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"begin 单元格格式", "background A1", "background B1", "end", "begin 边框",
                                                    "borders A1 1", "end", "merge A1:B1", "split A1:B1"}));
    // The recording sink does not perform the grouped background commands, so A1 keeps the default
    // colour.
    EXPECT_EQ(grid.Cells(1, 1).GetColor(), DefaultStyle().GetBgColor()) << "the history performs the change";
    grid.SetCommandSink(nullptr);
}
