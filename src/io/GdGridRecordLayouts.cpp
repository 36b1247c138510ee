/*
 * Reads and writes the payloads of the native grid file's record kinds. Each layout's static Read
 * wraps the record's payload in a TGdFieldReader and takes its fields in a fixed order, and Write
 * appends the same fields in the same order to a new record through a chained TGdFieldWriter. Most
 * Reads first set a minimum payload size through Fields, and each field read is then
 * bounds-checked by the reader as well. Counts are checked against the bytes left before any
 * vector is reserved, and negative positions or reversed ranges call the reader's Invalid.
 * Reserved bytes are skipped on reading and written as zeros.
 */
#include "io/GdGridRecordLayouts.h"

#include <algorithm>

namespace {

// Builds the reader and raises at once when the payload is shorter than MinimumSize, the size of
// the fixed fields the kind must have; variable parts are still checked as they are read.
TGdFieldReader Fields(const TGdDataRecord& Record, std::size_t MinimumSize)
{
    TGdFieldReader reader(Record.Kind, Record.Payload);
    reader.RequireSize(MinimumSize);
    return reader;
}

// A list of shared-string pairs (the second of each pair is unused); Count checked against the
// bytes left before anything is allocated.
std::vector<std::uint32_t> ReadItemPairs(TGdFieldReader& Reader, std::uint64_t Count)
{
    // Each pair takes 8 bytes, so 3 items need 24; with 20 bytes left the record is invalid. This
    // check comes before reserve, so a corrupt count cannot trigger a huge allocation. Count is at
    // most 2^31 - 1 from the callers, so the product cannot overflow 64 bits.
    if (Count * 8 > Reader.Remaining()) Reader.Invalid();
    std::vector<std::uint32_t> items;
    items.reserve(static_cast<std::size_t>(Count));
    for (std::uint64_t i = 0; i < Count; ++i) {
        items.push_back(Reader.U32());
        // Discards the second half of the pair, which WriteItemPairs writes as 0.
        Reader.Skip(4);
    }
    return items;
}

void WriteItemPairs(TGdFieldWriter& Writer, const std::vector<std::uint32_t>& Items)
{
    for (const std::uint32_t item : Items) Writer.U32(item).U32(0);
}

} // namespace

TGdBofRecord TGdBofRecord::Read(const TGdDataRecord& Record)
{
    // Only Version and Type are required, though Write pads the record to Size, 16 bytes.
    TGdFieldReader reader = Fields(Record, 4);
    TGdBofRecord bof;
    bof.Version = reader.U16();
    bof.Type = reader.U16();
    return bof;
}

TGdDataRecord TGdBofRecord::Write() const { return TGdFieldWriter(grkBOF).U16(Version).U16(Type).Zeros(12).Take(); }

TGdFontRecord TGdFontRecord::Read(const TGdDataRecord& Record)
{
    // Size 72 is 4 bytes of height, 4 single bytes (the last reserved) and 32 name units of 2
    // bytes.
    TGdFieldReader reader = Fields(Record, Size);
    TGdFontRecord font;
    font.Height = reader.I32();
    font.Pitch = reader.U8();
    font.Style = reader.U8();
    font.Charset = reader.U8();
    reader.Skip(1);
    // Stops at the first zero unit; a name filling all 32 units has no terminator and is taken
    // whole.
    for (std::size_t i = 0; i < NameUnits; ++i) {
        const char16_t unit = reader.U16();
        if (unit == 0) break;
        font.Name.push_back(unit);
    }
    return font;
}

TGdDataRecord TGdFontRecord::Write() const
{
    TGdFieldWriter writer(grkFont);
    writer.I32(Height).U8(Pitch).U8(Style).U8(Charset).U8(0);
    // Names longer than NameUnits are cut to 32 units here.
    const std::size_t units = std::min(Name.size(), NameUnits);
    for (std::size_t i = 0; i < units; ++i) writer.U16(Name[i]);
    // Pads the unused units so the payload is always 72 bytes; "Arial" leaves 27 units, or 54 zero
    // bytes.
    writer.Zeros(2 * (NameUnits - units));
    return writer.Take();
}

