// The XLS writer's model: sheet names, number formats, fonts, the palette, the format's limits,
// and a written workbook read back by the reader.
#include "XlsWriteSupport.h"

#include "io/VlXlsFormulas.h"
#include "platform/Geometry.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

const TGdFixedTextMetrics Metrics;

class XlsWriteModel : public ::testing::Test {
protected:
    TXlsWorkbook Model{Metrics};
    TXlsWorkbookBuilder Builder{Model};

    std::unique_ptr<TXlsWorkbook> ReadBack()
    {
        Builder.Finish();
        auto book = std::make_unique<TXlsWorkbook>(Metrics);
        book->LoadFromStream(WriteXlsStream(Model));
        return book;
    }

    WideString ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EXlsError& error) {
            return error.Message();
        }
        return u"<none>";
    }
};

TEST_F(XlsWriteModel, SheetNamesAreValidAndUnique)
{
    const std::pair<WideStringView, WideStringView> cases[] = {
        {u"数据", u"数据"},
        {u"数据", u"数据 (2)"},
        {u"Data", u"Data"},
        {u"DATA", u"DATA (2)"}, // names clash without regard to case
        {u"a[b]:c*d?e/f\\g", u"a_b__c_d_e_f_g"},
        {u"'quoted'", u"_quoted_"},
        {u"", u"Sheet7"},
        {u"0123456789012345678901234567890123456789", u"0123456789012345678901234567890"},
        {u"0123456789012345678901234567890123456789", u"012345678901234567890123456 (2)"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Builder.AddSheet(name).Name, expected) << WideToUtf8(name);
}

TEST_F(XlsWriteModel, NumberFormatsKeepBuiltinIndexesAndNumberOthersFrom164)
{
    // A built-in code maps to its fixed index. The first code outside them gets 164 and the next
    // 165. Asking again for a known code returns its index rather than a new one.
    EXPECT_EQ(Builder.FormatIndex(u"General"), 0);
    EXPECT_EQ(Builder.FormatIndex(u"0.00"), 2);
    EXPECT_EQ(Builder.FormatIndex(u"0.00%"), 10);
    EXPECT_EQ(Builder.FormatIndex(u"\\$#,##0_);\\(\\$#,##0\\)"), 23); // one of the default FORMAT records
    EXPECT_EQ(Builder.FormatIndex(u"yyyy\"年\"m\"月\"d\"日\""), 164);
    EXPECT_EQ(Builder.FormatIndex(u"0.000"), 165);
    EXPECT_EQ(Builder.FormatIndex(u"yyyy\"年\"m\"月\"d\"日\""), 164);
    // Only the custom codes are checked after reading: each must come back as a format string
    // under the index the builder handed out.
    const auto book = ReadBack();
    EXPECT_EQ(book->Globals.FormatString(164), u"yyyy\"年\"m\"月\"d\"日\"");
    EXPECT_EQ(book->Globals.FormatString(165), u"0.000");
}

TEST_F(XlsWriteModel, FontIndexesSkipFour)
{
    EXPECT_EQ(Builder.FontIndex({u"宋体", 240}), 0); // the same as the first default font
    // After read-back, the fields after name and height are checked as colour index, bold (weight
    // 700) and italic. An equal request gets the same index 7 again, while changing only italic
    // makes a new font at 8.
    EXPECT_EQ(Builder.FontIndex({u"Arial", 200, 10, true}), 7);
    EXPECT_EQ(Builder.FontIndex({u"Arial", 200, 10, true}), 7);
    EXPECT_EQ(Builder.FontIndex({u"Arial", 200, 10, false, true}), 8);
    Builder.AddSheet(u"S");
    const auto book = ReadBack();
    const TFontRecord* font = book->Globals.Font(7);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), u"Arial");
    EXPECT_EQ(font->Weight(), 700);
    EXPECT_EQ(font->ColorIndex(), 10);
    EXPECT_TRUE(book->Globals.Font(8)->Italic());
}

