// The BIFF8 reader on small hand-built streams: the record look-ahead, strings across CONTINUE,
// cell kinds, limits, and damaged or unsupported input.
#include "support/BiffBuilder.h"

#include "io/VlWorkBooks.h"
#include "io/VlXlsClasses.h"
#include "io/VlXlsFormulas.h"
#include "platform/GdCompoundFile.h"
#include "platform/Geometry.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// At namespace scope, so it outlives every workbook built from it in this file.
const TGdFixedTextMetrics Metrics;

// One BIFF record: Kind is its two-byte type and Payload its data without the four-byte header.
struct TRecord {
    std::uint16_t Kind;
    TBytes Payload;
};
using TRecords = std::vector<TRecord>;

// Globals with the given records and one BOUNDSHEET per sheet, then the sheets.
TBytes Workbook(const TRecords& globals, const std::vector<TRecords>& sheets)
{
    TBiffBuilder b;
    b.Bof(0x0005);
    for (const TRecord& r : globals) b.Record(r.Kind, r.Payload);
    // Each saved offset is Position() + 4, past the record header, so it points at the
    // BOUNDSHEET's stream-position field. That field is patched once the sheet's BOF position is
    // known.
    std::vector<std::size_t> positionFields;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        positionFields.push_back(b.Position() + 4);
        // Sheets are named S1, S2 and so on, by adding i to the digit character.
        b.BoundSheet(0, u"S" + WideString(1, static_cast<char16_t>(u'1' + i)));
    }
    // The globals end with EOF before any sheet substream starts.
    b.Eof();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The position field gets the offset of the sheet's BOF, which is what the reader matches
        // sheets by.
        b.Patch32(positionFields[i], static_cast<std::uint32_t>(b.Position()));
        // 0x0005 opens the globals and 0x0010 opens a worksheet; the unknown-substream case shows
        // any other kind there is refused.
        b.Bof(0x0010);
        for (const TRecord& r : sheets[i]) b.Record(r.Kind, r.Payload);
        b.Eof();
    }
    return b.Bytes();
}

TBytes Cell(int row, int col, int xf = 15)
{
    // The row, column and XF index header that every cell record starts with; XF 15 by default.
    return TPayload().U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(col)).U16(static_cast<std::uint16_t>(xf));
}

// A FORMULA record with a cached result (8 bytes) and tokens.
TBytes Formula(int row, int col, const TBytes& result, const TBytes& tokens, std::uint16_t options = 0)
{
    // Cell header, an 8-byte cached result, an option word, four zero bytes, the token length as a
    // word, then the tokens. Option 0x08 is passed for cells that use a shared formula.
    return TPayload().Bytes(Cell(row, col)).Bytes(result).U16(options).U32(0).U16(static_cast<std::uint16_t>(tokens.size())).Bytes(tokens);
}

TBytes SpecialResult(std::uint8_t type, std::uint8_t value = 0)
{
    // A type byte, a zero, a value byte, three zeros and 0xFFFF at the end. Type 0 takes its text
    // from the STRING record that follows, 1 is a boolean, 2 an error code and 3 empty, as the
    // FormulaResults case reads them.
    return TPayload().U8(type).U8(0).U8(value).U8(0).U8(0).U8(0).U16(0xFFFF);
}

// A single fully relative reference to A1.
const TBytes TokensA1 = TPayload().U8(0x24).U16(0).U16(0xC000);

// Takes a bare BIFF stream with no compound-file wrapper; a refused stream throws EXlsError.
std::unique_ptr<TXlsWorkbook> Load(const TBytes& stream)
{
    auto book = std::make_unique<TXlsWorkbook>(Metrics);
    book->LoadFromStream(stream);
    return book;
}

WideString Text(const TXlsWorkbook& book, int row, int col, int sheet = 0)
{
    const TCellRecord* cell = book.Sheets[static_cast<std::size_t>(sheet)]->Cells.Find(row, col);
    return cell == nullptr ? u"<none>" : cell->AsText();
}

WideString ErrorOf(const TBytes& stream)
{
    // Only EXlsError is caught, so any other exception fails the case. A stream that loads returns
    // "<loaded>".
    try {
        Load(stream);
    } catch (const EXlsError& error) {
        return error.Message();
    }
    return u"<loaded>";
}