TGdFontNameRecord TGdFontNameRecord::Read(const TGdDataRecord& Record)
{
    // 4 bytes cover the font index and the text's 16-bit length; the units themselves are checked
    // as Text reads them.
    TGdFieldReader reader = Fields(Record, 4);
    TGdFontNameRecord name;
    name.FontIndex = reader.U16();
    name.Name = reader.Text();
    return name;
}

TGdDataRecord TGdFontNameRecord::Write() const { return TGdFieldWriter(grkFontName).U16(FontIndex).Text(Name).Take(); }

TGdXFRecord TGdXFRecord::Read(const TGdDataRecord& Record)
{
    // Size 76 is 2+2, 10×4 border colours, 10 border styles, 2 alignments, four 32-bit values,
    // then Indent, 2 reserved bytes and AttrMask.
    TGdFieldReader reader = Fields(Record, Size);
    TGdXFRecord xf;
    xf.FontIndex = reader.U16();
    xf.FormatIndex = reader.U16();
    for (std::uint32_t& color : xf.BorderColor) color = reader.U32();
    for (std::uint8_t& style : xf.BorderStyle) style = reader.U8();
    xf.HorzAlign = reader.U8();
    xf.VertAlign = reader.U8();
    xf.Options = reader.U32();
    xf.ExtraValue = reader.U32();
    xf.BgColor = reader.U32();
    xf.FontColor = reader.U32();
    xf.Indent = reader.U8();
    // The other two reserved bytes; Write fills them with zeros.
    reader.Skip(2);
    xf.AttrMask = reader.U8();
    return xf;
}

TGdDataRecord TGdXFRecord::Write() const
{
    TGdFieldWriter writer(grkXF);
    writer.U16(FontIndex).U16(FormatIndex);
    for (const std::uint32_t color : BorderColor) writer.U32(color);
    for (const std::uint8_t style : BorderStyle) writer.U8(style);
    writer.U8(HorzAlign).U8(VertAlign).U32(Options).U32(ExtraValue).U32(BgColor).U32(FontColor);
    return writer.U8(Indent).Zeros(2).U8(AttrMask).Take();
}

TGdFormatRecord TGdFormatRecord::Read(const TGdDataRecord& Record)
{
    // As with FONTNAME, 4 bytes are the index and the text's length.
    TGdFieldReader reader = Fields(Record, 4);
    TGdFormatRecord format;
    format.Index = reader.U16();
    format.Format = reader.Text();
    return format;
}

TGdDataRecord TGdFormatRecord::Write() const { return TGdFieldWriter(grkFormat).U16(Index).Text(Format).Take(); }

TGdBoundSheetRecord TGdBoundSheetRecord::Read(const TGdDataRecord& Record)
{
    // 7 bytes are 4 ignored bytes, the hidden flag, one more ignored byte and the name's 8-bit
    // length.
    TGdFieldReader reader = Fields(Record, 7);
    TGdBoundSheetRecord sheet;
    // These 4 bytes are not kept; Write stores 0 in their place.
    reader.Skip(4);
    sheet.Hidden = reader.U8() != 0;
    reader.Skip(1);
    // An 8-bit length prefix, so the name read here has at most 255 units.
    sheet.Name = reader.ShortText();
    return sheet;
}

TGdDataRecord TGdBoundSheetRecord::Write() const
{
    return TGdFieldWriter(grkBoundSheet).U32(0).U8(Hidden ? 1 : 0).U8(0).ShortText(Name).Take();
}

TGdImageRecord TGdImageRecord::Read(const TGdDataRecord& Record)
{
    TGdImageRecord image;
    // An empty payload means no picture and leaves GraphicKind 0, which HasPicture rejects.
    if (Record.Payload.empty()) return image;
    TGdFieldReader reader = Fields(Record, 4);
    image.GraphicKind = reader.U16();
    // The length counts bytes, not text units, and the name is skipped rather than read.
    reader.Skip(reader.U16()); // the name, which nothing uses
    // Everything after the name is taken as the picture file.
    const std::span<const std::uint8_t> bytes = reader.Bytes(reader.Remaining());
    image.Bytes.assign(bytes.begin(), bytes.end());
    return image;
}

