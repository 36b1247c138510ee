/*
 * Checks a whole workbook stream into a model before any grid is touched. ReadWorkbookModel walks
 * the BOF substreams, and the first one must be the globals. The globals fill the fonts, XFs,
 * formats, images, bound sheets and strings. For each sheet, the non-cell records are kept, the
 * cell records are read only to check their positions and to count them, and the offset after the
 * sheet's BOF is kept so ReadSheetCells can read the cells again later. The bound-sheet count must
 * equal the sheet count, and the names and hidden flags come from the bound sheets.
 */
#include "io/GdGridFileRead.h"

#include "core/GdGridLimits.h"
#include "platform/GdProgress.h"
#include "platform/LittleEndian.h"

#include <cstdio>
#include <cstring>

// The empty string is a function-local static, so the reference stays valid for out-of-range
// indexes.
const WideString& TGdWorkbookGlobals::String(std::uint32_t Index) const
{
    static const WideString empty;
    return Index < Strings.size() ? Strings[Index] : empty;
}

// A text already present returns its existing index and the list does not grow. For example, on a
// fresh list "a" gets 1 and adding "a" again returns 1.
std::uint32_t TGdShareStrList::Add(const WideString& Text)
{
    const auto [found, added] = FIndex.try_emplace(Text, static_cast<std::uint32_t>(FStrings.size()));
    if (added) FStrings.push_back(Text);
    return found->second;
}

namespace {

[[noreturn]] void ReadFailed() { throw EGdStreamError(GdFileMessages::ReadFailed); }

// The message carries the version in hexadecimal.
[[noreturn]] void TooNew(std::uint16_t Version)
{
    char text[64];
    std::snprintf(text, sizeof text, "0x%x", Version);
    throw EGdStreamError(u"文件版本 " + WideString(text, text + std::strlen(text)) + u" 过新, 无法读取");
}

// Reads up to the globals' EOF. A FONTNAME must come after the FONT it names, or it raises. A
// later FORMAT with the same index replaces an earlier one.
void ReadGlobals(TGdReader& Reader, TGdWorkbookGlobals& Globals)
{
    TGdDataRecord record;
    for (;;) {
        Reader.ReadRecord(record);
        switch (record.Kind) {
        case grkEOF: return;
        case grkXF: Globals.XFs.push_back(TGdXFRecord::Read(record)); break;
        case grkFont: Globals.Fonts.push_back(TGdFontRecord::Read(record)); break;
        case grkFontName: {
            const TGdFontNameRecord name = TGdFontNameRecord::Read(record);
            if (name.FontIndex >= Globals.Fonts.size()) RaiseInvalidGridRecord(record.Kind);
            Globals.Fonts[name.FontIndex].Name = name.Name;
            break;
        }
        case grkImage: Globals.Images.push_back(TGdImageRecord::Read(record)); break;
        case grkBoundSheet: Globals.BoundSheets.push_back(TGdBoundSheetRecord::Read(record)); break;
        case grkFormat: {
            TGdFormatRecord format = TGdFormatRecord::Read(record);
            Globals.Formats[format.Index] = std::move(format.Format);
            break;
        }
        case grkShareString: Globals.Strings.push_back(TGdFieldReader(record.Kind, record.Payload).Text()); break;
        default: break; // kinds of no meaning here are skipped
        }
    }
}

// The positions a sheet may hold: its fixed lines plus the grid's maximum. Before the sheet's
// DIMENSIONS a grid of no fixed lines is assumed, the narrowest reading.
struct TSheetLimits {
    // These limits hold until DIMENSIONS is read, so cell records that come before it are checked
    // against a grid with no fixed lines.
    std::int64_t Rows = GdMaxClientRows;
    std::int64_t Cols = GdMaxClientCols;

