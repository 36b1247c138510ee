// A worksheet substream: fixed settings, column widths, the cells in blocks of 32 rows with their
// DBCELL records, window settings and merged ranges.
#include "io/VlXlsWriteSheet.h"

#include <algorithm>

namespace {

// A DBCELL covers at most 32 ROW records, so the INDEX holds one DBCELL position per 32 rows,
// rounded up.
constexpr std::size_t RowsPerBlock = 32;
// Each range takes 8 bytes after the 2-byte count, so 1026 ranges fill 2 + 8208 = 8210 bytes,
// within the 8224-byte payload limit.
constexpr std::size_t MergedRangesPerRecord = 1026;
// A ROW record as it sits on the stream: the 4-byte header plus its 16-byte payload. The DBCELL
// offsets are computed from this size.
constexpr std::size_t RowRecordSize = 4 + 16;

enum TXlsSheetRecordKind : std::uint16_t {
    xrCalcCount = 0x000C,
    xrCalcMode = 0x000D,
    xrRefMode = 0x000F,
    xrDelta = 0x0010,
    xrIteration = 0x0011,
    xrSelection = 0x001D,
    xrPrintHeaders = 0x002A,
    xrPrintGridLines = 0x002B,
    xrSaveRecalc = 0x005F,
    xrGuts = 0x0080,
    xrWsBool = 0x0081,
    xrGridSet = 0x0082,
    xrDbCell = 0x00D7,
    xrPhonetic = 0x00EF,
    xrIndex = 0x020B,
};

// Writes the sheet's fixed calculation, print and layout records in a set order ahead of
// DEFCOLWIDTH. The INDEX is patched with DEFCOLWIDTH's position once these records are out.
// DefaultRowHeight must be set here.
void WriteSettings(TXlsWriter& out, const TXlsWorkSheet& sheet)
{
    out.Record(xrCalcMode, TXlsPayload().U16(1));
    out.Record(xrCalcCount, TXlsPayload().U16(100));
    out.Record(xrRefMode, TXlsPayload().U16(1));
    out.Record(xrIteration, TXlsPayload().U16(0));
    out.Record(xrDelta, TXlsPayload().Double(0.001));
    out.Record(xrSaveRecalc, TXlsPayload().U16(1));
    out.Record(xrPrintHeaders, TXlsPayload().U16(0));
    out.Record(xrPrintGridLines, TXlsPayload().U16(0));
    out.Record(xrGridSet, TXlsPayload().U16(1));
    out.Record(xrGuts, TXlsPayload().U32(0).U32(0));
    out.Record(xrDefaultRowHeight, TXlsPayload().U16(0).U16(sheet.DefaultRowHeight->HeightTwips()));
    out.Record(xrWsBool, TXlsPayload().U16(0x04C1));
}

// Adjacent columns with the same width, format and options share one COLINFO.
void WriteColumns(TXlsWriter& out, const TXlsWorkSheet& sheet)
{
    const auto& infos = sheet.ColInfos;
    for (auto it = infos.begin(); it != infos.end();) {
        const TColInfo& first = it->second;
        auto last = it;
        // The run grows while each next entry's column is one past the last and it has the first
        // entry's width, XF and options. For example, columns 1, 2 and 3 alike plus column 5 give
        // one record for 1 to 3 and one for 5.
        for (auto next = std::next(it); next != infos.end(); last = next++) {
            const TColInfo& info = next->second;
            if (info.Col != last->second.Col + 1 || info.BiffWidth != first.BiffWidth || info.XF != first.XF ||
                info.Options != first.Options)
                break;
        }
        out.Record(xrColInfo,
                   TXlsPayload().U16(first.Col).U16(last->second.Col).U16(first.BiffWidth).U16(first.XF).U16(first.Options).U16(0));
        // Resumes just after the run's last column, so each entry lands in exactly one record.
        it = std::next(last);
    }
}

void WriteDimensions(TXlsWriter& out, const TXlsWorkSheet& sheet)
{
    // An empty sheet writes zeros. Otherwise the row range comes from the first and last keys of
    // Rows, so rows 3 and 7 give 3 and 8.
    std::uint32_t firstRow = 0, lastRowPlus1 = 0;
    std::uint16_t firstCol = 0xFFFF, lastColPlus1 = 0;
    if (!sheet.Rows.empty()) {
        firstRow = sheet.Rows.begin()->first;
        lastRowPlus1 = sheet.Rows.rbegin()->first + 1u;
    }
    for (const auto& [number, row] : sheet.Rows) {
        // Rows whose column span is empty don't widen the column range.
        if (row->LastColPlus1() <= row->FirstCol()) continue;
        firstCol = std::min(firstCol, row->FirstCol());
        lastColPlus1 = std::max(lastColPlus1, row->LastColPlus1());
    }
    // No row had cells, so the unset start of 0xFFFF becomes 0, giving an empty 0-to-0 column
    // range.
    if (lastColPlus1 == 0) firstCol = 0;
    out.Record(xrDimensions, TXlsPayload().U32(firstRow).U32(lastRowPlus1).U16(firstCol).U16(lastColPlus1).U16(0));
}

// A formula with a text result is followed by the text in a STRING record.
bool HasTextResult(const TCellRecord& cell)
{
    const auto payload = cell.Payload();
    // A FORMULA payload holds row, column and XF in its first 6 bytes, then the 8-byte result. A
    // text result has a type byte of 0 and 0xFFFF in its last two bytes. The Kind test comes
    // first, so other records' payloads are never indexed.
    return cell.Kind() == xrFormula && payload[12] == 0xFF && payload[13] == 0xFF && payload[6] == 0;
}

void WriteCell(TXlsWriter& out, const TCellRecord& cell)
{
    out.Record(cell.Kind(), cell.Payload());
    if (!HasTextResult(cell)) return;
    // The text follows its FORMULA at once as a STRING record. It goes through a split record, so
    // a long text continues in CONTINUE records.
    TXlsSplitRecord record(out, xrString);
    WriteXlsLongString(record, cell.AsText());
    record.Finish();
}

// The cell rows, in blocks of up to 32 ROW records: the block's ROW records, the cells of its rows,
// then a DBCELL with the offsets a reader uses to find each row's first cell.
void WriteCellBlocks(TXlsWriter& out, TXlsWorkSheet& sheet, const std::vector<std::size_t>& dbCellFields)
{
    // Rows and the cell rows are both walked in ascending row order, side by side. WriteXlsSheet
    // has already checked that every cell row has a ROW record, so no cell row is passed over.
    const auto& cellRows = sheet.Cells.Rows();
    auto cellRow = cellRows.begin();
    auto row = sheet.Rows.begin();
    for (std::size_t block = 0; row != sheet.Rows.end(); ++block) {
        // The block's first ROW record starts here, and the DBCELL measures back to this position.
        const std::size_t firstRowPosition = out.Position();
        std::vector<const TRowRecord*> rows;
        for (; row != sheet.Rows.end() && rows.size() < RowsPerBlock; ++row) {
            rows.push_back(row->second.get());
            out.Record(xrRow, row->second->Payload());
        }
        std::vector<std::uint16_t> offsets;
        // The first offset is measured from the start of the block's second ROW record. With 32
        // ROW records written from position P, the first cell is at P + 640, giving an offset of
        // 620. Each later offset is measured from the previous row's first cell.
        std::size_t previous = firstRowPosition + RowRecordSize;
        for (const TRowRecord* record : rows) {
            while (cellRow != cellRows.end() && cellRow->Row < record->Row()) ++cellRow;
            // A row without cells gets no offset entry.
            if (cellRow == cellRows.end() || cellRow->Row != record->Row()) continue;
            offsets.push_back(static_cast<std::uint16_t>(out.Position() - previous));
            previous = out.Position();
            for (const TCellRecord* cell : cellRow->Cells) WriteCell(out, *cell);
            // Each row's cell records are released once written, so memory falls as the stream
            // grows.
            sheet.Cells.ReleaseRow(static_cast<std::size_t>(cellRow - cellRows.begin()));
        }
        // The INDEX field reserved for this block receives the DBCELL's stream position, taken
        // just before the DBCELL is written.
        out.PatchU32(dbCellFields[block], static_cast<std::uint32_t>(out.Position()));
        TXlsPayload dbCell;
        // The first field is the distance from the block's first ROW record to this DBCELL.
        dbCell.U32(static_cast<std::uint32_t>(out.Position() - firstRowPosition));
        for (const std::uint16_t offset : offsets) dbCell.U16(offset);
        out.Record(xrDbCell, dbCell);
    }
}

void WriteWindow(TXlsWriter& out, const TXlsWorkSheet& sheet, bool selected)
{
    // The selected sheet adds bits 0x0600 to the options. A sheet with a pane also adds 0x0008,
    // and its PANE record follows WINDOW2.
    std::uint16_t options = selected ? 0x06B6 : 0x00B6;
    if (sheet.Pane != nullptr) options |= 0x0008;
    out.Record(xrWindow2, TXlsPayload().U16(options).U16(0).U16(0).U16(64).U16(0).U16(0).U16(0).U32(0));
    if (sheet.Pane != nullptr) out.Record(xrPane, sheet.Pane->Payload());
}

void WriteMergedRanges(TXlsWriter& out, const TXlsWorkSheet& sheet)
{
    const auto& ranges = sheet.MergedRanges;
    std::size_t at = 0;
    // Because this is a do-while, an empty list still writes one MERGEDCELLS record with count 0.
    // As an example, 2500 ranges give records of 1026, 1026 and 448.
    do {
        const std::size_t count = std::min(MergedRangesPerRecord, ranges.size() - at);
        TXlsPayload p;
        p.U16(static_cast<std::uint16_t>(count));
        for (std::size_t i = at; i < at + count; ++i)
            p.U16(ranges[i].FirstRow).U16(ranges[i].LastRow).U16(ranges[i].FirstCol).U16(ranges[i].LastCol);
        out.Record(xrMergedCells, p);
        at += count;
    } while (at < ranges.size());
}

} // namespace

