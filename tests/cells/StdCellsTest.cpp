/*
 * Checks a test grid's default cell classes, with fixed cells in row 0 and column 0 and text boxes
 * elsewhere. It also checks how header and text box cells store and show text and column names.
 */
#include "cells/GdStdCells.h"
#include "support/TestGrid.h"
#include "grid/GXGrid.h"
#include "platform/GdError.h"

#include <gtest/gtest.h>

TEST(StandardCells, HeadersAndDataCellsByDefault)
{
    TTestGrid grid;
    TGdCell& header = grid.Cells(2, 0);
    TGdCell& data = grid.Cells(2, 1);
    EXPECT_NE(dynamic_cast<TGxProFixedCell*>(&header), nullptr);
    EXPECT_NE(dynamic_cast<TGxProFixedCell*>(&grid.Cells(0, 3)), nullptr);
    EXPECT_NE(dynamic_cast<TGdTextBoxCell*>(&data), nullptr);
    EXPECT_EQ(data.GetCellType(), cellTextBox);
    EXPECT_EQ(header.GetCellType(), cellDefault);

    data.SetColName("金额");
    EXPECT_EQ(header.GetColName(), "金额") << "the column's name lives in its header cell";
    EXPECT_EQ(data.GetColName(), "金额");
    // Column 3's header was never named.
    EXPECT_EQ(grid.Cells(3, 1).GetColName(), "");
}

TEST(StandardCells, TextBehaviour)
{
    TTestGrid grid;
    TGdCell& header = grid.Cells(1, 0);
    header.SetText(u"标题");
    EXPECT_EQ(header.GetText(), u"标题");
    header.SetText(u"12");
    EXPECT_EQ(header.GetValueType(), zvtInteger);

    TGdCell& data = grid.Cells(1, 1);
    data.SetEditText(u"1,234.5");
    // The display shows two decimals and the separator, while the edit text drops the separator.
    EXPECT_EQ(data.GetText(), u"1,234.50");
    EXPECT_EQ(data.GetEditText(), u"1234.5");
    // Text boxes have no item list, so the item calls throw.
    EXPECT_THROW(data.GetItemCount(), EGdError);
    EXPECT_THROW(data.AddItem(u"x"), EGdError);
}
