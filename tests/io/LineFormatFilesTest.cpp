// Row and column formats saved in both workbook formats and read back: the lines' styles and
// fonts, hidden rows, and cells written with what they show.
#include "io/GdGridFile.h"
#include "io/VlGridExcelRW.h"
#include "support/GridState.h"
#include "support/TestSheet.h"
#include "support/TestWorkbook.h"

#include <gtest/gtest.h>

namespace {

// A sheet with formatted rows and columns, a hidden row and cells inside the lines.
void FormatLines(TGdCustomGrid& grid)
{
    // Each setter applies to the rows or columns selected last. Rows 3–4 get the fill and bold,
    // column 2 gets italic, centring and "0.00", and SelectAll sets top alignment everywhere.
    TGdGridSelection& selection = grid.GetSelection();
    selection.SelectRows(3, 4);
    selection.SetBgColor(0x00FFFF);
    selection.SetBold(true);
    selection.SelectColumns(2, 2);
    selection.SetItalic(true);
    selection.SetHorzAlign(TGdGridHorzAlign::haCenter);
    selection.SetFormatString(u"0.00");
    selection.SelectAll();
    selection.SetVertAlign(TGdGridVertAlign::vaTop);
    // Cells take the column first, so (2, 3) is where the italic column crosses a bold row. (5, 9)
    // lies outside every formatted line except the sheet-wide alignment.
    grid.Cells(2, 3).SetAsFloat(7);
    grid.Cells(5, 9).SetAsWideString(u"plain");
    grid.SetRowVisible(6, false);
}

TEST(LineFormatFiles, NativeFileKeepsRowAndColumnFormats)
{
    TTestSheet source(10, 20);
    FormatLines(source.Grid);
    TGdMemoryStream stream;
    SaveGridToStream(source.Grid, stream, true);
    TTestSheet copy(10, 20);
    stream.SetPosition(0);
    LoadGridFromStream(copy.Grid, stream);
    // GridState compares the whole sheet. FontAt(7, 4) is an empty position, so its bold can come
    // only from the row's format.
    EXPECT_EQ(GridState(copy.Grid), GridState(source.Grid));
    EXPECT_TRUE(TGdLineFormats(copy.Grid).FontAt(7, 4).GetStyle().Contains(fsBold)) << "the row's font";
}

TEST(LineFormatFiles, XlsFileKeepsRowAndColumnFormats)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook source(manager, 1);
    TTestWorkbook target(manager, 1);
    FormatLines(source.Sheet(0));
    // The workbook goes through .xls bytes in memory, between two workbooks of the same manager.
    LoadXlsWorkbook(target.Control, SaveXlsWorkbook(source.Control));
    TVelaGridSheet& sheet = target.Sheet(0);
    const TGdLineFormats lines(sheet);
    EXPECT_EQ(lines.StyleAt(7, 4, TGdStyleGroup::sgBackground).GetBgColor(), 0x00FFFFu) << "an empty position of a filled row";
    EXPECT_TRUE(lines.FontAt(7, 3).GetStyle().Contains(fsBold));
    EXPECT_TRUE(lines.FontAt(2, 15).GetStyle().Contains(fsItalic)) << "an empty position of the italic column";
    EXPECT_EQ(lines.StyleAt(2, 15, TGdStyleGroup::sgAlignment).GetHorzAlign(), TGdGridHorzAlign::haCenter);
    EXPECT_EQ(lines.StyleAt(8, 12, TGdStyleGroup::sgAlignment).GetVertAlign(), TGdGridVertAlign::vaTop) << "the sheet's columns";
    // Cell (2, 3) has no format of its own: the "0.00", the italic and the bold all come from its
    // column and its row.
    EXPECT_EQ(WideToUtf8(sheet.Cells(2, 3).GetText()), "7.00") << "the cell shows its column's format";
    EXPECT_EQ(sheet.Cells(2, 3).GetFont().GetStyle(), TFontStyles({fsBold, fsItalic})) << "its row's and column's fonts";
    EXPECT_EQ(sheet.Cells(2, 3).GetColor(), 0x00FFFFu) << "and its row's fill";
    EXPECT_FALSE(sheet.GetRowVisible(6));
    EXPECT_TRUE(sheet.GetRowVisible(5));
    // Row 9 holds a cell but has no row format, so the bold of rows 3–4 must not reach it.
    EXPECT_FALSE(lines.FontAt(7, 9).GetStyle().Contains(fsBold));
}

} // namespace