TEST(XlsReader, SharedStringSwitchesFromEightBitToUtf16InContinue)
{
    // "abc" 8-bit in the SST record, "中文x" UTF-16 in the CONTINUE after a fresh option byte.
    const TBytes sst = TPayload().U32(3).U32(2).U16(6).U8(0).Chars(u"abc", false);
    // The CONTINUE starts with a new option byte, 1, so the remaining 3 characters are read as
    // UTF-16. The second string then starts with its own length and option byte.
    const TBytes cont = TPayload().U8(1).Chars(u"中文x", true).U16(2).U8(0).Chars(u"ok", false);
    const auto book = Load(Workbook({{0x00FC, sst}, {0x003C, cont}},
                                    {{{0x00FD, TPayload().Bytes(Cell(0, 0)).U32(0)},
                                      {0x00FD, TPayload().Bytes(Cell(0, 1)).U32(1)},
                                      {0x00FD, TPayload().Bytes(Cell(0, 2)).U32(99)}}}));
    EXPECT_EQ(Text(*book, 0, 0), u"abc中文x");
    EXPECT_EQ(Text(*book, 0, 1), u"ok");
    EXPECT_EQ(Text(*book, 0, 2), u""); // an index beyond the shared strings reads as empty text
}

TEST(XlsReader, RichStringKeepsRunsAndPhoneticData)
{
    // Option 0x0D sets the UTF-16, phonetic and rich bits. The header then gives 1 run and 3
    // phonetic bytes. After the text come the 4-byte run, which reads back as 1, 0, 5, 0, and then
    // the phonetic bytes.
    const TBytes sst = TPayload().U32(1).U32(1).U16(2).U8(0x0D).U16(1).U32(3).Chars(u"日本", true).U32(0x00050001).U8(1).U8(2).U8(3);
    const auto book = Load(Workbook({{0x00FC, sst}}, {{}}));
    const TXlsString* string = book->Globals.SharedStrings.Find(0);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->Text, u"日本");
    EXPECT_EQ(TBytes(string->Runs().begin(), string->Runs().end()), (TBytes{1, 0, 5, 0}));
    EXPECT_EQ(TBytes(string->Phonetic().begin(), string->Phonetic().end()), (TBytes{1, 2, 3}));
}

TEST(XlsReader, MulRkAndMulBlankExpandIntoCellsWithTheirOwnFormats)
{
    TPayload mulrk;
    // Row 3, first column 2.
    mulrk.U16(3).U16(2);
    // Each entry is an XF index, 20 + i, and an RK with bit 1 set for an integer, holding i + 1.
    // Column 2 gets 1 and column 5 gets 4.
    for (int i = 0; i < 4; ++i) mulrk.U16(static_cast<std::uint16_t>(20 + i)).U32(static_cast<std::uint32_t>((i + 1) << 2 | 2));
    mulrk.U16(5);
    // Row 4, first column 1, XF 30 and 31, last column 2: two blank cells.
    const TBytes mulblank = TPayload().U16(4).U16(1).U16(30).U16(31).U16(2);
    const auto book = Load(Workbook({}, {{{0x00BD, mulrk}, {0x00BE, mulblank}}}));
    const TXlsCells& cells = book->Sheets[0]->Cells;
    // Four MULRK cells plus two MULBLANK cells make 6.
    EXPECT_EQ(cells.CellCount(), 6u);
    for (int col = 2; col <= 5; ++col) {
        const TCellRecord* cell = cells.Find(3, col);
        ASSERT_NE(cell, nullptr);
        // The XF runs from 20 at column 2, which is 18 + col.
        EXPECT_EQ(cell->XF(), 18 + col);
        EXPECT_EQ(cell->AsFloat(), col - 1);
    }
    EXPECT_EQ(cells.Find(4, 2)->XF(), 31);
    EXPECT_EQ(cells.Find(4, 2)->ValueKind(), xvkEmpty);
}

TEST(XlsReader, RkValues)
{
    std::uint32_t oneAsDouble = 0x3FF00000; // upper 32 bits of the double 1.0
    const std::pair<std::uint32_t, double> cases[] = {
        {2, 0}, {oneAsDouble, 1.0}, {oneAsDouble | 1, 0.01}, {406, 101}, {0xFFFFFFFE, -1}, {(1234u << 2) | 3, 12.34},
    };
    // 2 is the integer 0. 0x3FF00000 fills the top of a double, giving 1.0, and bit 0 then divides
    // it by 100, giving 0.01. 406 is 101 << 2 with the integer bit. 0xFFFFFFFE shifts down to -1
    // as a signed integer. (1234 << 2) | 3 is 1234 divided by 100.
    for (const auto& [rk, value] : cases) EXPECT_DOUBLE_EQ(DecodeRK(rk), value) << rk;
}

