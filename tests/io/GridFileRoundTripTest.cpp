/*
 * Saves single grids with SaveGridToStream and loads them with LoadGridFromStream, then compares
 * GridState before and after. FillEveryFeature sets one of each kind of content the file keeps.
 * Other cases patch saved bytes at record offsets found with FirstRecordOf to reach header counts,
 * the default-row-height record and stored cell types. A load must replace the target's earlier
 * content and leave no undo step.
 */
#include "io/GdGridFile.h"

#include "cells/GdCheckBoxCell.h"
#include "cells/GdComboBoxCell.h"
#include "cells/GdRadioBoxCell.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "support/GridState.h"
#include "support/TestSheet.h"
#include "support/TestWorkbook.h"
#include "support/VelaFileBytes.h"

#include <gtest/gtest.h>

namespace {

// Converts to UTF-8 so failures print readable text.
std::string Narrow(const WideString& text) { return WideToUtf8(text); }

// Fills a sheet with one of each thing the file keeps for a grid.
void FillEveryFeature(TGdCustomDataGrid& grid)
{
    grid.SetColCount(12);
    // 70,000 rows run past 65,535, so the later merge, row height and text far down check rows
    // beyond that mark.
    grid.SetRowCount(70000);
    grid.Cells(1, 1).SetAsWideString(u"文本 text");
    grid.Cells(2, 1).SetAsFloat(3.25);
    grid.Cells(3, 1).SetAsInteger(-7);
    grid.Cells(4, 1).SetFormula(u"C1*2");
    // 1e-310 lies below the normal double range, so it checks that such a value survives the trip.
    grid.Cells(5, 1).SetAsFloat(1e-310);
    TGdCell& styled = grid.Cells(1, 2);
    styled.SetAsFloat(1234.5);
    styled.ChangeStyle([](TGdGridStyle& style) {
        style.SetBgColor(0x0000FF);
        style.SetHorzAlign(TGdGridHorzAlign::haRight);
        style.SetBorder(0, 2, 0x00FF00);
        style.SetFormatString(u"#,##0.00");
    });
    TGdFont font = grid.GetFont();
    // The face name is longer than thirty-two units, so it checks that a long name is kept whole.
    font.SetName("Microsoft YaHei UI with a face name longer than thirty-two units");
    font.SetStyle(TFontStyles{}.Include(fsBold));
    font.SetColor(0x123456);
    grid.Cells(2, 2).SetFont(font);
    grid.Cells(2, 2).SetAsWideString(u"粗体");
    grid.Cells(3, 3).SetHint(u"hint");
    grid.Cells(4, 3).SetTag(u"tag");
    grid.Cells(5, 3).SetPostil(u"comment");
    grid.Cells(6, 3).SetName(u"Named");
    grid.MergeCells({1, 5, 3, 6});
    // This merge starts past row 65,535.
    grid.MergeCells({1, 66000, 2, 66001});
    grid.Cells(1, 69999).SetAsWideString(u"far down");
    grid.SetColWidth(3, 120);
    grid.SetColWidth(5, 120);
    grid.SetRowHeight(4, 40);
    grid.SetRowHeight(67000, 33);
    grid.SetRowVisible(8, false);
    grid.Columns(2).SetName(u"Price");
    grid.Columns(2).SetTag(u"price-tag");
    grid.SetCellType(1, 10, cellCheckBox);
    grid.CheckBoxCells(1, 10).ApplySettings({{u"同意"}, u"g", 0, {}, {}});
    grid.SetCellType(2, 10, cellRadioBox);
    grid.RadioBoxCells(2, 10).ApplySettings({{u"一", u"二", u"三"}, {}, 2, {}, {}});
    grid.RadioBoxCells(2, 10).SetAsInteger(1);
    grid.SetCellType(3, 10, cellComboBox);
    TGdComboBoxCell& combo = grid.ComboBoxCells(3, 10);
    // After the load, this combo must report item index -1.
    combo.ApplySettings({{u"a", u"b"}, {}, 0, TGdComboSettings{false, -1, 5}, {}});
    grid.DataColumn(6).SetCellType(cellCheckBox);
    grid.GetPageSetup().SetZoom(150);
    grid.GetPageSetup().GetMargins().SetLeftMarginMM(20);
    grid.GetPageSetup().GetPageHeader().Add().SetCaption(u"页眉");
    grid.GetPageSetup().GetReportTitles().Add().SetCaption(u"报表");
    grid.GetPageSetup().GetPrintBounds().IsPrintAll = false;
    grid.GetPageSetup().GetPrintBounds().TopRow = 3;
}

TEST(GridFileRoundTrip, OneGridComesBackAsItWas)
{
    TTestSheet source;
    FillEveryFeature(*source.Sheet);
    TGdMemoryStream stream;
    SaveGridToStream(source.Grid, stream, true);

    TTestSheet copy;
    // Old content and a merge are placed in the copy; because GridState must then equal the
    // source's, the load has to remove them.
    copy.Grid.Cells(9, 9).SetAsWideString(u"old content");
    copy.Grid.MergeCells({7, 7, 8, 8});
    stream.SetPosition(0);
    LoadGridFromStream(copy.Grid, stream);
    EXPECT_EQ(GridState(copy.Grid), GridState(source.Grid));
    // C1 holds -7, so D1's =C1*2 recalculates to -14 after the load.
    EXPECT_EQ(Narrow(copy.Grid.Cells(4, 1).GetText()), "-14");
    EXPECT_EQ(copy.Sheet->GetPageSetup().GetZoom(), 150);
    EXPECT_EQ(copy.Sheet->GetPageSetup().GetPageHeader().GetItem(0).GetCaption(), u"页眉");
    EXPECT_EQ(copy.Grid.Cells(2, 2).GetFont().GetName(), "Microsoft YaHei UI with a face name longer than thirty-two units");
    EXPECT_EQ(copy.Grid.Cells(3, 3).GetHint(), u"hint");
    EXPECT_EQ(copy.Grid.Cells(6, 3).GetName(), u"Named");
    EXPECT_EQ(copy.Grid.Columns(2).GetName(), u"Price");
    EXPECT_EQ(copy.Sheet->ComboBoxCells(3, 10).GetItemIndex(), -1);
    EXPECT_EQ(copy.Sheet->DataColumn(6).GetCellType(), cellCheckBox);
}

// Header rows and columns come back without leaving a step in the edit history, whatever number
// the file claims within the grid's maximum.
TEST(GridFileRoundTrip, HeaderLinesLoadOutsideTheHistory)
{
    TTestSheet source(10, 10);
    source.Grid.SetFixedRowCount(2);
    source.Grid.SetFixedColCount(3);
    source.Grid.Cells(4, 4).SetAsInteger(44);
    TGdMemoryStream stream;
    SaveGridToStream(source.Grid, stream, false);
    TTestSheet copy;
    stream.SetPosition(0);
    LoadGridFromStream(copy.Grid, stream);
    EXPECT_EQ(GridState(copy.Grid), GridState(source.Grid));
    EXPECT_FALSE(copy.History.CanUndo());

    std::vector<std::uint8_t> bytes = stream.Bytes();
    const std::size_t dimensions = FirstRecordOf(bytes, grkDimensions);
    ASSERT_LT(dimensions, bytes.size());
    // Records start with a 2-byte kind and a 2-byte length, and their payload begins 4 bytes in.
    // These writes patch the two header counts stored at payload offsets 8 and 10.
    PutU16LE(bytes.data() + dimensions + 4 + 8, 0xFFFF); // every column a header
    PutU16LE(bytes.data() + dimensions + 4 + 10, 0xFFFF);
    TGdMemoryStream claimed(bytes);
    // The copy has already been loaded once; loading the patched bytes must still add no undo
    // step.
    LoadGridFromStream(copy.Grid, claimed);
    EXPECT_EQ(copy.Grid.GetFixedColCount(), 0xFFFF);
    // With 65,535 header columns the grid must hold one more column: 0x10000, or 65,536.
    EXPECT_EQ(copy.Grid.GetColCount(), 0x10000);
    EXPECT_FALSE(copy.History.CanUndo());
}

// The sheet's default row height travels in its own record, read before the rows: rows at the
// default have no ROW record and come back at that height, the others at their own.
TEST(GridFileRoundTrip, DefaultRowHeightComesBackBeforeTheRows)
{
    TTestSheet source(10, 10);
    source.Grid.SetDefaultRowHeight(30);
    source.Grid.SetRowHeight(3, 12);
    TGdMemoryStream stream;
    SaveGridToStream(source.Grid, stream, false);
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    const std::size_t record = FirstRecordOf(bytes, grkDefaultRowHeight);
    ASSERT_LT(record, bytes.size());
    // The payload length is 4, and the height sits at payload offset 2. 1,440 twips per inch at 96
    // pixels per inch is 15 twips a pixel, so 30 pixels is 450.
    EXPECT_EQ(GetU16LE(bytes.data() + record + 2), 4);
    EXPECT_EQ(GetU16LE(bytes.data() + record + 6), 450); // 30 pixels at 96 dpi in twips
    // The file order must be dimensions, then the default row height, then the rows.
    EXPECT_LT(FirstRecordOf(bytes, grkDimensions), record);
    EXPECT_LT(record, FirstRecordOf(bytes, grkRow));

    TTestSheet copy;
    stream.SetPosition(0);
    LoadGridFromStream(copy.Grid, stream);
    EXPECT_EQ(copy.Grid.GetDefaultRowHeight(), 30);
    // Row 5 was never given a height, so it follows the loaded default.
    EXPECT_EQ(copy.Grid.GetRowHeights(5), 30);
    EXPECT_EQ(copy.Grid.GetRowHeights(3), 12);
    EXPECT_EQ(GridState(copy.Grid), GridState(source.Grid));

    // Saved again, the record is the same bytes.
    TGdMemoryStream again;
    SaveGridToStream(copy.Grid, again, false);
    const std::vector<std::uint8_t> againBytes = again.Bytes();
    const std::size_t againRecord = FirstRecordOf(againBytes, grkDefaultRowHeight);
    ASSERT_LT(againRecord, againBytes.size());
    // The 8 bytes compared are the 4-byte header plus the 4-byte payload.
    EXPECT_TRUE(std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(record), bytes.begin() + static_cast<std::ptrdiff_t>(record) + 8,
                           againBytes.begin() + static_cast<std::ptrdiff_t>(againRecord)));
}