TEST_F(XlsWriteModel, PaletteTakesOnlyEntriesNothingUses)
{
    EXPECT_EQ(Builder.ColorIndex(RGB(255, 0, 0)), 2);         // a fixed colour
    EXPECT_EQ(Builder.ColorIndex(RGB(0x33, 0x33, 0x33)), 63); // the default colour of the last entry
    EXPECT_EQ(Builder.ColorIndex(RGB(1, 2, 3)), 62);          // so a new colour takes the one before
    // A repeated colour, new or default, returns its entry again without taking another.
    EXPECT_EQ(Builder.ColorIndex(RGB(1, 2, 3)), 62);
    EXPECT_EQ(Builder.ColorIndex(RGB(0x33, 0x33, 0x33)), 63);
    // The remaining 54 entries take 54 more new colours; the next one fails.
    for (int i = 0; i < 54; ++i) EXPECT_EQ(Builder.ColorIndex(RGB(7, 7, static_cast<std::uint8_t>(i))), 61 - i);
    // Once no entry is left, ColorIndex throws EXlsError, and its message is compared whole.
    EXPECT_EQ(ErrorOf([&] { Builder.ColorIndex(RGB(9, 9, 9)); }), u"过多的条目 (-1 超过最大支持数55)");
    Builder.AddSheet(u"S");
    const auto book = ReadBack();
    // After read-back, entry 62 holds the new colour and 63 keeps its default. Entry 8 holds the
    // colour added when i was 53, since 61 - 53 = 8.
    EXPECT_EQ(book->Globals.PaletteColor(62), RGB(1, 2, 3));
    EXPECT_EQ(book->Globals.PaletteColor(63), RGB(0x33, 0x33, 0x33));
    EXPECT_EQ(book->Globals.PaletteColor(8), RGB(7, 7, 53));
}

TEST_F(XlsWriteModel, WhatTheFormatCannotHoldIsRefusedNamingSheetAndCell)
{
    TXlsWorkSheet& sheet = Builder.AddSheet(u"汇总");
    // Each case breaks one limit. Row 65536 is the 65537th row, and column 256 is IW, one past the
    // last column. The merged range is refused by its last corner, row 70000 column 1, shown as
    // B70001. 32768 characters is one more than a text may hold. Cells are named A1-style with
    // 1-based rows.
    const std::pair<std::function<void()>, WideStringView> cases[] = {
        {[&] { Builder.AddNumber(sheet, 65536, 0, 15, 1); }, u"工作表 \"汇总\" 的单元格 A65537 超出了 65536 行 256 列的范围"},
        {[&] { Builder.AddText(sheet, 0, 256, 15, u"x"); }, u"工作表 \"汇总\" 的单元格 IW1 超出了 65536 行 256 列的范围"},
        {[&] { Builder.AddMergedRange(sheet, 0, 0, 70000, 1); }, u"工作表 \"汇总\" 的单元格 B70001 超出了 65536 行 256 列的范围"},
        {[&] { Builder.AddText(sheet, 4, 1, 15, WideString(32768, u'x')); }, u"工作表 \"汇总\" 的单元格 B5 的文本超过 32767 个字符"},
    };
    for (const auto& [action, message] : cases)
        EXPECT_EQ(ErrorOf(action), u"无法保存为 Excel 97-2003 工作簿: " + WideString(message));
    // No refused call leaves a cell in the sheet.
    EXPECT_EQ(sheet.Cells.CellCount(), 0u);
}

TEST_F(XlsWriteModel, LongTextsGoToSharedStringsOverContinueRecords)
{
    TXlsWorkSheet& sheet = Builder.AddSheet(u"S");
    // 4107 two-byte characters is the longest text a LABEL still takes. 6 bytes of row, column and
    // XF, 3 of length and flags, and 4107 × 2 = 8214 give 8223, within the 8224-byte payload
    // limit; one more character makes 8225.
    const WideString atLimit(4107, u'中');
    // The final 尾 is compared after read-back, so a string cut or garbled at a record edge would
    // show.
    const WideString longer = WideString(5000, u'a') + u"尾";
    const WideString longest(32767, u'字');
    Builder.AddText(sheet, 0, 0, 15, atLimit);
    Builder.AddText(sheet, 1, 0, 15, longer);
    Builder.AddText(sheet, 2, 0, 15, longest);
    Builder.AddText(sheet, 3, 0, 15, WideString(100, u'x'));
    Builder.Finish();
    const auto stream = WriteXlsStream(Model);
    const auto records = SplitRecords(stream);
    for (const TWrittenRecord& record : records) EXPECT_LE(record.Payload.size(), 8224u);
    // Two LABEL records remain: the 4107-character text and the 100 x's. The second is 6 + 3 + 200
    // bytes because each x is stored in two bytes.
    EXPECT_EQ(CountRecords(records, 0x0204), 2u);
    EXPECT_EQ(FindRecord(records, 0x0204, 1)->Payload.size(), 6u + 3 + 200);
    // One 0x00FD cell per long text points into the shared strings. Their 10002 + 65534 bytes of
    // characters need at least eight CONTINUE records (0x003C) of at most 8224 bytes.
    EXPECT_EQ(CountRecords(records, 0x00FD), 2u);
    EXPECT_GE(CountRecords(records, 0x003C), 8u);
    TXlsWorkbook book(Metrics);
    book.LoadFromStream(stream);
    const TXlsCells& cells = book.Sheets[0]->Cells;
    EXPECT_EQ(cells.Find(0, 0)->AsText(), atLimit);
    EXPECT_EQ(cells.Find(1, 0)->AsText(), longer);
    EXPECT_EQ(cells.Find(2, 0)->AsText(), longest);
}