TEST(XlsReader, FormulaResults)
{
    // SHRFMLA covering row 1, column 0, with a zero byte and a use count of 1, then the length and
    // the tokens.
    const TBytes shared = TPayload().U16(1).U16(1).U8(0).U8(0).U8(0).U8(1).U16(static_cast<std::uint16_t>(TokensA1.size())).Bytes(TokensA1);
    // Token 0x01 points at the anchor cell, row 1 and column 0, where the formula's real tokens
    // live.
    const TBytes exp = TPayload().U8(0x01).U16(1).U16(0);
    // ARRAY over row 2, column 0, followed by an option word, four zero bytes and the tokens.
    const TBytes array = TPayload().U16(2).U16(2).U8(0).U8(0).U16(0).U32(0).U16(static_cast<std::uint16_t>(TokensA1.size())).Bytes(TokensA1);
    // A string result's STRING record must come right after its FORMULA. When the formula points
    // at a SHRFMLA or ARRAY, that record comes first and the STRING follows it.
    const auto book = Load(Workbook({}, {{
        {0x0006, Formula(0, 0, SpecialResult(0), TokensA1)},
        {0x0207, TPayload().String16(u"文本结果")},
        {0x0006, Formula(0, 1, SpecialResult(1, 1), TokensA1)},
        {0x0006, Formula(0, 2, SpecialResult(2, 7), TokensA1)},
        {0x0006, Formula(0, 3, TPayload().Double(2.5), TokensA1)},
        {0x0006, Formula(1, 0, SpecialResult(0), exp, 0x08)}, // shared: SHRFMLA comes before its STRING
        {0x04BC, shared},
        {0x0207, TPayload().String16(u"共享")},
        {0x0006, Formula(2, 0, SpecialResult(0), exp)}, // array formula: ARRAY, then STRING
        {0x0221, array},
        {0x0207, TPayload().String16(u"数组")},
        {0x0006, Formula(3, 0, SpecialResult(3), TokensA1)},
    }}));
    EXPECT_EQ(Text(*book, 0, 0), u"文本结果");
    EXPECT_EQ(book->Sheets[0]->Cells.Find(0, 1)->ValueKind(), xvkBoolean);
    EXPECT_EQ(Text(*book, 0, 1), u"TRUE");
    EXPECT_EQ(Text(*book, 0, 2), u"#DIV/0!");
    EXPECT_EQ(Text(*book, 0, 3), u"2.5");
    EXPECT_EQ(Text(*book, 1, 0), u"共享");
    EXPECT_EQ(Text(*book, 2, 0), u"数组");
    EXPECT_EQ(Text(*book, 3, 0), u"");
}

TEST(XlsReader, FormulaCellsFindTheirSharedOrArrayFormulaByAnchor)
{
    // Row word 0xFFFF is an offset of -1, so each cell reads the cell above it.
    const TBytes refNAbove = TPayload().U8(0x2C).U16(0xFFFF).U16(0xC000);
    // Shared range rows 1 to 2, column 0, used twice. The 5-byte token length covers the one
    // reference.
    const TBytes shared = TPayload().U16(1).U16(2).U8(0).U8(0).U8(0).U8(2).U16(5).Bytes(refNAbove);
    // An array anchored at row 5, column 1.
    const TBytes array = TPayload().U16(5).U16(5).U8(1).U8(1).U16(0).U32(0).U16(static_cast<std::uint16_t>(TokensA1.size())).Bytes(TokensA1);
    // Every formula cell points at an anchor cell; the decoder has to find the SHRFMLA or ARRAY
    // whose range holds both.
    const auto exp = [](int row, int col) { return TBytes(TPayload().U8(0x01).U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(col))); };
    const TBytes number = TPayload().Double(7);
    const auto book = Load(Workbook({}, {{
        {0x0006, Formula(1, 0, number, exp(1, 0), 0x08)}, {0x04BC, shared},
        {0x0006, Formula(2, 0, number, exp(1, 0), 0x08)},
        {0x0006, Formula(3, 0, number, exp(1, 0), 0x08)}, // outside the shared range
        {0x0006, Formula(5, 1, number, exp(5, 1))}, {0x0221, array},
        {0x0006, Formula(9, 9, number, exp(9, 9))}, // nothing anchored there
    }}));
    const TXlsWorkSheet& sheet = *book->Sheets[0];
    const auto decode = [&](int row, int col) {
        return DecodeCellFormula(*book, sheet, static_cast<const TFormulaRecord&>(*sheet.Cells.Find(row, col)));
    };
    // Row 1 minus one is row 0, A1; row 2 gives A2.
    EXPECT_EQ(decode(1, 0).Text, u"A1");
    EXPECT_EQ(decode(2, 0).Text, u"A2");
    // Row 3 points at anchor (1, 0), but the shared range ends at row 2, so there is no formula
    // text for it.
    EXPECT_FALSE(decode(3, 0).Complete);
    EXPECT_EQ(decode(5, 1).Text, u"A1");
    EXPECT_FALSE(decode(9, 9).Complete);
    EXPECT_EQ(Text(*book, 9, 9), u"7"); // the cached value stays
}