TGdDataRecord TGdImageRecord::Write() const
{
    // No picture is written as an empty payload, which Read turns back into no picture.
    if (!HasPicture()) return TGdFieldWriter(grkImage).Take();
    // The name is written with length 0, so Read skips nothing before the bytes.
    return TGdFieldWriter(grkImage).U16(GraphicKind).U16(0).Bytes(Bytes).Take();
}

TGdDefaultRowHeightRecord TGdDefaultRowHeightRecord::Read(const TGdDataRecord& Record)
{
    TGdFieldReader reader = Fields(Record, 4);
    TGdDefaultRowHeightRecord height;
    height.Options = reader.U16();
    height.HeightTwips = reader.U16();
    return height;
}

TGdDataRecord TGdDefaultRowHeightRecord::Write() const
{
    return TGdFieldWriter(grkDefaultRowHeight).U16(Options).U16(HeightTwips).Take();
}

TGdDimensionsRecord TGdDimensionsRecord::Read(const TGdDataRecord& Record)
{
    // 12 bytes are the four fields; Write adds a reserved 16-bit zero, making 14.
    TGdFieldReader reader = Fields(Record, 12);
    TGdDimensionsRecord dimensions;
    dimensions.FirstRow = reader.I32();
    dimensions.LastRow = reader.I32();
    dimensions.FirstCol = reader.U16();
    dimensions.LastCol = reader.U16();
    return dimensions;
}

TGdDataRecord TGdDimensionsRecord::Write() const
{
    return TGdFieldWriter(grkDimensions).I32(FirstRow).I32(LastRow).U16(FirstCol).U16(LastCol).U16(0).Take();
}

TGdRowRecord TGdRowRecord::Read(const TGdDataRecord& Record)
{
    // ROWEX holds the row in 32 bits; ROW in 16 bits, widened here, so a short row reads as
    // 0-65535.
    const bool extended = Record.Kind == grkRowEx;
    const std::size_t rowSize = extended ? 4 : 2;
    // 14 bytes follow the row: first column, column count, height, 4 reserved bytes, a flag byte,
    // a reserved byte and the format word.
    TGdFieldReader reader = Fields(Record, rowSize + 14);
    TGdRowRecord row;
    row.Row = extended ? reader.I32() : reader.U16();
    row.FirstCol = reader.U16();
    row.ColCount = reader.U16();
    row.HeightTwips = reader.U16();
    reader.Skip(4);
    // Bit 0x80 of this byte marks that the row has its own format.
    row.HasXF = (reader.U8() & 0x80) != 0;
    reader.Skip(1);
    const std::uint16_t xf = reader.U16();
    // Only the low 12 bits are the format index; without the flag XF keeps 0.
    if (row.HasXF) row.XF = xf & 0x0FFF;
    // Level and Flags are optional trailing fields; when absent they keep their defaults, -1 and
    // 0.
    if (reader.Remaining() >= 2) row.Level = static_cast<std::int16_t>(reader.U16());
    if (reader.Remaining() >= 2) row.Flags = reader.U16();
    return row;
}

TGdDataRecord TGdRowRecord::Write() const
{
    // Row 70000 goes into ROWEX with a 32-bit row; Row 65535 still fits ROW.
    const bool extended = Row > 0xFFFF;
    TGdFieldWriter writer(extended ? grkRowEx : grkRow);
    if (extended)
        writer.I32(Row);
    else
        writer.U16(static_cast<std::uint16_t>(Row));
    // Height keeps its low 15 bits, so 0x8120 is written as 0x0120.
    writer.U16(FirstCol).U16(ColCount).U16(HeightTwips & 0x7FFF).Zeros(4);
    writer.U8(HasXF ? 0x80 : 0).U8(HasXF ? 1 : 0).U16(HasXF ? XF & 0x0FFF : 0);
    // Level -1 is written as 0xFFFF, and Read's signed cast turns it back into -1.
    return writer.U16(static_cast<std::uint16_t>(Level)).U16(Flags).Take();
}

