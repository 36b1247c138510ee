// The XLS writer's records byte by byte, and the layout of the stream: globals, sheet substreams,
// row blocks with their DBCELL records and the positions patched into BOUNDSHEET and INDEX.
#include "XlsWriteSupport.h"

#include <gtest/gtest.h>

namespace {

const TGdFixedTextMetrics Metrics;

// Two sheets: numbers, a text, a blank, a merge, a column, a row height and frozen panes.
std::vector<std::uint8_t> SampleStream()
{
    TXlsWorkbook model(Metrics);
    TXlsWorkbookBuilder builder(model);
    TXlsWorkSheet& first = builder.AddSheet(u"数据");
    builder.AddNumber(first, 0, 0, 15, 1.5);
    builder.AddText(first, 0, 2, 15, u"ab");
    builder.AddBlank(first, 1, 1, 15);
    builder.AddMergedRange(first, 1, 1, 2, 3);
    builder.SetColumn(first, 2, 100, false, 15);
    builder.SetRowHeight(first, 1, 600);
    builder.SetPane(first, 1, 2, 2, 1);
    builder.AddSheet(u"第二");
    builder.Finish();
    return WriteXlsStream(model);
}

// One expected record: a label for failure messages, the kind, which occurrence of that kind
// counting from 0, and the payload as lowercase hex.
struct TRecordCase {
    const char* What;
    std::uint16_t Kind;
    int Occurrence;
    const char* Hex;
};

TEST(XlsWriteRecords, BytesOfEachRecord)
{
    const auto records = SplitRecords(SampleStream());
    // Payloads come from SampleStream, and spaces inside some hex strings are erased before
    // comparing. In COLINFO, 800c is 3200 little-endian, 32 times the width 100. In the second
    // ROW, 5802 is 600, the height set for row 1.
    const TRecordCase cases[] = {
        {"globals BOF", 0x0809, 0, "00060500000000000000000000000000"},
        {"INTERFACEHDR", 0x00E1, 0, "b004"},
        {"MMS", 0x00C1, 0, "0000"},
        {"INTERFACEEND", 0x00E2, 0, ""},
        {"WINDOW1", 0x003D, 0, "e0014b008b29a02338000000000001005802"},
        {"first FONT", 0x0031, 0, "f0000000ff7f900100000000860002018b5b534f"},
        {"small FONT", 0x0031, 5, "b4000000ff7f900100000000860002018b5b534f"},
        {"FORMAT 5", 0x041E, 0, "0500" "1300" "01" "2200e5ff2200" "23002c002300230030003b00" "2200e5ff2200" "5c002d0023002c00230023003000"},
        {"XF 0", 0x00E0, 0, "00000000f5ff100000000000000000000000c020"},
        {"XF 15", 0x00E0, 15, "000000000100100000000000000000000000c020"},
        {"STYLE Percent", 0x0293, 0, "108005ff"},
        {"STYLE Normal", 0x0293, 1, "008000ff"},
        {"empty SST", 0x00FC, 0, "0000000000000000"},
        {"EXTSST", 0x00FF, 0, "0800"},
        {"sheet BOF", 0x0809, 1, "00061000000000000000000000000000"},
        {"CALCMODE", 0x000D, 0, "0100"},
        {"CALCCOUNT", 0x000C, 0, "6400"},
        {"REFMODE", 0x000F, 0, "0100"},
        {"ITERATION", 0x0011, 0, "0000"},
        {"DELTA", 0x0010, 0, "fca9f1d24d62503f"},
        {"SAVERECALC", 0x005F, 0, "0100"},
        {"GRIDSET", 0x0082, 0, "0100"},
        {"GUTS", 0x0080, 0, "0000000000000000"},
        {"DEFAULTROWHEIGHT", 0x0225, 0, "00001d01"},
        {"WSBOOL", 0x0081, 0, "c104"},
        {"DEFCOLWIDTH", 0x0055, 0, "0800"},
        {"COLINFO", 0x007D, 0, "02000200" "800c" "0f0000000000"},
        {"DIMENSIONS", 0x0200, 0, "00000000020000000000030000 00"},
        {"ROW with cells", 0x0208, 0, "000000000300" "1d01" "00000000c0010000"},
        {"ROW with its height", 0x0208, 1, "010001000200" "5802" "00000000c0010000"},
        {"NUMBER", 0x0203, 0, "000000000f00000000000000f83f"},
        {"LABEL", 0x0204, 0, "000002000f000200016100 6200"},
        {"BLANK", 0x0201, 0, "010001000f00"},
        {"WINDOW2 of the selected sheet", 0x023E, 0, "be0600000000400000000000000000000000"},
        {"WINDOW2 of another sheet", 0x023E, 1, "b60000000000400000000000000000000000"},
        {"PANE", 0x0041, 0, "01000200020001000300"},
        {"MERGEDCELLS", 0x00E5, 0, "01000100020001000300"},
        {"empty MERGEDCELLS", 0x00E5, 1, "0000"},
        {"SELECTION", 0x001D, 0, "030000000000000100000000000000"},
        {"PHONETIC", 0x00EF, 0, "060037000000"},
    };
    for (const TRecordCase& c : cases) {
        const TWrittenRecord* record = FindRecord(records, c.Kind, c.Occurrence);
        ASSERT_NE(record, nullptr) << c.What;
        std::string expected = c.Hex;
        std::erase(expected, ' ');
        EXPECT_EQ(HexOf(record->Payload), expected) << c.What;
    }
    EXPECT_EQ(records.back().Kind, 0);
    EXPECT_TRUE(records.back().Payload.empty());
}

TEST(XlsWriteRecords, BoundSheetsPointAtTheirSheets)
{
    const auto stream = SampleStream();
    const auto records = SplitRecords(stream);
    for (int i = 0; i < 2; ++i) {
        const TWrittenRecord* bound = FindRecord(records, 0x0085, i);
        ASSERT_NE(bound, nullptr);
        // Each BOUNDSHEET payload begins with the stream position of its sheet's BOF. 6 bytes past
        // it, after the 4-byte header and the version, lies the type 0x0010 that the sheet BOF
        // case also carries.
        const std::uint32_t position = GetU32LE(bound->Payload.data());
        EXPECT_EQ(GetU16LE(&stream[position]), 0x0809);
        EXPECT_EQ(GetU16LE(&stream[position + 6]), 0x0010);
    }
}

TEST(XlsWriteRecords, EmptySheetHasNoBlocksAndEmptyRanges)
{
    TXlsWorkbook model(Metrics);
    TXlsWorkbookBuilder builder(model);
    builder.AddSheet(u"");
    builder.Finish();
    const auto records = SplitRecords(WriteXlsStream(model));
    // An empty name becomes Sheet1 for the first sheet.
    EXPECT_EQ(model.Sheets[0]->Name, u"Sheet1");
    // With no row block, INDEX has only its 16 fixed bytes, DIMENSIONS is all zero and MERGEDCELLS
    // holds a zero count.
    EXPECT_EQ(FindRecord(records, 0x020B)->Payload.size(), 16u);
    EXPECT_EQ(HexOf(FindRecord(records, 0x0200)->Payload), "0000000000000000000000000000");
    EXPECT_EQ(HexOf(FindRecord(records, 0x00E5)->Payload), "0000");
    EXPECT_EQ(CountRecords(records, 0x00D7), 0u);
}

// 40 rows write two blocks of 32 and 8 ROW records; INDEX holds the position of DEFCOLWIDTH and
// of both DBCELL records, and each DBCELL leads back to its block's first ROW and to each row's
// first cell.
TEST(XlsWriteRecords, RowBlocksAndTheirDbCells)
{
    TXlsWorkbook model(Metrics);
    TXlsWorkbookBuilder builder(model);
    TXlsWorkSheet& sheet = builder.AddSheet(u"S");
    for (int row = 0; row < 40; ++row) {
        builder.AddNumber(sheet, row, 1, 15, row);
        builder.AddText(sheet, row, 3, 15, u"x");
    }
    builder.Finish();
    const auto stream = WriteXlsStream(model);
    const auto records = SplitRecords(stream);
    const TWrittenRecord* index = FindRecord(records, 0x020B);
    // INDEX has 16 fixed bytes plus one 4-byte position per block. Bytes 4 to 11 hold the first
    // row 0 and 40, one past the last row; bytes 12 to 15 hold the position of DEFCOLWIDTH.
    ASSERT_EQ(index->Payload.size(), 16u + 2 * 4);
    EXPECT_EQ(GetU32LE(&index->Payload[4]), 0u);
    EXPECT_EQ(GetU32LE(&index->Payload[8]), 40u);
    EXPECT_EQ(GetU32LE(&index->Payload[12]), FindRecord(records, 0x0055)->Position);
    for (int block = 0; block < 2; ++block) {
        const TWrittenRecord* dbCell = FindRecord(records, 0x00D7, block);
        ASSERT_NE(dbCell, nullptr);
        EXPECT_EQ(GetU32LE(&index->Payload[16 + 4 * static_cast<std::size_t>(block)]), dbCell->Position);
        // A DBCELL's first 4 bytes give the distance back to its block's first ROW record.
        const std::size_t firstRow = dbCell->Position - GetU32LE(dbCell->Payload.data());
        EXPECT_EQ(GetU16LE(&stream[firstRow]), 0x0208);
        EXPECT_EQ(GetU16LE(&stream[firstRow + 4]), block * 32);
        const std::size_t rows = block == 0 ? 32 : 8;
        ASSERT_EQ(dbCell->Payload.size(), 4 + 2 * rows);
        // A ROW record is 20 bytes with its header, so firstRow + 20 is the second ROW. The first
        // offset skips the remaining ROW records to the first cell: 31 × 20 = 620 in block 0 and 7
        // × 20 = 140 in block 1. Each later offset steps over the previous row's NUMBER (18 bytes)
        // and its LABEL of "x" (15 bytes).
        std::size_t cell = firstRow + 20;
        for (std::size_t r = 0; r < rows; ++r) {
            cell += GetU16LE(&dbCell->Payload[4 + 2 * r]);
            EXPECT_EQ(GetU16LE(&stream[cell]), 0x0203);
            EXPECT_EQ(GetU16LE(&stream[cell + 4]), block * 32 + r);
        }
    }
}

TEST(XlsWriteRecords, ColumnsWithEqualSettingsShareACollInfoOnlyWhenAdjacent)
{
    TXlsWorkbook model(Metrics);
    TXlsWorkbookBuilder builder(model);
    TXlsWorkSheet& sheet = builder.AddSheet(u"S");
    // Columns 0 to 2 have equal settings and are adjacent, so one COLINFO spans them. Column 3
    // differs only in being hidden and gets its own. Column 5 matches 0 to 2, but unset column 4
    // lies between, so it stands alone.
    for (const int col : {0, 1, 2, 5}) builder.SetColumn(sheet, col, 64, false, 15);
    builder.SetColumn(sheet, 3, 64, true, 15);
    builder.Finish();
    const auto records = SplitRecords(WriteXlsStream(model));
    std::vector<std::string> spans;
    // The loop condition binds the next COLINFO and ends when FindRecord returns nullptr.
    for (int i = 0; const TWrittenRecord* record = FindRecord(records, 0x007D, i); ++i)
        spans.push_back(std::to_string(GetU16LE(&record->Payload[0])) + "-" + std::to_string(GetU16LE(&record->Payload[2])));
    EXPECT_EQ(spans, (std::vector<std::string>{"0-2", "3-3", "5-5"}));
}

} // namespace