void WriteXlsLongString(TXlsSplitRecord& record, WideStringView text)
{
    // The count and option byte go in as one whole piece, so they never split across records. The
    // characters after them may split, but only between characters.
    record.Whole(TXlsPayload().U16(static_cast<std::uint16_t>(text.size())).U8(0x01).Data());
    record.Chars(text);
}

void WriteXlsSheet(TXlsWriter& out, TXlsWorkSheet& sheet, bool selected)
{
    const auto& cellRows = sheet.Cells.Rows();
    // Every cell row must have a ROW record, since WriteCellBlocks writes cells only under their
    // ROW records. Otherwise EXlsError is thrown before any byte of this sheet is written.
    if (std::ranges::any_of(cellRows, [&](const TXlsCells::TRow& row) { return !sheet.Rows.contains(row.Row); }))
        throw EXlsError(u"ROW记录数与单元格数不相同");
    out.Record(xrBOF, TXlsPayload().U16(BiffVersion8).U16(bofWorksheet).U32(0).U32(0).U32(0));

    // One block per 32 rows, rounded up: 70 rows give 3 blocks and an INDEX payload of 16 + 12 =
    // 28 bytes.
    const std::size_t blocks = (sheet.Rows.size() + RowsPerBlock - 1) / RowsPerBlock;
    // The INDEX is written bare so that its fields can be patched. It holds a zero, the first row,
    // the last row + 1, the DEFCOLWIDTH position and one DBCELL position per block; the last two
    // are filled in later.
    out.Header(xrIndex, static_cast<std::uint16_t>(16 + 4 * blocks));
    out.U32(0);
    out.U32(sheet.Rows.empty() ? 0 : sheet.Rows.begin()->first);
    out.U32(sheet.Rows.empty() ? 0 : sheet.Rows.rbegin()->first + 1u);
    const std::size_t defColWidthField = out.Position();
    out.U32(0);
    std::vector<std::size_t> dbCellFields;
    for (std::size_t i = 0; i < blocks; ++i) {
        dbCellFields.push_back(out.Position());
        out.U32(0);
    }

    WriteSettings(out, sheet);
    // DEFCOLWIDTH comes straight after the settings, so its position is known now and goes into
    // the INDEX field reserved for it.
    out.PatchU32(defColWidthField, static_cast<std::uint32_t>(out.Position()));
    // A sheet without DefColWidth gets a width of 8.
    out.Record(xrDefColWidth, TXlsPayload().U16(sheet.DefColWidth != nullptr ? sheet.DefColWidth->WidthChars() : 8));
    WriteColumns(out, sheet);
    WriteDimensions(out, sheet);
    // The cell blocks must come after the INDEX, since they patch its DBCELL fields through
    // dbCellFields.
    WriteCellBlocks(out, sheet, dbCellFields);
    WriteWindow(out, sheet, selected);
    WriteMergedRanges(out, sheet);
    out.Record(xrSelection, TXlsPayload().U8(3).U16(0).U16(0).U16(0).U16(1).U16(0).U16(0).U8(0).U8(0));
    out.Record(xrPhonetic, TXlsPayload().U16(6).U16(0x0037).U16(0));
    out.Record(xrEOF, std::span<const std::uint8_t>());
}