TGdColInfoRecord TGdColInfoRecord::Read(const TGdDataRecord& Record)
{
    // Size 12 is the six 16-bit fields.
    TGdFieldReader reader = Fields(Record, Size);
    TGdColInfoRecord info;
    info.FirstCol = reader.U16();
    info.LastCol = reader.U16();
    info.WidthTwips = reader.U16();
    info.XF = reader.U16();
    info.Reserved = reader.U16();
    info.CellType = reader.U16();
    // Checked after all fields are read; a range whose last column comes before its first is
    // invalid.
    if (info.LastCol < info.FirstCol) reader.Invalid();
    return info;
}

TGdDataRecord TGdColInfoRecord::Write() const
{
    return TGdFieldWriter(grkColInfo).U16(FirstCol).U16(LastCol).U16(WidthTwips).U16(XF).U16(Reserved).U16(CellType).Take();
}

bool TGdMergedCellsRecord::FitsShort(const TGdMergeRange& Range)
{
    // True when the largest of the four values is at most 65535.
    return std::max({Range.FirstRow, Range.LastRow, Range.FirstCol, Range.LastCol}) <= 0xFFFF;
}

TGdMergedCellsRecord TGdMergedCellsRecord::Read(const TGdDataRecord& Record)
{
    TGdMergedCellsRecord merges;
    merges.Extended = Record.Kind == grkMergedCellsEx;
    // The minimum is just the count: 16 bits in MERGEDCELLS, 32 in MERGEDCELLSEX.
    TGdFieldReader reader = Fields(Record, merges.Extended ? 4 : 2);
    const std::uint32_t count = merges.Extended ? reader.U32() : reader.U16();
    const std::size_t entrySize = merges.Extended ? 16 : 8;
    // Done in 64 bits so a large 32-bit count cannot wrap; 1000 short ranges need 8000 bytes. The
    // check precedes reserve.
    if (std::uint64_t{count} * entrySize > reader.Remaining()) reader.Invalid();
    merges.Ranges.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        TGdMergeRange range;
        if (merges.Extended) {
            // A braced list evaluates its elements left to right, so the four reads land in
            // FirstRow, LastRow, FirstCol, LastCol in stream order.
            range = {reader.I32(), reader.I32(), reader.I32(), reader.I32()};
        } else {
            range.FirstRow = reader.U16();
            range.LastRow = reader.U16();
            range.FirstCol = reader.U16();
            range.LastCol = reader.U16();
        }
        // In the short kind the values come from 16-bit reads and cannot be negative, so only a
        // reversed range fails there.
        if (range.FirstRow < 0 || range.FirstCol < 0 || range.LastRow < range.FirstRow || range.LastCol < range.FirstCol)
            reader.Invalid();
        merges.Ranges.push_back(range);
    }
    return merges;
}

TGdDataRecord TGdMergedCellsRecord::Write() const
{
    // The short branch keeps only the low 16 bits of each value, so a range that FitsShort rejects
    // does not survive this kind unchanged.
    TGdFieldWriter writer(Extended ? grkMergedCellsEx : grkMergedCells);
    if (Extended)
        writer.U32(static_cast<std::uint32_t>(Ranges.size()));
    else
        writer.U16(static_cast<std::uint16_t>(Ranges.size()));
    for (const TGdMergeRange& range : Ranges) {
        if (Extended) {
            writer.I32(range.FirstRow).I32(range.LastRow).I32(range.FirstCol).I32(range.LastCol);
        } else {
            writer.U16(static_cast<std::uint16_t>(range.FirstRow)).U16(static_cast<std::uint16_t>(range.LastRow));
            writer.U16(static_cast<std::uint16_t>(range.FirstCol)).U16(static_cast<std::uint16_t>(range.LastCol));
        }
    }
    return writer.Take();
}

bool TGdCellRecord::IsCellKind(std::uint16_t Kind)
{
    // Exactly these five kinds go through TGdCellRecord; any other kind is not a cell value.
    return Kind == grkInteger || Kind == grkFormula || Kind == grkBlank || Kind == grkNumber || Kind == grkLabel;
}