TEST(XlsReader, BoolErrCellsReadAsNumbersAndErrorTexts)
{
    // Each BOOLERR holds a value byte, then a flag. Flag 0 is a boolean, stored as 1.0 or 0.0;
    // flag 1 is an error code, and 0x2A reads as #N/A.
    const auto book = Load(Workbook({}, {{{0x0205, TPayload().Bytes(Cell(0, 0)).U8(1).U8(0)},
                                          {0x0205, TPayload().Bytes(Cell(0, 1)).U8(0).U8(0)},
                                          {0x0205, TPayload().Bytes(Cell(0, 2)).U8(0x2A).U8(1)}}}));
    EXPECT_EQ(book->Sheets[0]->Cells.Find(0, 0)->GetValue(), TXlsValue(1.0));
    EXPECT_EQ(book->Sheets[0]->Cells.Find(0, 1)->GetValue(), TXlsValue(0.0));
    EXPECT_EQ(Text(*book, 0, 2), u"#N/A");
}

// Formatted text arrives as RSTRING (text and font runs); LABEL holds plain text. Cells of older
// BIFF versions are counted, not silently lost.
TEST(XlsReader, RStringAndLabelReadAsTextAndOldCellsAreCounted)
{
    // An RSTRING carries the text, then a run count and four bytes per run. LABEL carries a
    // length, an option byte and the characters. The last two record kinds are counted in
    // SkippedCellRecords rather than stored, which gives the count of 2.
    const auto book = Load(Workbook({}, {{
        {0x00D6, TPayload().Bytes(Cell(0, 0)).String16(u"粗体 plain").U16(2).U16(0).U16(5).U16(2).U16(6)},
        {0x00D6, TPayload().Bytes(Cell(0, 1)).String16(u"").U16(0)},
        {0x0204, TPayload().Bytes(Cell(1, 0)).U16(3).U8(0).Chars(u"abc", false)},
        {0x0003, TPayload().U16(2).U16(0).U8(0).U8(0).U8(0).Double(1)},
        {0x0206, TPayload().Bytes(Cell(2, 1)).Double(1).U16(0).U16(0)},
    }}));
    EXPECT_EQ(Text(*book, 0, 0), u"粗体 plain");
    EXPECT_EQ(Text(*book, 0, 1), u"");
    EXPECT_EQ(Text(*book, 1, 0), u"abc");
    const auto* rich = dynamic_cast<const TLabelRecord*>(book->Sheets[0]->Cells.Find(0, 0));
    ASSERT_NE(rich, nullptr);
    // Runs are kept as the raw bytes after the count: two runs, (0, 5) and (2, 6).
    EXPECT_EQ(TBytes(rich->Runs().begin(), rich->Runs().end()), TBytes(TPayload().U16(0).U16(5).U16(2).U16(6)));
    EXPECT_EQ(book->SkippedCellRecords, 2u);
    EXPECT_EQ(Text(*book, 2, 0), u"<none>");
}

// Cells written bottom-up and right to left are sorted once; a later cell at the same position
// replaces the earlier one.
TEST(XlsReader, CellsInAnyOrderAreSortedAndTheLastOneWins)
{
    TRecords cells;
    // Rows run 3 down to 0 and columns 255 down to 250. The value is row * 1000 + col, so each
    // cell shows where it came from.
    for (int row = 3; row >= 0; --row)
        for (int col = 255; col >= 250; --col) cells.push_back({0x0203, TPayload().Bytes(Cell(row, col)).Double(row * 1000 + col)});
    // A second record for cell (2, 252), stored after all the others.
    cells.push_back({0x0203, TPayload().Bytes(Cell(2, 252)).Double(-1)});
    const auto book = Load(Workbook({}, {cells}));
    const TXlsCells& sorted = book->Sheets[0]->Cells;
    // 4 rows × 6 columns is 24; the duplicate replaced a cell and did not add a 25th.
    EXPECT_EQ(sorted.CellCount(), 24u);
    ASSERT_EQ(sorted.Rows().size(), 4u);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(sorted.Rows()[static_cast<std::size_t>(row)].Row, row);
        EXPECT_EQ(sorted.Rows()[static_cast<std::size_t>(row)].Cells.front()->Col(), 250);
    }
    EXPECT_EQ(Text(*book, 2, 252), u"-1");
    // 3 * 1000 + 255.
    EXPECT_EQ(Text(*book, 3, 255), u"3255");
}