TEST_F(XlsWriteModel, LongFormulaResultGoesOnInContinueRecords)
{
    TXlsWorkSheet& sheet = Builder.AddSheet(u"S");
    // 6001 two-byte characters make 12002 bytes, more than one 8224-byte record holds, so the
    // cached string runs on into further records.
    const WideString result = WideString(6000, u'x') + u"尾";
    Builder.AddFormula(sheet, 0, 0, 15, std::vector<std::uint8_t>{0x17, 1, 1, 'x', 0}, result);
    Builder.Finish();
    const auto stream = WriteXlsStream(Model);
    for (const TWrittenRecord& record : SplitRecords(stream)) EXPECT_LE(record.Payload.size(), 8224u);
    TXlsWorkbook book(Metrics);
    book.LoadFromStream(stream);
    EXPECT_EQ(book.Sheets[0]->Cells.Find(0, 0)->AsText(), result);
}

TEST_F(XlsWriteModel, ManyMergedRangesSpreadOverRecords)
{
    TXlsWorkSheet& sheet = Builder.AddSheet(u"S");
    for (int i = 0; i < 2000; ++i) Builder.AddMergedRange(sheet, 2 * i, 0, 2 * i + 1, 1);
    Builder.Finish();
    const auto stream = WriteXlsStream(Model);
    const auto records = SplitRecords(stream);
    // The 2000 ranges are split 1026 into the first MERGEDCELLS record and the other 974 into the
    // second. Each payload starts with its own range count.
    ASSERT_EQ(CountRecords(records, 0x00E5), 2u);
    EXPECT_EQ(GetU16LE(FindRecord(records, 0x00E5, 0)->Payload.data()), 1026);
    EXPECT_EQ(GetU16LE(FindRecord(records, 0x00E5, 1)->Payload.data()), 974);
    TXlsWorkbook book(Metrics);
    book.LoadFromStream(stream);
    ASSERT_EQ(book.Sheets[0]->MergedRanges.size(), 2000u);
    // Range i covers rows 2i to 2i+1 and columns 0 to 1, and TXlsArea lists first row, last row,
    // first column, last column. So the last range, i = 1999, is {3998, 3999, 0, 1}.
    EXPECT_EQ(book.Sheets[0]->MergedRanges[1999], (TXlsArea{3998, 3999, 0, 1}));
}