void TGdCellRecord::Read(const TGdDataRecord& Record, std::uint16_t Version, TGdCellRecord& Cell)
{
    // No minimum size: the header's length depends on Version, so each field is checked as it is
    // read.
    TGdFieldReader reader(Record.Kind, Record.Payload);
    // Versions below GdCellVersion32 store row and column in 16 bits, later ones in 32.
    if (Version < GdCellVersion32) {
        Cell.Row = reader.U16();
        Cell.Col = reader.U16();
    } else {
        Cell.Row = reader.I32();
        Cell.Col = reader.I32();
    }
    Cell.XF = reader.U16();
    // Older versions have no cell type field; 0 stands in its place.
    Cell.CellType = Version >= GdCellVersionTyped ? reader.U16() : 0;
    if (Cell.Row < 0 || Cell.Col < 0) reader.Invalid();
    // Cleared so that kinds without text leave Text empty.
    Cell.Text.clear();
    switch (Record.Kind) {
    case grkInteger:
        Cell.Kind = TGdCellValueKind::cvkInteger;
        Cell.Integer = reader.I32();
        break;
    case grkFormula:
        Cell.Kind = TGdCellValueKind::cvkFormula;
        // The 16 bytes before the formula's text are not kept; Write stores zeros there.
        reader.Skip(16);
        Cell.Text = reader.Text();
        break;
    case grkNumber:
        Cell.Kind = TGdCellValueKind::cvkNumber;
        // A 10-byte extended float; a value that cannot become a double makes the record invalid.
        Cell.Number = reader.Extended();
        break;
    case grkLabel:
        Cell.Kind = TGdCellValueKind::cvkText;
        Cell.Text = reader.Text();
        break;
    // BLANK, and any kind not listed, reads as a blank with no value.
    default: Cell.Kind = TGdCellValueKind::cvkBlank; break;
    }
}

TGdDataRecord TGdCellRecord::Write() const
{
    TGdDataRecord record;
    Write(record);
    return record;
}

void TGdCellRecord::Write(TGdDataRecord& Record) const
{
    // Indexed by the enum's value, so the order must match TGdCellValueKind: cvkBlank 0 is
    // grkBlank, cvkInteger 4 is grkInteger.
    static constexpr std::uint16_t kinds[] = {grkBlank, grkNumber, grkLabel, grkFormula, grkInteger};
    TGdFieldWriter writer(kinds[static_cast<int>(Kind)]);
    // Always 32-bit positions and a cell type, the layout Read expects only for versions at or
    // above both GdCellVersion32 and GdCellVersionTyped.
    writer.I32(Row).I32(Col).U16(XF).U16(CellType);
    switch (Kind) {
    case TGdCellValueKind::cvkInteger: writer.I32(Integer); break;
    case TGdCellValueKind::cvkFormula: writer.Zeros(16).Text(Text); break;
    case TGdCellValueKind::cvkNumber: writer.Extended(Number); break;
    case TGdCellValueKind::cvkText: writer.Text(Text); break;
    case TGdCellValueKind::cvkBlank: break;
    }
    Record = writer.Take();
}

TGdCellTextRecord TGdCellTextRecord::Read(const TGdDataRecord& Record)
{
    // 10 bytes are the row, the column and the text's length.
    TGdFieldReader reader = Fields(Record, 10);
    TGdCellTextRecord note;
    // The kind is kept so Write emits the same one of TAG, HINT, POSTIL or CELLNAME.
    note.Kind = Record.Kind;
    note.Row = reader.I32();
    note.Col = reader.I32();
    note.Text = reader.Text();
    if (note.Row < 0 || note.Col < 0) reader.Invalid();
    return note;
}

TGdDataRecord TGdCellTextRecord::Write() const { return TGdFieldWriter(Kind).I32(Row).I32(Col).Text(Text).Take(); }

TGdColTextRecord TGdColTextRecord::Read(const TGdDataRecord& Record)
{
    // 6 bytes are the column and the text's length; Kind is kept as for cell texts.
    TGdFieldReader reader = Fields(Record, 6);
    TGdColTextRecord column;
    column.Kind = Record.Kind;
    column.Col = reader.I32();
    column.Text = reader.Text();
    if (column.Col < 0) reader.Invalid();
    return column;
}