TEST(XlsReader, SheetsAreNamedByStreamPosition)
{
    // Three names, two sheets; the first name points at the second sheet.
    TBiffBuilder b;
    b.Bof(0x0005);
    // The position field of the first BOUNDSHEET, just past its header.
    const std::size_t first = b.Position() + 4;
    // The third name's offset, 99999, points past the stream, so no sheet is made for it.
    b.BoundSheet(0, u"第二").BoundSheet(0, u"第一").BoundSheet(99999, u"多余").Eof();
    const std::size_t sheet1 = b.Position();
    b.Bof(0x0010).Number(0, 0, 1).Eof();
    const std::size_t sheet2 = b.Position();
    b.Bof(0x0010).Number(0, 0, 2).Eof();
    // The first name gets the second sheet's offset. Names must be matched by stream position, not
    // by the order of the BOUNDSHEETs.
    b.Patch32(first, static_cast<std::uint32_t>(sheet2));
    b.Patch32(first + 16, static_cast<std::uint32_t>(sheet1)); // the first BOUNDSHEET takes 4 + 12 bytes
    const auto book = Load(b.Bytes());
    ASSERT_EQ(book->Sheets.size(), 2u);
    // Sheets are ordered by their place in the stream, so 第一 comes first.
    EXPECT_EQ(book->Sheets[0]->Name, u"第一");
    EXPECT_EQ(book->Sheets[1]->Name, u"第二");
}

TEST(XlsReader, EmbeddedChartDoesNotEndItsSheet)
{
    TBiffBuilder b;
    b.Bof(0x0005).BoundSheet(0, u"S").Eof();
    const std::size_t sheet = b.Position();
    // The sheet holds one number before the chart starts.
    b.Bof(0x0010).Number(0, 0, 1);
    // An embedded chart substream with its own records and EOF. That EOF must close the chart
    // only, and a STRING record inside it is not taken as a formula result.
    b.Bof(0x0020).Record(0x1001, TPayload().U16(0)).Record(0x0207, TPayload().U16(0)).Eof(); // chart records
    // MERGEDCELLS after the chart: count 1, rows 1 to 2, columns 0 to 3.
    b.Record(0x00E5, TPayload().U16(1).U16(1).U16(2).U16(0).U16(3));
    b.Record(0x0041, TPayload().U16(1).U16(2).U16(2).U16(1).U16(3));
    b.Eof();
    // A chart substream that no BOUNDSHEET points at, holding a nested one. It has to be skipped
    // whole, which leaves one sheet.
    b.Bof(0x0020).Bof(0x0020).Eof().Eof(); // a chart sheet with a nested substream
    b.Patch32(24, static_cast<std::uint32_t>(sheet)); // after the 20 bytes of BOF and a header
    const auto book = Load(b.Bytes());
    ASSERT_EQ(book->Sheets.size(), 1u);
    EXPECT_EQ(book->Sheets[0]->Name, u"S");
    EXPECT_EQ(book->Sheets[0]->MergedRanges, (std::vector<TXlsArea>{{1, 2, 0, 3}}));
    ASSERT_NE(book->Sheets[0]->Pane, nullptr);
    EXPECT_EQ(book->Sheets[0]->Pane->Y(), 2);
}

TEST(XlsReader, ManyContinueRecordsAreReadWithoutRecursion)
{
    TBiffBuilder b;
    // A globals record followed by 50000 one-byte CONTINUE records. They are joined in a loop,
    // since a call per record on the stack could overflow at this count.
    b.Bof(0x0005).Record(0x00EB, TPayload().U32(0));
    for (int i = 0; i < 50000; ++i) b.Record(0x003C, TPayload().U8(0));
    b.Eof();
    const auto book = Load(b.Bytes());
    // There is no BOUNDSHEET, so no sheets are made.
    EXPECT_TRUE(book->Sheets.empty());
}