namespace {

// The writer keeps its bytes in blocks: a field patched across two blocks, records across a block
// edge, and the pieces read in order give the same bytes as the stream taken whole.
TEST(XlsWriteRecords, StreamBytesSpanBlocksAndPatchAcrossTheirEdges)
{
    TXlsWriter out;
    std::vector<std::uint8_t> expected;
    std::vector<std::uint8_t> payload(8000);
    // The expected bytes are built by hand. Header 03 02 40 1F is kind 0x0203 and length 8000
    // (0x1F40), both little-endian, so ten records make 10 × 8004 = 80040 bytes.
    for (int i = 0; i < 10; ++i) {
        std::fill(payload.begin(), payload.end(), static_cast<std::uint8_t>(i));
        out.Record(0x0203, payload);
        expected.insert(expected.end(), {0x03, 0x02, 0x40, 0x1F});
        expected.insert(expected.end(), payload.begin(), payload.end());
    }
    const std::uint8_t patched[] = {0x01, 0x02, 0x03, 0x04};
    // Position 0 overwrites the first header. At 65534 the patched field crosses from the first
    // block into the second. 80000 falls in the last payload, which runs from 72040 to 80040.
    for (const std::size_t position : {std::size_t{0}, std::size_t{65534}, std::size_t{80000}}) {
        out.PatchU32(position, 0x04030201);
        std::copy_n(patched, 4, expected.begin() + static_cast<std::ptrdiff_t>(position));
    }
    EXPECT_EQ(out.Position(), expected.size());
    std::vector<std::uint8_t> joined;
    for (const std::span<const std::uint8_t> piece : out.Pieces()) joined.insert(joined.end(), piece.begin(), piece.end());
    EXPECT_EQ(joined, expected);
    // The 80040 bytes come out as two pieces, and Take returns them as one vector equal to the
    // whole.
    EXPECT_EQ(out.Pieces().size(), 2u);
    EXPECT_EQ(out.Take(), expected);
}

} // namespace