TGdDataRecord TGdColTextRecord::Write() const { return TGdFieldWriter(Kind).I32(Col).Text(Text).Take(); }

TGdPageMarginRecord TGdPageMarginRecord::Read(const TGdDataRecord& Record)
{
    // 48 bytes are the six doubles.
    TGdFieldReader reader = Fields(Record, 48);
    TGdPageMarginRecord margins;
    for (double& mm : margins.MM) mm = reader.F64();
    return margins;
}

TGdDataRecord TGdPageMarginRecord::Write() const
{
    TGdFieldWriter writer(grkPageMargin);
    for (const double mm : MM) writer.F64(mm);
    // One trailing zero byte follows the margins, making 49 bytes; Read ignores it.
    return writer.U8(0).Take();
}

TGdPageSetupRecord TGdPageSetupRecord::Read(const TGdDataRecord& Record)
{
    // 14 bytes reach Options: 2+2+4, 4 reserved bytes and 2.
    TGdFieldReader reader = Fields(Record, 14);
    TGdPageSetupRecord setup;
    setup.PaperSize = reader.U16();
    setup.Zoom = reader.U16();
    setup.StartPageNumber = reader.I32();
    reader.Skip(4);
    setup.Options = reader.U16();
    if (Record.Payload.size() < 42) return setup;
    setup.Flags = reader.U16();
    setup.PaperWidthMM = reader.F64();
    setup.PaperHeightMM = reader.F64();
    setup.PageRowCount = reader.I32();
    setup.PageColCount = reader.I32();
    setup.GridLineTwips = reader.U16();
    return setup;
}

TGdDataRecord TGdPageSetupRecord::Write() const
{
    TGdFieldWriter writer(grkPageSetup);
    writer.U16(PaperSize).U16(Zoom).I32(StartPageNumber).Zeros(4).U16(Options).U16(Flags);
    return writer.F64(PaperWidthMM).F64(PaperHeightMM).I32(PageRowCount).I32(PageColCount).U16(GridLineTwips).Take();
}

TGdPrintRangeRecord TGdPrintRangeRecord::Read(const TGdDataRecord& Record)
{
    // 49 bytes are the flag byte and twelve 32-bit values.
    TGdFieldReader reader = Fields(Record, 49);
    TGdPrintRangeRecord range;
    // Only bit 0 is the print-all flag.
    range.PrintAll = (reader.U8() & 1) != 0;
    for (std::int32_t& value : range.Values) value = reader.I32();
    return range;
}

TGdDataRecord TGdPrintRangeRecord::Write() const
{
    TGdFieldWriter writer(grkPrintRange);
    writer.U8(PrintAll ? 1 : 0);
    for (const std::int32_t value : Values) writer.I32(value);
    return writer.Take();
}

TGdReportTitleRecord TGdReportTitleRecord::Read(const TGdDataRecord& Record)
{
    // 9 bytes are XF 2, Height 4, the flag 1 and the caption's length 2.
    TGdFieldReader reader = Fields(Record, 9);
    TGdReportTitleRecord title;
    title.XF = reader.U16();
    title.Height = reader.I32();
    title.PrintOnAllPages = reader.U8() != 0;
    title.Caption = reader.Text();
    return title;
}

TGdDataRecord TGdReportTitleRecord::Write() const
{
    return TGdFieldWriter(grkReportTitle).U16(XF).I32(Height).U8(PrintOnAllPages ? 1 : 0).Text(Caption).Take();
}

TGdPageLineRecord TGdPageLineRecord::Read(const TGdDataRecord& Record)
{
    // 17 bytes are XF 2, three 32-bit values 12, the flag 1 and the caption's length 2.
    TGdFieldReader reader = Fields(Record, 17);
    TGdPageLineRecord line;
    line.Kind = Record.Kind;
    line.XF = reader.U16();
    line.Row = reader.I32();
    line.Col = reader.I32();
    line.Height = reader.I32();
    line.PrintOnAllPages = reader.U8() != 0;
    line.Caption = reader.Text();
    return line;
}

