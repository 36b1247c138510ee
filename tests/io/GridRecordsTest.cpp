/*
 * Tests the grid file's record layer. For each record struct, Write must give a payload equal byte
 * for byte to bytes built by hand, and Read must turn those bytes back into the same payload.
 * Short payloads, counts or lengths past the bytes present, reversed ranges and non-finite numbers
 * must raise EGdError naming the record kind. The 10-byte extended float conversion is checked
 * against worked bit patterns, TGdWriter and TGdReader against the long length form and cut
 * streams, and TGdRecordList against interning by payload.
 */
#include "io/GdExtendedFloat.h"
#include "io/GdGridRecordLayouts.h"

#include "support/BiffBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Writes a U16 count of UTF-16 units, then the units at two bytes each; this is the form of every
// string field below. For example, u"t" gives 01 00 followed by two bytes.
TPayload Text(TPayload payload, WideStringView text) { return payload.U16(static_cast<std::uint16_t>(text.size())).Chars(text, true); }

TPayload Zeros(std::size_t count)
{
    TPayload payload;
    for (std::size_t i = 0; i < count; ++i) payload.U8(0);
    return payload;
}

// The 10 bytes that DoubleToExtended makes, as a NUMBER cell carries them after its header.
TPayload Extended(double value)
{
    const TGdExtendedBytes bytes = DoubleToExtended(value);
    return TPayload().Bytes(TBytes(bytes.begin(), bytes.end()));
}

// Returns the text of the EGdError the action raises, or "no error" when it returns normally. Any
// other exception passes through to the test.
std::string Message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EGdError& error) {
        return error.what();
    }
    return "no error";
}

// One layout: the record as its struct writes it, the bytes built by hand from the layout's
// table, and reading those bytes back through the struct.
struct TLayoutCase {
    std::string Label;
    TGdDataRecord Written;
    TBytes Expected;
    std::function<TGdDataRecord(const TGdDataRecord&)> Reread;
};

template <class T>
TLayoutCase Layout(std::string label, const T& value, TBytes bytes)
{
    // Reread reads with T::Read and then writes again, so a round trip is compared as bytes rather
    // than field by field. A field that Read drops or changes shows up as a byte difference.
    return {std::move(label), value.Write(), std::move(bytes), [](const TGdDataRecord& record) { return T::Read(record).Write(); }};
}

// Cell records are read into an out parameter under a layout version. These cases use
// GdCellVersionTyped, whose header is the 12 bytes CellHeader builds.
TLayoutCase CellLayout(std::string label, const TGdCellRecord& value, TBytes bytes)
{
    return {std::move(label), value.Write(), std::move(bytes), [](const TGdDataRecord& record) {
                TGdCellRecord cell;
                TGdCellRecord::Read(record, GdCellVersionTyped, cell);
                return cell.Write();
            }};
}

// The row and column as U32, then the XF index, then a U16 that the cases fill from the cell's
// control field. For example, INTEGER {5, 3, 2, cellCheckBox} becomes CellHeader(5, 3, 2, 2), and
// BLANK's cellComboBox becomes 4.
TPayload CellHeader(std::int32_t row, std::int32_t col, std::uint16_t xf, std::uint16_t type)
{
    return TPayload().U32(static_cast<std::uint32_t>(row)).U32(static_cast<std::uint32_t>(col)).U16(xf).U16(type);
}