// Formulas and pastes may make cells past the grid's counts: a save keeps them and the counts.
TEST(GridFileRoundTrip, CellsPastTheCountsAreKept)
{
    TTestSheet source(5, 5);
    source.Grid.Cells(20, 30).SetAsWideString(u"far");
    // T30 is column 20, row 30, the far cell. After the load its text must read "far", which shows
    // the far cell came back.
    source.Grid.Cells(2, 2).SetFormula(u"=T30");
    TGdMemoryStream stream;
    SaveGridToStream(source.Grid, stream, false);
    TTestSheet copy;
    stream.SetPosition(0);
    LoadGridFromStream(copy.Grid, stream);
    EXPECT_EQ(GridState(copy.Grid), GridState(source.Grid));
    EXPECT_EQ(copy.Grid.Cells(2, 2).GetText(), u"far");
}

// Numbers past the known types load as text cells and are saved back as they were stored; the
// calendar and currency types load as their own cells.
TEST(GridFileRoundTrip, StoredCellTypesLoadAsTheirClassOrKeepTheirNumber)
{
    const struct {
        std::uint16_t Stored;
        TGdCellType Loaded;
    } cases[] = {{cellCalendar, cellCalendar}, {cellCurrency, cellCurrency}, {200, cellTextBox}};
    for (const auto& c : cases) {
        TTestSheet source;
        source.Grid.Cells(1, 1).SetAsWideString(u"2024-01-02");
        TGdMemoryStream saved;
        SaveGridToStream(source.Grid, saved, false);
        std::vector<std::uint8_t> bytes = saved.Bytes();
        const std::size_t label = FirstRecordOf(bytes, grkLabel);
        ASSERT_LT(label, bytes.size());
        // Payload offset 10 of the LABEL record holds the stored cell type.
        PutU16LE(bytes.data() + label + 4 + 10, c.Stored);

        TTestSheet copy;
        TGdMemoryStream stored(bytes);
        LoadGridFromStream(copy.Grid, stored);
        EXPECT_EQ(copy.Grid.Cells(1, 1).GetCellType(), c.Loaded) << c.Stored;
        EXPECT_EQ(copy.Grid.Cells(1, 1).GetText(), u"2024-01-02") << c.Stored;
        TGdMemoryStream again;
        SaveGridToStream(copy.Grid, again, false);
        const std::size_t labelAgain = FirstRecordOf(again.Bytes(), grkLabel);
        ASSERT_LT(labelAgain, again.Bytes().size());
        // The saved type must be the number as stored, 200 included, not the text box's own
        // number.
        EXPECT_EQ(GetU16LE(again.Bytes().data() + labelAgain + 4 + 10), c.Stored);
    }
}

} // namespace