TEST_F(XlsWriteModel, WrittenWorkbookReadsBack)
{
    TXlsCellFormat format;
    format.Font = Builder.FontIndex({u"Arial", 220, Builder.ColorIndex(RGB(10, 20, 30)), true});
    format.Format = Builder.FormatIndex(u"0.000");
    format.HorzAlign = 2;
    format.VertAlign = 1;
    format.Wrap = true;
    format.BorderStyle = {1, 2, 3, 4, 0};
    format.BorderColor = {8, 9, 10, 11, 64};
    format.FillPattern = 1;
    format.FillColor = Builder.ColorIndex(RGB(200, 100, 50));
    // XFIndex gives the same index for an equal format, so cells with equal formatting share one
    // XF.
    const std::uint16_t xf = Builder.XFIndex(format);
    EXPECT_EQ(Builder.XFIndex(format), xf);

    TXlsWorkSheet& sheet = Builder.AddSheet(u"第一");
    Builder.AddNumber(sheet, 0, 0, xf, 3.25);
    Builder.AddText(sheet, 0, 1, 15, u"中文");
    // Each formula's cached result has its own type: number, string, boolean and error code 7,
    // which reads back as #DIV/0!.
    Builder.AddFormula(sheet, 1, 0, 15, std::vector<std::uint8_t>{0x1E, 2, 0}, 2.0);
    Builder.AddFormula(sheet, 1, 1, 15, std::vector<std::uint8_t>{0x17, 1, 1, 'x', 0}, WideString(u"x"));
    Builder.AddFormula(sheet, 1, 2, 15, std::vector<std::uint8_t>{0x1D, 1}, true);
    Builder.AddFormula(sheet, 1, 3, 15, std::vector<std::uint8_t>{0x1C, 7}, TXlsWorkbookBuilder::TFormulaError{7});
    Builder.AddMergedRange(sheet, 3, 0, 4, 2);
    Builder.SetColumn(sheet, 1, 120, true, 15);
    Builder.SetRowHeight(sheet, 0, 400);
    Builder.SetDefaultRowHeight(sheet, 300);
    Builder.SetPane(sheet, 1, 1, 1, 1);
    Builder.AddSheet(u"第二");

    const auto book = ReadBack();
    ASSERT_EQ(book->Sheets.size(), 2u);
    EXPECT_EQ(book->Sheets[1]->Name, u"第二");
    const TXlsWorkSheet& read = *book->Sheets[0];
    EXPECT_EQ(read.Name, u"第一");
    EXPECT_EQ(read.Cells.Find(0, 0)->AsFloat(), 3.25);
    EXPECT_EQ(read.Cells.Find(0, 1)->AsText(), u"中文");
    EXPECT_EQ(read.Cells.Find(1, 0)->AsFloat(), 2);
    EXPECT_EQ(read.Cells.Find(1, 1)->AsText(), u"x");
    EXPECT_EQ(read.Cells.Find(1, 2)->GetValue(), TXlsValue(true));
    EXPECT_EQ(read.Cells.Find(1, 3)->AsText(), u"#DIV/0!");
    // The tokens of B2 decode back to the string literal "x", not just its cached value.
    EXPECT_EQ(DecodeCellFormula(*book, read, static_cast<const TFormulaRecord&>(*read.Cells.Find(1, 1))).Text, u"\"x\"");

    const TXFRecord* readXF = book->Globals.XF(read.Cells.Find(0, 0)->XF());
    ASSERT_NE(readXF, nullptr);
    EXPECT_EQ(book->Globals.Font(readXF->FontIndex())->Name(), u"Arial");
    // Colours come back through the written palette: the font's colour index and the fill's
    // pattern colour each resolve to the RGB passed to ColorIndex.
    EXPECT_EQ(book->Globals.PaletteColor(book->Globals.Font(readXF->FontIndex())->ColorIndex()), RGB(10, 20, 30));
    EXPECT_EQ(book->Globals.FormatString(readXF->FormatIndex()), u"0.000");
    EXPECT_EQ(readXF->HorzAlign(), 2);
    EXPECT_EQ(readXF->VertAlign(), 1);
    EXPECT_TRUE(readXF->Wrap());
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(readXF->BorderStyle(side), side + 1);
        EXPECT_EQ(readXF->BorderColor(side), side + 8);
    }
    EXPECT_EQ(readXF->FillPattern(), 1);
    EXPECT_EQ(book->Globals.PaletteColor(readXF->PatternColor()), RGB(200, 100, 50));

    EXPECT_EQ(read.MergedRanges, (std::vector<TXlsArea>{{3, 4, 0, 2}}));
    EXPECT_EQ(read.ColInfos.at(1).Width, 120);
    EXPECT_TRUE(read.ColInfos.at(1).Hidden());
    EXPECT_EQ(read.Rows.at(0)->HeightTwips(), 400);
    // Row 1 was never given a height of its own, so it carries the default of 300 from
    // SetDefaultRowHeight.
    EXPECT_EQ(read.Rows.at(1)->HeightTwips(), 300);
    EXPECT_EQ(read.DefaultRowHeight->HeightTwips(), 300);
    ASSERT_NE(read.Pane, nullptr);
    EXPECT_EQ(read.Pane->X(), 1);
    // Only the first sheet had SetPane, so only its WINDOW2 marks frozen panes.
    EXPECT_TRUE(read.Window2->FrozenPanes());
    EXPECT_FALSE(book->Sheets[1]->Window2->FrozenPanes());
}

} // namespace