TGdDataRecord TGdPageLineRecord::Write() const
{
    return TGdFieldWriter(Kind).U16(XF).I32(Row).I32(Col).I32(Height).U8(PrintOnAllPages ? 1 : 0).Text(Caption).Take();
}

TGdCheckBoxDataRecord TGdCheckBoxDataRecord::Read(const TGdDataRecord& Record)
{
    // 20 bytes are row, column, 4 reserved bytes, caption and group, 4 bytes each.
    TGdFieldReader reader = Fields(Record, 20);
    TGdCheckBoxDataRecord check;
    check.Row = reader.I32();
    check.Col = reader.I32();
    reader.Skip(4);
    check.Caption = reader.U32();
    check.Group = reader.U32();
    if (check.Row < 0 || check.Col < 0) reader.Invalid();
    return check;
}

TGdDataRecord TGdCheckBoxDataRecord::Write() const
{
    return TGdFieldWriter(grkCheckBoxData).I32(Row).I32(Col).U32(0).U32(Caption).U32(Group).Take();
}

TGdComboBoxDataRecord TGdComboBoxDataRecord::Read(const TGdDataRecord& Record)
{
    // 34 bytes are row and column 8, options and reserved 4, index and count 8, drop-down count 2
    // and 12 reserved bytes.
    TGdFieldReader reader = Fields(Record, 34);
    TGdComboBoxDataRecord combo;
    combo.Row = reader.I32();
    combo.Col = reader.I32();
    combo.AllowInput = (reader.U16() & 1) != 0;
    reader.Skip(2);
    combo.ItemIndex = reader.I32();
    const std::int32_t count = reader.I32();
    combo.DropDownCount = reader.U16();
    reader.Skip(12);
    // Negative values are rejected before the cast below, so -1 can never become a huge count.
    if (combo.Row < 0 || combo.Col < 0 || count < 0) reader.Invalid();
    combo.Items = ReadItemPairs(reader, static_cast<std::uint64_t>(count));
    // An index outside the items reads as -1; with 3 items, index 3 becomes -1.
    if (combo.ItemIndex < 0 || combo.ItemIndex >= count) combo.ItemIndex = -1;
    return combo;
}

TGdDataRecord TGdComboBoxDataRecord::Write() const
{
    TGdFieldWriter writer(grkComboBoxData);
    writer.I32(Row).I32(Col).U16(AllowInput ? 1 : 0).U16(0).I32(ItemIndex).I32(static_cast<std::int32_t>(Items.size()));
    // The 4 and 8 zero bytes fill the 12 reserved bytes Read skips.
    writer.U16(DropDownCount).U32(0).Zeros(8);
    WriteItemPairs(writer, Items);
    // A trailing 4 zero bytes follow the items; Read does not look past them.
    return writer.Zeros(4).Take();
}

TGdRadioBoxDataRecord TGdRadioBoxDataRecord::Read(const TGdDataRecord& Record)
{
    // 20 bytes are row, column, 4 reserved bytes, value, count, a reserved word and the column
    // count.
    TGdFieldReader reader = Fields(Record, 20);
    TGdRadioBoxDataRecord radio;
    radio.Row = reader.I32();
    radio.Col = reader.I32();
    reader.Skip(4);
    radio.Value = reader.U16();
    const std::uint16_t count = reader.U16();
    reader.Skip(2);
    // A stored 0 column count reads as 1.
    radio.Columns = std::max<std::uint16_t>(reader.U16(), 1);
    if (radio.Row < 0 || radio.Col < 0) reader.Invalid();
    // A 16-bit count, checked against the bytes left by ReadItemPairs.
    radio.Items = ReadItemPairs(reader, count);
    return radio;
}

TGdDataRecord TGdRadioBoxDataRecord::Write() const
{
    TGdFieldWriter writer(grkRadioBoxData);
    writer.I32(Row).I32(Col).U32(0).U16(Value).U16(static_cast<std::uint16_t>(Items.size())).U16(0).U16(Columns);
    WriteItemPairs(writer, Items);
    return writer.Zeros(4).Take();
}