    void Check(std::uint16_t Kind, std::int64_t Row, std::int64_t Col) const
    {
        // The limits are half-open: Rows itself is already out of range.
        if (Row < 0 || Col < 0 || Row >= Rows || Col >= Cols) RaiseInvalidGridRecord(Kind);
    }
    void CheckCol(std::uint16_t Kind, std::int64_t Col) const { Check(Kind, 0, Col); }
};

void CheckDimensions(const TGdDimensionsRecord& Dimensions, TSheetLimits& Limits)
{
    // The counts are computed in 64 bits so that LastRow + 1 cannot overflow. For example,
    // FirstRow 1 with LastRow 10 gives rowCount 11, a span of 10, and a row limit of 1 +
    // GdMaxClientRows.
    const std::int64_t rowCount = std::int64_t{Dimensions.LastRow} + 1;
    const std::int64_t colCount = std::int64_t{Dimensions.LastCol} + 1;
    if (Dimensions.FirstRow < 0 || rowCount < Dimensions.FirstRow || colCount < Dimensions.FirstCol ||
        rowCount - Dimensions.FirstRow > GdMaxClientRows || colCount - Dimensions.FirstCol > GdMaxClientCols)
        RaiseInvalidGridRecord(grkDimensions);
    Limits.Rows = std::int64_t{Dimensions.FirstRow} + GdMaxClientRows;
    Limits.Cols = std::int64_t{Dimensions.FirstCol} + GdMaxClientCols;
}

// Cell is a buffer reused across records. Every positioned record is checked against the limits in
// force when it is read. For merges, only the bottom-right corner is checked. Page records carry
// no position, so none is checked. A DEFAULTROWHEIGHT shorter than 4 bytes is ignored.
void ReadSheetRecord(const TGdDataRecord& Record, TGdSheetModel& Sheet, TSheetLimits& Limits, TGdCellRecord& Cell)
{
    switch (Record.Kind) {
    case grkInteger:
    case grkFormula:
    case grkBlank:
    case grkNumber:
    case grkLabel:
        TGdCellRecord::Read(Record, Sheet.Version, Cell);
        Limits.Check(Record.Kind, Cell.Row, Cell.Col);
        ++Sheet.CellCount;
        break;
    case grkDimensions:
        Sheet.Dimensions = TGdDimensionsRecord::Read(Record);
        CheckDimensions(*Sheet.Dimensions, Limits);
        break;
    case grkColInfo: {
        const TGdColInfoRecord info = TGdColInfoRecord::Read(Record);
        Limits.CheckCol(Record.Kind, info.LastCol);
        Sheet.ColInfos.push_back(info);
        break;
    }
    case grkRow:
    case grkRowEx: {
        const TGdRowRecord row = TGdRowRecord::Read(Record);
        Limits.Check(Record.Kind, row.Row, 0);
        Sheet.Rows.push_back(row);
        break;
    }
    case grkMergedCells:
    case grkMergedCellsEx:
        for (const TGdMergeRange& range : TGdMergedCellsRecord::Read(Record).Ranges) {
            Limits.Check(Record.Kind, range.LastRow, range.LastCol);
            Sheet.Merges.push_back(range);
        }
        break;
    case grkTag:
    case grkHint:
    case grkPostil:
    case grkCellName: {
        TGdCellTextRecord note = TGdCellTextRecord::Read(Record);
        Limits.Check(Record.Kind, note.Row, note.Col);
        (Record.Kind == grkCellName ? Sheet.CellNames : Sheet.Notes).push_back(std::move(note));
        break;
    }
    case grkColName:
    case grkColTag:
    case grkColFormula: {
        TGdColTextRecord column = TGdColTextRecord::Read(Record);
        Limits.CheckCol(Record.Kind, column.Col);
        Sheet.ColTexts.push_back(std::move(column));
        break;
    }
    case grkPageMargin: Sheet.PageMargin = TGdPageMarginRecord::Read(Record); break;
    case grkPageSetup: Sheet.PageSetup = TGdPageSetupRecord::Read(Record); break;
    case grkPrintRange: Sheet.PrintRange = TGdPrintRangeRecord::Read(Record); break;
    case grkReportTitle: Sheet.ReportTitles.push_back(TGdReportTitleRecord::Read(Record)); break;
    case grkPageHeader:
    case grkPageFooter: Sheet.PageLines.push_back(TGdPageLineRecord::Read(Record)); break;
    case grkCheckBoxData: {
        const TGdCheckBoxDataRecord check = TGdCheckBoxDataRecord::Read(Record);
        Limits.Check(Record.Kind, check.Row, check.Col);
        Sheet.CheckBoxes.push_back(check);
        break;
    }
    case grkComboBoxData: {
        TGdComboBoxDataRecord combo = TGdComboBoxDataRecord::Read(Record);
        Limits.Check(Record.Kind, combo.Row, combo.Col);
        Sheet.ComboBoxes.push_back(std::move(combo));
        break;
    }
    case grkRadioBoxData: {
        TGdRadioBoxDataRecord radio = TGdRadioBoxDataRecord::Read(Record);
        Limits.Check(Record.Kind, radio.Row, radio.Col);
        Sheet.RadioBoxes.push_back(std::move(radio));
        break;
    }
    case grkDefaultRowHeight: // too short to hold a height: skipped, as unknown kinds are
        if (Record.Payload.size() >= 4) Sheet.DefaultRowHeight = TGdDefaultRowHeightRecord::Read(Record);
        break;
    default: break; // the old check-box cell kind and unknown kinds are skipped
    }
}

// Counts the bytes read up to the stream's position.
void StepTo(TGdProgressScope& Progress, const TGdStream& Stream)
{
    Progress.Step(static_cast<std::int64_t>(Stream.GetPosition()) - Progress.Done());
}

void ReadSheet(TGdReader& Reader, const TGdStream& Stream, TGdSheetModel& Sheet, TGdProgressScope& Progress)
{
    TSheetLimits limits;
    TGdDataRecord record;
    TGdCellRecord cell;
    for (;;) {
        // Progress is reported before each record, so a requested stop ends the check between two
        // records.
        StepTo(Progress, Stream);
        Reader.ReadRecord(record);
        if (record.Kind == grkEOF) return;
        ReadSheetRecord(record, Sheet, limits, cell);
    }
}

} // namespace