TEST(XlsReader, SizesAreClampedToTheSheetAndCellsOutsideDimensionsKept)
{
    // DIMENSIONS asks for 1000000 rows and 5000 columns. COLINFO spans columns 250 to 0xFFFF with
    // width 512 and the hidden option. PANE puts its split and its left column at 1000. All of
    // these must clamp to 65536 rows and 256 columns.
    const auto book = Load(Workbook({}, {{
        {0x0200, TPayload().U32(0).U32(1000000).U16(0).U16(5000).U16(0)},
        {0x007D, TPayload().U16(250).U16(0xFFFF).U16(512).U16(15).U16(1).U16(0)},
        {0x0041, TPayload().U16(1000).U16(3).U16(3).U16(1000).U8(3)},
    }, {
        {0x0200, TPayload().U32(0).U32(2).U16(0).U16(1).U16(0)},
        {0x0203, TPayload().Bytes(Cell(10, 7)).Double(5)},
    }}));
    const TXlsWorkSheet& clamped = *book->Sheets[0];
    EXPECT_EQ(clamped.Dimensions->LastRowPlus1(), 65536u);
    EXPECT_EQ(clamped.Dimensions->LastColPlus1(), 256);
    // Columns 250 to 255: six entries.
    EXPECT_EQ(clamped.ColInfos.size(), 6u);
    EXPECT_TRUE(clamped.ColInfos.at(255).Hidden());
    // 512 of 256 is two characters wide.
    EXPECT_EQ(clamped.ColInfos.at(255).Width, MulDiv(512, book->CharWidth(), 256));
    EXPECT_EQ(clamped.Pane->X(), 255);
    EXPECT_EQ(clamped.Pane->LeftCol(), 255);
    // The second sheet's DIMENSIONS cover only A1:A2, but a cell at H11 extends the used range to
    // row 10, column 7.
    const std::optional<TXlsArea> used = book->Sheets[1]->UsedRange();
    ASSERT_TRUE(used.has_value());
    EXPECT_EQ(*used, (TXlsArea{0, 10, 0, 7}));
}

TEST(XlsReader, IndexesIntoGlobalTablesAreChecked)
{
    // A record of kind 0x0022 holding 1 turns on the 1904 date system.
    const auto book = Load(Workbook({{0x0022, TPayload().U16(1)}}, {{}}));
    EXPECT_EQ(book->Globals.XF(1000), nullptr);
    EXPECT_EQ(book->Globals.Font(0), nullptr); // a file without FONT records loads
    EXPECT_EQ(book->Globals.Font(4), nullptr);
    // With no FONT records, the character width falls back to the width of "0" in a default font.
    EXPECT_EQ(book->CharWidth(), Metrics.TextWidth(TGdFont(), u"0"));
    // Palette indexes start at 8; an index past the palette gives the window text colour.
    EXPECT_EQ(book->Globals.PaletteColor(8 + 100), clWindowText);
    EXPECT_EQ(book->Globals.PaletteColor(8 + 2), RGB(255, 0, 0));
    // Built-in format numbers 31 and 57 have fixed strings; an unknown number, 300, gives empty
    // text.
    EXPECT_EQ(book->Globals.FormatString(31), u"yyyy\"年\"m\"月\"d\"日\"");
    EXPECT_EQ(book->Globals.FormatString(57), u"yyyy\"年\"m\"月\"");
    EXPECT_EQ(book->Globals.FormatString(300), u"");
    EXPECT_TRUE(book->Globals.DateMode1904);
}

