/*
 * Checks per-column settings of the data grid. SetCellType and SetCellTypeName change the cell
 * class of a column's existing and future cells while keeping their text, and each change is one
 * undo step. A sort type set on one column resets the others, the title is read from the header
 * rows, and a changed formula text raises a grid-wide flag.
 */
#include "cells/GdCheckBoxCell.h"
#include "cells/GdDataHeaderCell2.h"
#include "cells/VelaDataGrid.h"
#include "platform/GdError.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

// Re-typing a column turns its existing cells into the type's cells at once, values kept; back
// to cellDefault they are the grid's text cells again. The header stays a header.
TEST(DataGridColumn, CellTypeRetypesExistingCells)
{
    TTestSheet s(5, 6);
    TGdDataGridColumn& column = s.Sheet->DataColumn(2);
    const WideString values[] = {u"1", u"0", u"文字"};
    for (int row = 1; row <= 3; ++row) s.Enter(2, row, values[row - 1]);

    // Only data rows 1 to 3 are checked after the retype; row 0 is the header and keeps its header
    // class.
    column.SetCellType(cellCheckBox);
    for (int row = 1; row <= 3; ++row) {
        const TGdCell* cell = s.Grid.FindCell(2, row);
        ASSERT_NE(dynamic_cast<const TGdCheckBoxCell*>(cell), nullptr) << row;
        EXPECT_EQ(cell->GetEditText(), values[row - 1]) << row;
    }
    EXPECT_EQ(column.GetCellType(), cellCheckBox);
    EXPECT_EQ(column.GetCellTypeName(), "CheckBox");
    EXPECT_EQ(&s.Grid.GetCellClass(2, 0), &CellClassOf<TGdDataHeaderCell2>());
    // At creates the row 5 cell only now, after the retype, and it still gets the column's type.
    EXPECT_NE(dynamic_cast<TGdCheckBoxCell*>(&s.At(2, 5)), nullptr) << "new cells of the column take the type";

    column.SetCellType(cellDefault);
    for (int row = 1; row <= 3; ++row) {
        const TGdCell* cell = s.Grid.FindCell(2, row);
        EXPECT_EQ(&cell->GetClass(), &CellClassOf<TGdTextBoxCell>()) << row;
        EXPECT_EQ(cell->GetEditText(), values[row - 1]) << row;
    }
    EXPECT_EQ(column.GetCellTypeName(), "");
}

// Undo and redo of a column's re-type give the column its type back with its cells.
TEST(DataGridColumn, CellTypeFollowsUndoAndRedo)
{
    TTestSheet s(5, 6);
    TGdDataGridColumn& column = s.Sheet->DataColumn(2);
    column.SetCellType(cellRadioBox);
    column.SetCellType(cellCheckBox);
    column.SetCellType(cellComboBox);
    const TGdCellType steps[] = {cellCheckBox, cellRadioBox, cellDefault};
    // Three retypes make three steps, undone newest first, back to cellDefault.
    for (const TGdCellType expected : steps) {
        s.History.Undo();
        EXPECT_EQ(column.GetCellType(), expected);
    }
    // Redo(-1) brings back all three steps here, ending at ComboBox.
    s.History.Redo(-1);
    EXPECT_EQ(column.GetCellType(), cellComboBox);
    EXPECT_EQ(column.GetCellTypeName(), "ComboBox");
}

TEST(DataGridColumn, CellTypeNames)
{
    TVelaDataGrid grid;
    TGdDataGridColumn& column = grid.DataColumn(1);
    const struct {
        const char* Name;
        TGdCellType Type;
    } cases[] = {{"ComboBox", cellComboBox}, {"numberspin", cellNumberSpin}, {"", cellDefault}, {"Normal", cellDefault}};
    for (const auto& c : cases) {
        column.SetCellTypeName(c.Name);
        EXPECT_EQ(column.GetCellType(), c.Type) << c.Name;
    }
    column.SetCellTypeName("RadioBox");
    try {
        column.SetCellTypeName("Slider");
        ADD_FAILURE() << "an unknown name was taken";
    } catch (const EGdError& error) {
        // The refusal throws EGdError with a message naming the unknown type.
        EXPECT_EQ(error.Message(), u"无法识别的单元格类型: Slider");
    }
    EXPECT_EQ(column.GetCellType(), cellRadioBox) << "a refused name changes nothing";
}

TEST(DataGridColumn, SortTypeResetsTheOtherColumns)
{
    TVelaDataGrid grid;
    // Only one column keeps a sort, so setting column 2 ascending resets column 1's descending
    // order.
    grid.DataColumn(1).SetSortType(cstDescending);
    grid.DataColumn(3).SetSortType(cstNone);
    grid.DataColumn(2).SetSortType(cstAscending);
    EXPECT_EQ(grid.DataColumn(1).GetSortType(), cstNone);
    EXPECT_EQ(grid.DataColumn(2).GetSortType(), cstAscending);
    EXPECT_EQ(grid.DataColumn(3).GetSortType(), cstNone);
}

// The title is the text of the header in the last header row, read from a merge's main cell.
TEST(DataGridColumn, TitleOfTheLastHeaderRow)
{
    TVelaDataGrid grid;
    grid.SetTextMetrics(&TestTextMetrics());
    // With two fixed rows, the header row used for titles is row 1.
    grid.SetFixedRowCount(2);
    grid.DataColumn(1).SetTitle(u"数量");
    EXPECT_EQ(grid.Cells(1, 1).GetText(), u"数量");
    EXPECT_EQ(grid.DataColumn(1).GetTitle(), u"数量");
    EXPECT_EQ(grid.DataColumn(2).GetTitle(), u"");
    EXPECT_EQ(grid.FindCell(2, 1), nullptr) << "reading makes no cell";

    grid.Cells(3, 0).SetText(u"合并");
    // After rows 0 and 1 of column 3 are merged, the title comes from the merge's main cell in row
    // 0, where the text was set.
    grid.MergeCells({3, 0, 3, 1});
    EXPECT_EQ(grid.DataColumn(3).GetTitle(), u"合并");
}

TEST(DataGridColumn, FormulaChangesMarkTheGrid)
{
    TVelaDataGrid grid;
    grid.DataColumn(1).SetFormula(u"");
    // The formula starts empty, so setting "" is no change and leaves the flag clear.
    EXPECT_FALSE(grid.GetColumnFormulasChanged()) << "the same text changes nothing";
    grid.DataColumn(1).SetFormula(u"=A1*2");
    EXPECT_TRUE(grid.GetColumnFormulasChanged());
    EXPECT_TRUE(grid.DataColumn(1).HasFormula());
    EXPECT_EQ(grid.DataColumn(1).GetFormula(), u"=A1*2");
}