TEST(GridRecords, EveryKindWritesAndReadsItsLayout)
{
    TGdCellRecord integer{5, 3, 2, cellCheckBox, TGdCellValueKind::cvkInteger, 0, -9, {}};
    TGdCellRecord number{70000, 1, 0, cellTextBox, TGdCellValueKind::cvkNumber, 2.5, 0, {}};
    TGdCellRecord label{1, 2, 7, cellDefault, TGdCellValueKind::cvkText, 0, 0, u"中文"};
    TGdCellRecord formula{1, 2, 0, cellTextBox, TGdCellValueKind::cvkFormula, 0, 0, u"A1+1"};
    TGdCellRecord blank{4, 4, 3, cellComboBox, TGdCellValueKind::cvkBlank, 0, 0, {}};
    TGdXFRecord xf;
    xf.FontIndex = 1;
    xf.FormatIndex = 50;
    xf.BorderColor.fill(0x11223344);
    xf.BorderStyle.fill(2);
    xf.HorzAlign = 2;
    xf.VertAlign = 1;
    xf.Options = 5;
    xf.ExtraValue = 9;
    xf.BgColor = 0xFF;
    xf.FontColor = 0x80000008;
    xf.Indent = 3;
    xf.AttrMask = 0x1D;
    // XF layout: font and format indexes, ten border colours, ten border styles, the two
    // alignments as bytes, four U32s, the indent, three zero bytes and the attribute mask.
    TPayload xfBytes;
    xfBytes.U16(1).U16(50);
    for (int i = 0; i < 10; ++i) xfBytes.U32(0x11223344);
    for (int i = 0; i < 10; ++i) xfBytes.U8(2);
    xfBytes.U8(2).U8(1).U32(5).U32(9).U32(0xFF).U32(0x80000008).U8(3).U8(0).U8(0).U8(0x1D);
    TPayload fontBytes;
    // The two-unit face takes 4 bytes and 60 zero bytes follow, so the face field here is 64
    // bytes.
    fontBytes.U32(static_cast<std::uint32_t>(-16)).U8(2).U8(5).U8(134).U8(0).Chars(u"宋体", true).Bytes(Zeros(60));
    TPayload rowBytes;
    // 20 bytes. The level (2) sits at offset 16 and the flags (5) at offset 18;
    // EdgeCasesOfTheLayouts trims this tail.
    rowBytes.U16(8).U16(1).U16(12).U16(300).U32(0).U8(0x80).U8(1).U16(4).U16(2).U16(5);
    TPayload rowExBytes;
    // A row past 65,535 takes a U32 row, making 22 bytes; the level of -1 is written as 0xFFFF.
    rowExBytes.U32(70000).U16(0).U16(12).U16(300).U32(0).U8(0).U8(0).U16(0).U16(0xFFFF).U16(4);
    TPayload setupBytes;
    setupBytes.U16(9).U16(150).U32(3).U32(0).U16(0x0082).U16(0x0008).Double(210).Double(297).U32(40).U32(0).U16(8);
    // Row, column, flags, reserved, index, count, shown rows, text, reserved, the item pairs, reserved.
    const TPayload comboBytes = TPayload().U32(2).U32(3).U16(0).U16(0).U32(static_cast<std::uint32_t>(-1)).U32(2).U16(6).U32(0).Bytes(Zeros(8))
                     .U32(4).U32(0).U32(5).U32(0).Bytes(Zeros(4));
    // Six doubles, then a flag byte.
    TPayload margins;
    for (const double mm : {10.0, 11.0, 12.0, 13.0, 14.0, 15.0}) margins.Double(mm);
    margins.U8(0);
    // A flag byte, then twelve U32s, here 1 to 12.
    TPayload printRange;
    printRange.U8(0);
    for (std::uint32_t v = 1; v <= 12; ++v) printRange.U32(v);

    // Labels are load-bearing: the one-byte-short check below picks the kinds with optional tails
    // by label or label prefix.
    const std::vector<TLayoutCase> cases{
        Layout("BOF", TGdBofRecord{0x0800, 0x10}, TPayload().U16(0x0800).U16(0x10).Bytes(Zeros(12))),
        Layout("FONT", TGdFontRecord{-16, 2, 5, 134, u"宋体"}, fontBytes),
        Layout("FONTNAME", TGdFontNameRecord{3, u"A long face"}, Text(TPayload().U16(3), u"A long face")),
        Layout("XF", xf, xfBytes),
        Layout("FORMAT", TGdFormatRecord{164, u"0.00%"}, Text(TPayload().U16(164), u"0.00%")),
        Layout("BOUNDSHEET", TGdBoundSheetRecord{true, u"表1"}, TPayload().U32(0).U8(1).U8(0).U8(2).Chars(u"表1", true)),
        Layout("IMAGE", TGdImageRecord{2, {0xFF, 0xD8}}, TPayload().U16(2).U16(0).U8(0xFF).U8(0xD8)),
        Layout("IMAGE without a picture", TGdImageRecord{}, TBytes{}),
        Layout("DIMENSIONS", TGdDimensionsRecord{1, 99, 1, 25}, TPayload().U32(1).U32(99).U16(1).U16(25).U16(0)),
        Layout("ROW", TGdRowRecord{8, 1, 12, 300, true, 4, 2, 5}, rowBytes),
        Layout("ROW past 65,535", TGdRowRecord{70000, 0, 12, 300, false, 0, -1, 4}, rowExBytes),
        Layout("COLINFO", TGdColInfoRecord{2, 4, 1500, 3, 0, cellRadioBox}, TPayload().U16(2).U16(4).U16(1500).U16(3).U16(0).U16(3)),
        Layout("MERGEDCELLS", TGdMergedCellsRecord{false, {{1, 2, 3, 4}}}, TPayload().U16(1).U16(1).U16(2).U16(3).U16(4)),
        Layout("MERGEDCELLS with 0 ranges", TGdMergedCellsRecord{}, TPayload().U16(0)),
        Layout("MERGEDCELLSEX", TGdMergedCellsRecord{true, {{70000, 70001, 1, 2}}}, TPayload().U32(1).U32(70000).U32(70001).U32(1).U32(2)),
        CellLayout("INTEGER", integer, CellHeader(5, 3, 2, 2).U32(static_cast<std::uint32_t>(-9))),
        CellLayout("NUMBER", number, CellHeader(70000, 1, 0, 1).Bytes(Extended(2.5))),
        CellLayout("LABEL", label, Text(CellHeader(1, 2, 7, 0), u"中文")),
        CellLayout("FORMULA", formula, Text(CellHeader(1, 2, 0, 1).Bytes(Zeros(16)), u"A1+1")),
        CellLayout("BLANK", blank, CellHeader(4, 4, 3, 4)),
        Layout("TAG", TGdCellTextRecord{grkTag, 3, 4, u"t"}, Text(TPayload().U32(3).U32(4), u"t")),
        Layout("HINT", TGdCellTextRecord{grkHint, 3, 4, u""}, Text(TPayload().U32(3).U32(4), u"")),
        Layout("POSTIL", TGdCellTextRecord{grkPostil, 0, 1, u"批注"}, Text(TPayload().U32(0).U32(1), u"批注")),
        Layout("CELLNAME", TGdCellTextRecord{grkCellName, 2, 2, u"Total"}, Text(TPayload().U32(2).U32(2), u"Total")),
        Layout("COLNAME", TGdColTextRecord{grkColName, 5, u"Price"}, Text(TPayload().U32(5), u"Price")),
        Layout("COLTAG", TGdColTextRecord{grkColTag, 5, u"x"}, Text(TPayload().U32(5), u"x")),
        Layout("COLFORMULA", TGdColTextRecord{grkColFormula, 5, u"B1*2"}, Text(TPayload().U32(5), u"B1*2")),
        Layout("PAGEMARGIN", TGdPageMarginRecord{{10, 11, 12, 13, 14, 15}}, margins),
        Layout("PAGESETUP", TGdPageSetupRecord{9, 150, 3, 0x0082, 0x0008, 210, 297, 40, 0, 8}, setupBytes),
        Layout("PRINTRANGE", TGdPrintRangeRecord{false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, printRange),
        Layout("REPORTTITLE", TGdReportTitleRecord{2, 30, true, u"报表"}, Text(TPayload().U16(2).U32(30).U8(1), u"报表")),
        Layout("PAGEHEADER", TGdPageLineRecord{grkPageHeader, 1, 0, 2, 20, false, u"页眉"},
               Text(TPayload().U16(1).U32(0).U32(2).U32(20).U8(0), u"页眉")),
        Layout("PAGEFOOTER", TGdPageLineRecord{grkPageFooter, 0, 1, 1, 0, true, u""}, Text(TPayload().U16(0).U32(1).U32(1).U32(0).U8(1), u"")),
        Layout("CHECKBOXDATA", TGdCheckBoxDataRecord{2, 3, 4, 5}, TPayload().U32(2).U32(3).U32(0).U32(4).U32(5)),
        Layout("COMBOBOXDATA", TGdComboBoxDataRecord{2, 3, false, -1, 6, {4, 5}}, comboBytes),
        Layout("RADIOBOXDATA", TGdRadioBoxDataRecord{2, 3, 1, 2, {4}}, TPayload().U32(2).U32(3).U32(0).U16(1).U16(1).U16(0).U16(2).U32(4).U32(0).Bytes(Zeros(4))),
    };
    for (const TLayoutCase& c : cases) {
        // The struct's own bytes must equal the hand-built table.
        EXPECT_EQ(c.Written.Payload, c.Expected) << c.Label << ": written";
        // The hand-built bytes are read as if from a file, then rewritten.
        EXPECT_EQ(c.Reread({c.Written.Kind, c.Expected}).Payload, c.Expected) << c.Label << ": read back";
        // An empty payload, such as IMAGE without a picture, has no byte to cut.
        if (c.Expected.empty()) continue;
        TGdDataRecord cut{c.Written.Kind, c.Expected};
        cut.Payload.pop_back();
        // Every kind refuses a payload one byte short, except the few with optional tails.
        const bool optionalTail = c.Label.starts_with("ROW") || c.Label == "PAGESETUP" || c.Label == "BOF" ||
                                  c.Label.starts_with("COMBO") || c.Label.starts_with("RADIO") || c.Label.starts_with("IMAGE") ||
                                  c.Label == "DIMENSIONS" || c.Label == "PAGEMARGIN";
        if (!optionalTail) {
            // Reading the cut payload must raise; Message turns the exception into text so that
            // the failure names the kind.
            EXPECT_NE(Message([&] { c.Reread(cut); }), "no error") << c.Label << ": one byte short";
        }
    }
}

TEST(GridRecords, EdgeCasesOfTheLayouts)
{
    // A ROW of 18 bytes has its level but no flags; one of 16 bytes neither.
    const TBytes row20 = TPayload().U16(8).U16(1).U16(12).U16(300).U32(0).U8(0).U8(0).U16(0).U16(2).U16(5);
    // The level is read from offsets 16–17 and the flags from 18–19. A field the payload does not
    // reach reads as a default: 0 for flags, -1 for the level.
    EXPECT_EQ(TGdRowRecord::Read({grkRow, TBytes(row20.begin(), row20.begin() + 18)}).Level, 2);
    EXPECT_EQ(TGdRowRecord::Read({grkRow, TBytes(row20.begin(), row20.begin() + 18)}).Flags, 0);
    EXPECT_EQ(TGdRowRecord::Read({grkRow, TBytes(row20.begin(), row20.begin() + 16)}).Level, -1);
    // A PAGESETUP of 14 bytes has zeros from offset 14 on.
    const TGdPageSetupRecord shortSetup = TGdPageSetupRecord::Read({grkPageSetup, TPayload().U16(9).U16(100).U32(1).U32(0).U16(2)});
    EXPECT_EQ(shortSetup.Flags, 0);
    EXPECT_EQ(shortSetup.PaperWidthMM, 0);
    EXPECT_EQ(shortSetup.Options, 2);
    // An index past the combo's items reads as none, as older files wrote -1 in 16 bits.
    const TBytes oldCombo = TPayload().U32(0).U32(1).U16(1).U16(0).U32(0xFFFF).U32(1).U16(8).U32(0).Bytes(Zeros(8)).U32(1).U32(0);
    // 0xFFFF is 65,535, which is past the record's single item, so Read returns -1 rather than
    // that index.
    EXPECT_EQ(TGdComboBoxDataRecord::Read({grkComboBoxData, oldCombo}).ItemIndex, -1);
    // Radio groups of 0 columns have one.
    const TBytes radio = TPayload().U32(0).U32(1).U32(0).U16(0).U16(0).U16(0).U16(0);
    // The fourth U16 is the column count; a stored 0 comes back as 1.
    EXPECT_EQ(TGdRadioBoxDataRecord::Read({grkRadioBoxData, radio}).Columns, 1);
    // A sheet name of 255 units is the longest the count holds.
    const WideString name(255, u'名');
    // The BOUNDSHEET name length is the single byte before the units, so 255 units is the most it
    // can count.
    EXPECT_EQ(TGdBoundSheetRecord::Read(TGdBoundSheetRecord{false, name}.Write()).Name, name);
    // A font's face name stops at its first zero unit.
    EXPECT_EQ(TGdFontRecord::Read(TGdFontRecord{-12, 0, 0, 0, u"Arial"}.Write()).Name, u"Arial");
    // Positions of the oldest layout are 16-bit.
    TGdCellRecord cell;
    // The 16-bit layout puts two U16 positions and a zero U16 before the text, instead of the
    // typed layout's U32 positions.
    TGdCellRecord::Read({grkLabel, Text(TPayload().U16(3).U16(2).U16(0), u"x")}, GdCellVersion16, cell);
    EXPECT_EQ(cell.Row, 3);
    EXPECT_EQ(cell.Col, 2);
    EXPECT_EQ(cell.Text, u"x");
}

// Counts and lengths are checked against the bytes that are there.
TEST(GridRecords, CountsBeyondThePayloadAreRefused)
{
    struct TCase {
        const char* Label;
        TGdDataRecord Record;
        const char* Message;
    };
    // Each payload claims more than follows it. A merge count of 2 comes with one range, and a
    // first row of 5 with a last row of 1. Combo counts of 0x10000000 or 0xFFFFFFFF come with no
    // items, and a radio count of 3 with one pair. Text lengths of 10, 3 and 4 units come with one
    // or no units, and an image name of 100 with one byte. A row of 0xFFFFFFFF reads as negative,
    // columns 5 to 4 are reversed, and the numbers are infinite or NaN.
    const std::vector<TCase> cases{
        {"merge count", {grkMergedCells, TPayload().U16(2).U16(1).U16(1).U16(2).U16(2)}, "0xe5 记录无效"},
        {"merge turned round", {grkMergedCells, TPayload().U16(1).U16(5).U16(1).U16(2).U16(2)}, "0xe5 记录无效"},
        {"combo items", {grkComboBoxData, TPayload().U32(0).U32(1).U16(1).U16(0).U32(0).U32(0x10000000).U16(8).U32(0).Bytes(Zeros(8))}, "0x200b 记录无效"},
        {"combo negative count", {grkComboBoxData, TPayload().U32(0).U32(1).U16(1).U16(0).U32(0).U32(0xFFFFFFFF).U16(8).U32(0).Bytes(Zeros(8))}, "0x200b 记录无效"},
        {"radio items", {grkRadioBoxData, TPayload().U32(0).U32(1).U32(0).U16(0).U16(3).U16(0).U16(1).U32(1).U32(0)}, "0x200d 记录无效"},
        {"label text", {grkLabel, TPayload().Bytes(CellHeader(1, 1, 0, 0)).U16(10).U16(u'x')}, "0x204 记录无效"},
        {"tag text", {grkTag, TPayload().U32(1).U32(1).U16(3)}, "0x2002 记录无效"},
        {"sheet name", {grkBoundSheet, TPayload().U32(0).U8(0).U8(0).U8(4).U16(u'a')}, "0x85 记录无效"},
        {"image name", {grkImage, TPayload().U16(1).U16(100).U8(1)}, "0x2000 记录无效"},
        {"negative position", {grkHint, Text(TPayload().U32(0xFFFFFFFF).U32(1), u"h")}, "0x2003 记录无效"},
        {"column range turned round", {grkColInfo, TPayload().U16(5).U16(4).U16(0).U16(0).U16(0).U16(0)}, "0x7d 记录无效"},
        {"infinite number", {grkNumber, TPayload().Bytes(CellHeader(1, 1, 0, 0)).Bytes(Extended(std::numeric_limits<double>::infinity()))}, "0x203 记录无效"},
        {"NaN", {grkNumber, TPayload().Bytes(CellHeader(1, 1, 0, 0)).Bytes(Extended(std::nan("")))}, "0x203 记录无效"},
    };
    for (const TCase& c : cases) {
        // Dispatches on the record kind to the matching Read. LABEL and NUMBER fall to the default
        // and are read as typed cell records.
        const std::string message = Message([&] {
            switch (c.Record.Kind) {
            case grkMergedCells: TGdMergedCellsRecord::Read(c.Record); break;
            case grkComboBoxData: TGdComboBoxDataRecord::Read(c.Record); break;
            case grkRadioBoxData: TGdRadioBoxDataRecord::Read(c.Record); break;
            case grkTag:
            case grkHint: TGdCellTextRecord::Read(c.Record); break;
            case grkBoundSheet: TGdBoundSheetRecord::Read(c.Record); break;
            case grkImage: TGdImageRecord::Read(c.Record); break;
            case grkColInfo: TGdColInfoRecord::Read(c.Record); break;
            default: {
                TGdCellRecord cell;
                TGdCellRecord::Read(c.Record, GdCellVersionTyped, cell);
            }
            }
        });
        // The message is the record kind in lowercase hex, followed by fixed text.
        EXPECT_EQ(message, c.Message) << c.Label;
    }
}

TEST(GridRecords, ExtendedFloatsByHand)
{
    struct TCase {
        double Value;
        std::uint64_t Significand;
        std::uint16_t SignExponent;
    };
    // Layout: a 64-bit significand with its leading one stored, then a U16 holding the sign in bit
    // 15 and the exponent biased by 0x3FFF. For example, -2.5 is -1.25 × 2^1, giving 0xC000 and
    // 0xA000…. For 0.1, the double's 53 significant bits shifted left by 11 give …D000, with
    // exponent -4 giving 0x3FFB. max is 2^1023 × (2 - 2^-52), giving 0x43FE. denorm_min is
    // 2^-1074, stored normalised as 0x3FFF - 1074 = 0x3BCD.
    const std::vector<TCase> cases{
        {0.0, 0, 0},
        {-0.0, 0, 0x8000},
        {1.0, 0x8000000000000000, 0x3FFF},
        {-2.5, 0xA000000000000000, 0xC000},
        {0.1, 0xCCCCCCCCCCCCD000, 0x3FFB},
        {std::numeric_limits<double>::max(), 0xFFFFFFFFFFFFF800, 0x43FE},
        {std::numeric_limits<double>::denorm_min(), 0x8000000000000000, 0x3BCD},
    };
    for (const TCase& c : cases) {
        const TGdExtendedBytes bytes = DoubleToExtended(c.Value);
        EXPECT_EQ(GetU64LE(bytes.data()), c.Significand) << c.Value;
        EXPECT_EQ(GetU16LE(bytes.data() + 8), c.SignExponent) << c.Value;
        const std::optional<double> back = ExtendedToDouble(bytes.data());
        ASSERT_TRUE(back) << c.Value;
        EXPECT_EQ(*back, c.Value);
        // -0.0 compares equal to 0.0, so the sign is checked on its own.
        EXPECT_EQ(std::signbit(*back), std::signbit(c.Value));
    }
    // What a double cannot hold is refused: infinities, NaNs and numbers past its range; a value
    // more precise than a double is rounded to the nearest.
    std::uint8_t bytes[10] = {};
    PutU64LE(bytes, 0x8000000000000000);
    // 0x7FFF and 0xFFFF are the all-ones exponent with either sign. 0x5000 is 0x1001 = 4,097 above
    // the bias, past a double's largest exponent of 1,023.
    for (const std::uint16_t exponent : {std::uint16_t{0x7FFF}, std::uint16_t{0xFFFF}, std::uint16_t{0x5000}}) {
        PutU16LE(bytes + 8, exponent);
        EXPECT_FALSE(ExtendedToDouble(bytes)) << exponent;
    }
    PutU64LE(bytes, 0x8000000000000401); // 1 + 2^-53 + 2^-63: rounds up to the next double
    PutU16LE(bytes + 8, 0x3FFF);
    // 1 + 2^-53 alone lies exactly halfway between two doubles. The extra 2^-63 puts it above
    // halfway, so it must round up to 1 + 2^-52, not down to 1.0.
    EXPECT_EQ(*ExtendedToDouble(bytes), 1.0 + std::ldexp(1.0, -52));
}

TEST(GridRecords, ReaderAndWriter)
{
    // A LABEL of 40,000 Chinese characters: payload 80,014 bytes, written with the long length.
    TGdMemoryStream stream;
    TGdWriter writer(stream);
    // A 12-byte cell header plus a 2-byte count plus 40,000 × 2 bytes is 80,014, too large for a
    // 16-bit length.
    const TGdCellRecord label{1, 1, 0, 0, TGdCellValueKind::cvkText, 0, 0, WideString(40000, u'汉')};
    writer.WriteRecord(label.Write());
    writer.WriteRecord(grkEOF, {});
    const TBytes& bytes = stream.Bytes();
    // The kind sits at offset 0. The 16-bit length at offset 2 is set to 0xFFFF, and the real
    // 32-bit length follows at offset 4.
    EXPECT_EQ(GetU16LE(bytes.data() + 2), 0xFFFF);
    EXPECT_EQ(GetU32LE(bytes.data() + 4), 80014u);
    // A payload of exactly 65,535 bytes takes the long length too.
    TGdMemoryStream exact;
    TGdWriter(exact).WriteRecord(grkLabel, TBytes(0xFFFF, 0));
    // 2 + 2 + 4 header bytes, so 0xFFFF itself always marks the long form and is never used as a
    // short length.
    EXPECT_EQ(exact.Bytes().size(), 8u + 0xFFFF);

    stream.SetPosition(0);
    TGdReader reader(stream);
    EXPECT_EQ(reader.ReadRecord().Payload.size(), 80014u);
    EXPECT_EQ(reader.ReadRecord().Kind, grkEOF);
    // The stream ends after the EOF record, so a third read finds no header.
    EXPECT_EQ(Message([&] { reader.ReadRecord(); }), "读取记录失败. 文件无效");

    // A length beyond the bytes left is refused before anything is allocated.
    TGdMemoryStream lying(TPayload().U16(grkLabel).U16(0xFFFF).U32(0xFFFFFFF0).U32(0));
    // The header claims 0xFFFFFFF0 bytes, but only the 4 bytes of the trailing U32 are left.
    EXPECT_EQ(Message([&] { TGdReader(lying).ReadRecord(); }), "读取记录失败. 文件无效");
    TGdMemoryStream cutHeader(TPayload().U16(grkLabel).U8(1));
    // Three bytes, which is less than the 4-byte short header.
    EXPECT_EQ(Message([&] { TGdReader(cutHeader).ReadRecord(); }), "读取记录失败. 文件无效");
}

TEST(GridRecords, RecordListInternsByPayload)
{
    TGdRecordList list;
    // AddUnique returns the index of a record with an equal payload if there is one, and otherwise
    // appends it.
    EXPECT_EQ(list.AddUnique({grkFont, {1, 2}}), 0);
    EXPECT_EQ(list.AddUnique({grkFont, {1, 3}}), 1);
    EXPECT_EQ(list.AddUnique({grkFont, {1, 2}}), 0);
    // Called with a name, the record is added at index 2 even though its payload matches index 0.
    EXPECT_EQ(list.AddUnique({grkFont, {1, 2}}, "long name"), 2);
    EXPECT_EQ(list.Count(), 3);
}

} // namespace