TEST(XlsReader, DamagedAndUnsupportedStreamsAreRefused)
{
    const TBytes number = TPayload().Bytes(Cell(0, 0)).Double(1);
    TBiffBuilder truncated;
    // A NUMBER record at the end of a sheet with no EOF after it.
    truncated.Bof(0x0005).Eof().Bof(0x0010).Record(0x0203, number);
    TBytes truncatedBytes = truncated.Bytes();
    // Dropping 3 bytes leaves the last record shorter than its header claims.
    truncatedBytes.resize(truncatedBytes.size() - 3);
    TBytes strayBytes = Workbook({}, {{}});
    // Two bytes after the final EOF, too few to hold a record header.
    strayBytes.insert(strayBytes.end(), {0x12, 0x34});
    // Each stream is paired with the exact message EXlsError must carry. Faults inside one record
    // name the record's kind in hex and its name; structural faults share one message. The column
    // case reports the 0-based cell (4, 256) as row 5, column 257. MULBLANK from column 250 with
    // seven XFs ends at 256. RSTRING declares 3 runs but holds bytes for one.
    const std::pair<const char*, std::pair<TBytes, const char16_t*>> cases[] = {
        {"encrypted", {Workbook({{0x002F, TPayload().U16(1)}}, {}), u"文件已加密, 无法读取"}},
        {"BIFF5", {TBiffBuilder().Bof(0x0005, 0x0500).Eof().Bytes(), u"不支持 Excel 5.0/95 格式的工作簿"}},
        {"no globals", {TBiffBuilder().Bof(0x0010).Eof().Bytes(), u"读取记录失败. 文件无效"}},
        {"empty", {TBytes{}, u"读取记录失败. 文件无效"}},
        {"BOF in globals", {Workbook({{0x0809, TPayload().U16(0x600).U16(5)}}, {}), u"读取记录失败. 文件无效"}},
        {"unknown substream", {TBiffBuilder().Bof(0x0005).Eof().Bof(0x0099).Eof().Bytes(), u"读取记录失败. 文件无效"}},
        {"STRING after a number", {Workbook({}, {{{0x0203, number}, {0x0207, TPayload().String16(u"x")}}}), u"读取记录失败. 文件无效"}},
        {"TABLE after a number", {Workbook({}, {{{0x0203, number}, {0x0236, TPayload().U32(0)}}}), u"读取记录失败. 文件无效"}},
        {"short NUMBER", {Workbook({}, {{{0x0203, Cell(0, 0)}}}), u"0x203 (NUMBER) 记录无效"}},
        {"short ROW", {Workbook({}, {{{0x0208, TPayload().U16(1)}}}), u"0x208 (ROW) 记录无效"}},
        {"MULRK beyond its bytes", {Workbook({}, {{{0x00BD, TPayload().U16(0).U16(0).U16(15).U32(2).U16(200)}}}), u"0xbd (MULRK) 记录无效"}},
        {"MERGEDCELLS count beyond its bytes", {Workbook({}, {{{0x00E5, TPayload().U16(500).U16(0)}}}), u"0xe5 (MERGEDCELLS) 记录无效"}},
        {"PALETTE count beyond its bytes", {Workbook({{0x0092, TPayload().U16(56).U32(0)}}, {}), u"0x92 (PALETTE) 记录无效"}},
        {"EXTERNSHEET count beyond its bytes", {Workbook({{0x0017, TPayload().U16(9000).U16(0)}}, {}), u"0x17 (EXTERNSHEET) 记录无效"}},
        {"SST string beyond its bytes", {Workbook({{0x00FC, TPayload().U32(1).U32(1).U16(60000).U8(0).U8('a')}}, {}), u"读取记录出错"}},
        {"SST phonetic size beyond its bytes", {Workbook({{0x00FC, TPayload().U32(1).U32(1).U16(1).U8(4).U32(0xFFFFFFF0).U8('a')}}, {}), u"读取记录出错"}},
        {"truncated payload", {truncatedBytes, u"记录数据不完整. 文件无效"}},
        {"duplicate ROW", {Workbook({}, {{{0x0208, TPayload().U16(1).U16(0).U16(1).U16(255).U32(0).U32(0)}, {0x0208, TPayload().U16(1).U16(0).U16(1).U16(255).U32(0).U32(0)}}}), u"重复的ROW记录"}},
        {"stray bytes at the end", {strayBytes, u"读取记录失败. 文件无效"}},
        {"cell beyond the 256 columns", {Workbook({}, {{{0x0203, TPayload().Bytes(Cell(4, 256)).Double(1)}}}), u"文件已损坏: 第 5 行第 257 列的 NUMBER 单元格超出了工作表的 256 列"}},
        {"MULBLANK beyond the 256 columns", {Workbook({}, {{{0x00BE, TPayload().U16(0).U16(250).U16(15).U16(15).U16(15).U16(15).U16(15).U16(15).U16(15).U16(256)}}}), u"0xbe (MULBLANK) 记录无效"}},
        {"RSTRING runs beyond its bytes", {Workbook({}, {{{0x00D6, TPayload().Bytes(Cell(0, 0)).String16(u"ab").U16(3).U16(0).U16(1)}}}), u"0xd6 (RSTRING) 记录无效"}},
    };
    for (const auto& [name, expectation] : cases) EXPECT_EQ(WideToUtf8(ErrorOf(expectation.first)), WideToUtf8(expectation.second)) << name;
}