// Reads three little-endian 16-bit words: the first must be the BOF kind, the second at least 4,
// and the one at byte 6 the globals BOF type. Heads shorter than 8 bytes are refused.
bool LooksLikeWorkbookFile(std::span<const std::uint8_t> Head)
{
    return Head.size() >= 8 && GetU16LE(Head.data()) == grkBOF && GetU16LE(Head.data() + 2) >= 4 &&
           GetU16LE(Head.data() + 6) == GdBofTypeGlobals;
}

TGdWorkbookModel ReadWorkbookModel(TGdStream& Stream, TGdProgressScope& Progress)
{
    TGdWorkbookModel model;
    TGdReader reader(Stream);
    TGdDataRecord record;
    bool first = true;
    for (;;) {
        reader.ReadRecord(record);
        if (record.Kind == grkEnd) break;
        if (record.Kind != grkBOF) {
            // The stream must open with a BOF. After the first substream, records outside any
            // substream are skipped.
            if (first) ReadFailed();
            continue; // stray records between substreams
        }
        const TGdBofRecord bof = TGdBofRecord::Read(record);
        if (first && bof.Type != GdBofTypeGlobals) ReadFailed();
        first = false;
        switch (bof.Type) {
        case GdBofTypeGlobals: ReadGlobals(reader, model.Globals); break;
        case GdBofTypeSheet: {
            // A sheet whose version is newer than the reader knows is refused. The offset kept is
            // the position just after the BOF record, where ReadSheetCells starts again later.
            if (bof.Version > GdNewestSheetVersion) TooNew(bof.Version);
            TGdSheetModel& sheet = model.Sheets.emplace_back();
            sheet.Version = bof.Version;
            sheet.FirstRecordOffset = Stream.GetPosition();
            ReadSheet(reader, Stream, sheet, Progress);
            break;
        }
        // A skipped substream's own records are then passed over as stray records until the next
        // BOF.
        case GdBofTypeSkipped: break;
        default: ReadFailed();
        }
    }
    StepTo(Progress, Stream);
    // A stream holding only the end record, or a bound-sheet count that differs from the sheet
    // count, is refused.
    if (first || model.Globals.BoundSheets.size() != model.Sheets.size()) ReadFailed();
    for (std::size_t i = 0; i < model.Sheets.size(); ++i) {
        model.Sheets[i].Name = model.Globals.BoundSheets[i].Name;
        model.Sheets[i].Hidden = model.Globals.BoundSheets[i].Hidden;
    }
    return model;
}

// Starts at the stream's current position, which the caller must have set to the sheet's
// FirstRecordOffset. Stops at the sheet's EOF and skips non-cell records. Sheets older than
// GdCellVersion32 keep only text values; their other cells read as blank.
void ReadSheetCells(TGdStream& Stream, const TGdSheetModel& Sheet, const std::function<void(const TGdCellRecord& Cell)>& Visit)
{
    TGdReader reader(Stream);
    TGdDataRecord record;
    TGdCellRecord cell;
    for (;;) {
        reader.ReadRecord(record);
        if (record.Kind == grkEOF) return;
        if (!TGdCellRecord::IsCellKind(record.Kind)) continue;
        TGdCellRecord::Read(record, Sheet.Version, cell);
        if (Sheet.Version < GdCellVersion32 && cell.Kind != TGdCellValueKind::cvkText) cell.Kind = TGdCellValueKind::cvkBlank;
        Visit(cell);
    }
}