TEST(XlsReader, EachLoadStartsFromAnEmptyModelAndAFailedOneLeavesItEmpty)
{
    TXlsWorkbook book(Metrics);
    const TBytes good = Workbook({}, {{{0x0203, TPayload().Bytes(Cell(0, 0)).Double(1)}}});
    // Loading the same stream twice must leave one sheet and one BOUNDSHEET, not two of each.
    book.LoadFromStream(good);
    book.LoadFromStream(good);
    EXPECT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Globals.BoundSheets.size(), 1u);
    // The NUMBER has no value bytes, so the load throws and the model is left empty rather than
    // holding the earlier contents.
    EXPECT_THROW(book.LoadFromStream(Workbook({}, {{{0x0203, Cell(0, 0)}}})), EXlsError);
    EXPECT_TRUE(book.Sheets.empty());
    EXPECT_TRUE(book.Globals.BoundSheets.empty());
}

TBytes FixtureStream(const char* name)
{
    // The fixture is a compound file; the BIFF stream inside it is the one named "Workbook".
    std::ifstream file(std::string(VELA_FIXTURES_DIR) + "/xls/" + name, std::ios::binary);
    const TBytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return TGdCompoundFile::LoadFromBytes(bytes).FindStream(u"Workbook")->Data;
}

// Record boundaries of a stream, read from the headers alone.
std::vector<std::size_t> RecordStarts(const TBytes& stream)
{
    std::vector<std::size_t> starts;
    // Each header is a two-byte kind, then a two-byte length, so the next record starts at 4 +
    // length. Scanning stops once fewer than 4 bytes remain, so a record whose length runs past
    // the end is still listed.
    for (std::size_t pos = 0; pos + 4 <= stream.size(); pos += 4 + GetU16LE(&stream[pos + 2])) starts.push_back(pos);
    return starts;
}

// Cut at every record boundary and inside every record header, and every length field changed:
// the reader loads or raises EXlsError, never anything else.
TEST(XlsReader, TruncatedAndAlteredFixturesNeverCrash)
{
    const TBytes stream = FixtureStream("workbook.xls");
    const std::vector<std::size_t> starts = RecordStarts(stream);
    // More than 100 records ensures the cuts and edits below reach many kinds of record.
    ASSERT_GT(starts.size(), 100u);
    const auto tryLoad = [](const TBytes& bytes) {
        try {
            TXlsWorkbook book(Metrics);
            book.LoadFromStream(bytes);
        } catch (const EXlsError&) {
        }
    };
    // Each stream is cut at the record start, in the middle of its header, and one byte into its
    // payload.
    for (const std::size_t start : starts)
        for (const std::size_t cut : {start, start + 2, start + 5})
            if (cut <= stream.size()) tryLoad(TBytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut)));
    for (const std::size_t start : starts) {
        // The length field is set to 0, to half, to one more than its value and to 0xFFFF. Each
        // change shifts every later header the reader sees.
        const std::uint16_t length = GetU16LE(&stream[start + 2]);
        for (const std::uint16_t altered : {std::uint16_t{0}, std::uint16_t(length / 2), std::uint16_t(length + 1), std::uint16_t{0xFFFF}}) {
            TBytes bytes = stream;
            PutU16LE(&bytes[start + 2], altered);
            tryLoad(bytes);
        }
    }
}

TEST(XlsReader, CompoundFilesWithoutBiff8WorkbookAreRefused)
{
    const auto messageOf = [](const TGdCompoundFile& file) {
        TVlWorkbook workbook(Metrics);
        try {
            // Round-trips the compound file through bytes, so the load sees the same input as a
            // file on disk.
            workbook.LoadFromBytes(file.SaveToBytes());
        } catch (const EGdError& error) {
            return WideToUtf8(error.Message());
        }
        return std::string("<loaded>");
    };
    TGdCompoundFile biff5;
    // A stream named "Book" with a BIFF5 BOF must give the unsupported-version message.
    biff5.SetStream(u"Book", TBiffBuilder().Bof(0x0005, 0x0500).Eof().Bytes());
    EXPECT_EQ(messageOf(biff5), "不支持 Excel 5.0/95 格式的工作簿");
    TGdCompoundFile other;
    // A compound file with no workbook stream at all.
    other.SetStream(u"WordDocument", {1, 2, 3});
    EXPECT_EQ(messageOf(other), "文件中没有工作簿数据");
}

} // namespace
