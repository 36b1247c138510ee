// Reading a BIFF8 stream into the workbook model: the globals substream, then one worksheet per
// worksheet substream; chart and macro substreams are passed over.
#include "io/VlXlsClasses.h"
#include "io/VlXlsReader.h"
#include "platform/Geometry.h"
#include "platform/GdProgress.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

class TXlsWorkbookLoader {
public:
    TXlsWorkbookLoader(TXlsWorkbook& workbook, std::span<const std::uint8_t> stream, IGdProgress* progress)
        : FBook(workbook), FReader(stream), FProgress(progress, u"正在读取文件", static_cast<std::int64_t>(stream.size())),
          FStreamSize(stream.size())
    {
    }

    void Load();

private:
    // Takes over a record as its concrete class without checking its type; callers use it only
    // once the record's kind is known to match T.
    template <typename T>
    static std::unique_ptr<T> As(std::unique_ptr<TXlsRecord> record)
    {
        return std::unique_ptr<T>(static_cast<T*>(record.release()));
    }

    void ReadGlobals();
    void ReadSheet(std::size_t bofPosition);
    void SkipSubstream();
    void AddGlobalRecord(std::unique_ptr<TXlsRecord> record);
    void AddSheetRecord(TXlsWorkSheet& sheet, std::unique_ptr<TXlsRecord> record);
    void AddCell(TCellRecord& cell);
    void AddMulCells(TXlsWorkSheet& sheet, const TMulCellsRecord& record);
    void AddColInfo(TXlsWorkSheet& sheet, const TColInfoRecord& record) const;
    void NameSheets();
    // Reports the bytes read since the last call.
    void StepProgress()
    {
        FProgress.Step(static_cast<std::int64_t>(FReader.Position() - FReported));
        FReported = FReader.Position();
    }

    TXlsWorkbook& FBook;
    TXlsReader FReader;
    bool FGlobalsRead = false;
    std::vector<std::size_t> FSheetPositions; // stream position of each sheet's BOF
    TFormulaRecord* FStringPending = nullptr; // the last formula, while it waits for its STRING
    TGdProgressScope FProgress;
    std::size_t FStreamSize;
    std::size_t FReported = 0;
};

// Walks the stream one substream at a time: each BOF decides whether what follows is read as
// globals, read as a worksheet or passed over, and the reader consumes records up to the matching
// EOF before this loop looks for the next BOF.
void TXlsWorkbookLoader::Load()
{
    while (const std::optional<std::uint16_t> kind = FReader.PeekKind()) {
        StepProgress();
        if (*kind == 0) break; // the end marker some writers put after the last substream
        if (*kind != xrBOF) {
            FReader.SkipRecord();
            continue;
        }
        // Taken before the BOF is read, because BOUNDSHEET entries give the stream position of a
        // sheet's BOF record itself.
        const std::size_t position = FReader.Position();
        const auto bof = As<TBOFRecord>(FReader.ReadRecord());
        switch (bof->SubstreamType()) {
        case bofGlobals:
            // A second globals substream is refused, as is a globals BOF of any BIFF version but
            // 8.
            if (FGlobalsRead) throw EXlsError(XlsMessages::ReadFailed);
            if (bof->Version() != BiffVersion8) throw EXlsError(XlsMessages::Biff5Unsupported);
            ReadGlobals();
            break;
        case bofWorksheet:
            // Worksheets need the globals first: their column widths use the character width
            // measured from the fonts, and their LABELSST cells link to the shared strings.
            if (!FGlobalsRead) throw EXlsError(XlsMessages::ReadFailed);
            ReadSheet(position);
            break;
        case bofChart:
        case bofMacroSheet:
            SkipSubstream();
            break;
        default: throw EXlsError(XlsMessages::ReadFailed);
        }
    }
    if (!FGlobalsRead) throw EXlsError(XlsMessages::ReadFailed);
    FProgress.Step(static_cast<std::int64_t>(FStreamSize - FReported)); // the end marker and padding
    // Naming comes last because it pairs every sheet's BOF position with the BOUNDSHEET entries
    // read in the globals.
    NameSheets();
}

// Passes over a substream whose BOF was just read, with the substreams nested in it.
void TXlsWorkbookLoader::SkipSubstream()
{
    // depth counts open BOFs, starting at 1 for the one already read, so the loop stops just after
    // the matching EOF; example: BOF(read), BOF, EOF, EOF takes depth 1, 2, 1, 0.
    for (int depth = 1; depth > 0;) {
        const std::optional<std::uint16_t> kind = FReader.PeekKind();
        if (!kind) return;
        if (*kind == xrBOF) ++depth;
        if (*kind == xrEOF) --depth;
        FReader.SkipRecord();
    }
}

void TXlsWorkbookLoader::ReadGlobals()
{
    for (;;) {
        std::unique_ptr<TXlsRecord> record = FReader.ReadRecord();
        StepProgress();
        if (record->Kind() == xrEOF) break;
        AddGlobalRecord(std::move(record));
    }
    FGlobalsRead = true;
    // Measured here, once the FONT records are in, because AddColInfo turns every sheet's column
    // widths into pixels with this width.
    FBook.MeasureCharWidth();
}

void TXlsWorkbookLoader::AddGlobalRecord(std::unique_ptr<TXlsRecord> record)
{
    TXlsWorkbookGlobals& globals = FBook.Globals;
    switch (record->Kind()) {
    case xrFont: globals.Fonts.push_back(As<TFontRecord>(std::move(record))); break;
    case xrFormat: globals.Formats.push_back(As<TFormatRecord>(std::move(record))); break;
    case xrXF: globals.XFs.push_back(As<TXFRecord>(std::move(record))); break;
    case xrBoundSheet: globals.BoundSheets.push_back(As<TBoundSheetRecord>(std::move(record))); break;
    case xrPalette: globals.Palette = As<TPaletteRecord>(std::move(record)); break;
    // The strings are copied out into SharedStrings and the SST record itself is dropped; LABELSST
    // cells later reach the strings through Link.
    case xrSST: static_cast<const TSSTRecord&>(*record).ReadStrings(globals.SharedStrings); break;
    case xrDateMode:
        // The first payload byte decides: any nonzero value means the 1904 date system; a payload
        // shorter than two bytes leaves the default.
        if (record->Size() >= 2) globals.DateMode1904 = record->Payload()[0] != 0;
        break;
    case xrSupBook: {
        const auto& supBook = static_cast<const TSupBookRecord&>(*record);
        globals.NameDefs.SupBooks.push_back({supBook.IsSelf(), supBook.EncodedPath(), supBook.SheetNames()});
        break;
    }
    case xrExternSheet: {
        const auto& entries = static_cast<const TExternSheetRecord&>(*record).Entries();
        globals.NameDefs.ExternSheets.insert(globals.NameDefs.ExternSheets.end(), entries.begin(), entries.end());
        break;
    }
    case xrFilePass: throw EXlsError(XlsMessages::Encrypted);
    case xrBOF: throw EXlsError(XlsMessages::ReadFailed);
    default: break;
    }
}

// Builds one worksheet from the records up to its EOF; the sheet is added to the book only once
// complete, so an exception leaves FBook.Sheets without a half-read sheet.
void TXlsWorkbookLoader::ReadSheet(std::size_t bofPosition)
{
    auto sheet = std::make_unique<TXlsWorkSheet>();
    // A formula left waiting at the end of the previous sheet must not take a STRING from this
    // one.
    FStringPending = nullptr;
    for (;;) {
        StepProgress();
        const std::optional<std::uint16_t> kind = FReader.PeekKind();
        if (!kind) break;
        if (*kind == xrBOF) { // an embedded chart: its records belong to it, not to the sheet
            FReader.SkipRecord();
            SkipSubstream();
            continue;
        }
        if (IsCellRecordKind(*kind)) {
            // Cell records go straight into the sheet's cell list through ReadCell; AddCell then
            // checks the column and links the cell.
            AddCell(FReader.ReadCell(sheet->Cells));
            continue;
        }
        std::unique_ptr<TXlsRecord> record = FReader.ReadRecord();
        if (record->Kind() == xrEOF) break;
        AddSheetRecord(*sheet, std::move(record));
    }
    sheet->Cells.Finish();
    FBook.Sheets.push_back(std::move(sheet));
    FSheetPositions.push_back(bofPosition);
}

// A BIFF8 sheet has 256 columns; a cell beyond them is damage, not data (rows are 16-bit and
// always fit).
void TXlsWorkbookLoader::AddCell(TCellRecord& cell)
{
    // Example: a cell at row index 4, column index 300 is refused with the 1-based numbers 5 and
    // 301 in the message, along with the record's name.
    if (cell.Col() >= XlsMaxCols) {
        const auto number = [](int value) {
            const std::string text = std::to_string(value);
            return WideString(text.begin(), text.end());
        };
        throw EXlsError(u"文件已损坏: 第 " + number(cell.Row() + 1) + u" 行第 " + number(cell.Col() + 1) + u" 列的 " +
                        WideString(XlsRecordName(cell.Kind())) + u" 单元格超出了工作表的 256 列");
    }
    // Any cell ends the wait of the previous formula, so a STRING is matched only with a FORMULA
    // just before it, with at most SHRFMLA or ARRAY records in between.
    FStringPending = nullptr;
    switch (cell.Kind()) {
    case xrLabelSST: static_cast<TLabelSSTRecord&>(cell).Link(&FBook.Globals.SharedStrings); break;
    case xrFormula:
        if (auto& formula = static_cast<TFormulaRecord&>(cell); formula.WaitsForString()) FStringPending = &formula;
        break;
    default: break;
    }
}

// Splits a MULRK or MULBLANK record into one single cell per column, each built in the 10-byte
// buffer and sent through AddCell, so every one gets the column check.
void TXlsWorkbookLoader::AddMulCells(TXlsWorkSheet& sheet, const TMulCellsRecord& record)
{
    std::array<std::uint8_t, 10> payload;
    for (std::uint16_t i = 0; i < record.Count(); ++i)
        AddCell(sheet.Cells.Create(record.CellKind(), record.CellPayload(i, payload)));
}

void TXlsWorkbookLoader::AddColInfo(TXlsWorkSheet& sheet, const TColInfoRecord& record) const
{
    for (int col = record.FirstCol(); col <= record.LastCol(); ++col) {
        TColInfo& info = sheet.ColInfos[static_cast<std::uint16_t>(col)];
        info.Col = static_cast<std::uint16_t>(col);
        info.BiffWidth = record.Width();
        // The stored width is in 256ths of the character width; example: 2560 with a character
        // width of 7 pixels gives 2560 × 7 / 256 = 70 pixels.
        info.Width = MulDiv(record.Width(), FBook.FCharWidth, 256);
        info.XF = record.XF();
        info.Options = record.Options();
    }
}

void TXlsWorkbookLoader::AddSheetRecord(TXlsWorkSheet& sheet, std::unique_ptr<TXlsRecord> record)
{
    const std::uint16_t kind = record->Kind();
    // A formula's STRING may come after its SHRFMLA or ARRAY record, so only those three kinds
    // keep the wait open; any other record ends it.
    if (kind != xrShrFmla && kind != xrArray && kind != xrString) FStringPending = nullptr;
    switch (kind) {
    case xrMulRK:
    case xrMulBlank: AddMulCells(sheet, static_cast<const TMulCellsRecord&>(*record)); break;
    case xrString: // the text result of a formula followed by its SHRFMLA or ARRAY record
        // A STRING with no formula waiting is dropped; clearing the pointer afterwards lets a
        // formula take one STRING only.
        if (FStringPending != nullptr) FStringPending->SetStringResult(static_cast<const TStringRecord&>(*record).Text());
        FStringPending = nullptr;
        break;
    case xrRow: {
        auto row = As<TRowRecord>(std::move(record));
        const std::uint16_t number = row->Row();
        if (!sheet.Rows.emplace(number, std::move(row)).second) throw EXlsError(XlsMessages::DuplicateRow);
        break;
    }
    // Cells as older BIFF versions store them: not read, but counted so the loss is told.
    case xrOldBlank:
    case xrOldNumber:
    case xrOldLabel:
    case xrOldBoolErr:
    case xrOldFormula3:
    case xrOldFormula4: ++FBook.SkippedCellRecords; break;
    case xrColInfo: AddColInfo(sheet, static_cast<const TColInfoRecord&>(*record)); break;
    case xrMergedCells: {
        // Large sheets spread their merged ranges over several MERGEDCELLS records.
        const auto& ranges = static_cast<const TMergedCellsRecord&>(*record).Ranges();
        sheet.MergedRanges.insert(sheet.MergedRanges.end(), ranges.begin(), ranges.end());
        break;
    }
    case xrDefaultRowHeight: sheet.DefaultRowHeight = As<TDefaultRowHeightRecord>(std::move(record)); break;
    case xrDefColWidth: sheet.DefColWidth = As<TDefaultColWidthRecord>(std::move(record)); break;
    case xrStandardWidth: sheet.StandardWidth = As<TStandardWidthRecord>(std::move(record)); break;
    case xrDimensions: sheet.Dimensions = As<TDimensionsRecord>(std::move(record)); break;
    case xrWindow2: sheet.Window2 = As<TWindow2Record>(std::move(record)); break;
    case xrPane: sheet.Pane = As<TPaneRecord>(std::move(record)); break;
    case xrProtect: sheet.Protect = As<TProtectRecord>(std::move(record)); break;
    case xrShrFmla:
    case xrArray: {
        auto formula = As<TRangeFormulaRecord>(std::move(record));
        const std::pair anchor{formula->Range().FirstRow, formula->Range().FirstCol};
        (kind == xrShrFmla ? sheet.SharedFormulas : sheet.ArrayFormulas)[anchor] = std::move(formula);
        break;
    }
    default: break;
    }
}

// Each worksheet takes the name of the BOUNDSHEET that points at its BOF; a sheet no entry
// points at takes the entry of the same ordinal when that entry points at no sheet.
void TXlsWorkbookLoader::NameSheets()
{
    const auto& bound = FBook.Globals.BoundSheets;
    std::unordered_map<std::size_t, std::vector<std::size_t>> boundAt; // stream position -> entries, in order
    // Filled from the last entry to the first, so each list holds entry numbers in descending
    // order and back() is the lowest; example: entries 0 and 2 both at position 500 give [2, 0],
    // the first sheet at 500 takes entry 0, a second takes 2.
    for (std::size_t b = bound.size(); b-- > 0;) boundAt[bound[b]->StreamPosition()].push_back(b);
    const std::unordered_set<std::size_t> sheetPositions(FSheetPositions.begin(), FSheetPositions.end());
    std::vector<bool> used(bound.size(), false);
    std::vector<bool> named(FBook.Sheets.size(), false);
    for (std::size_t s = 0; s < FBook.Sheets.size(); ++s) {
        const auto found = boundAt.find(FSheetPositions[s]);
        if (found == boundAt.end() || found->second.empty()) continue;
        const std::size_t b = found->second.back(); // the first unused entry at that position
        found->second.pop_back();
        FBook.Sheets[s]->Name = bound[b]->Name();
        used[b] = named[s] = true;
    }
    for (std::size_t s = 0; s < FBook.Sheets.size(); ++s) {
        if (named[s]) continue;
        // The fallback entry must be unused and must point at no read sheet's BOF; an entry that
        // does point at one is left to position matching only.
        if (s < bound.size() && !used[s] && !sheetPositions.contains(bound[s]->StreamPosition())) {
            FBook.Sheets[s]->Name = bound[s]->Name();
            used[s] = true;
        } else {
            const std::string name = "Sheet" + std::to_string(s + 1);
            FBook.Sheets[s]->Name = WideString(name.begin(), name.end());
        }
    }
}

// The width of the digit 0 in the first font, or in a default font when the globals hold no FONT
// record; AddColInfo and SetColumn convert column widths with it.
void TXlsWorkbook::MeasureCharWidth()
{
    const TFontRecord* first = Globals.Font(0);
    FCharWidth = FMetrics.TextWidth(first != nullptr ? TGdFont(FontDataOfRecord(*first)) : TGdFont(), u"0");
}

// Clears the model first and again if loading throws, so after an exception the workbook is empty
// rather than holding part of the stream; the exception is rethrown unchanged.
void TXlsWorkbook::LoadFromStream(std::span<const std::uint8_t> stream, IGdProgress* progress)
{
    Globals = TXlsWorkbookGlobals();
    Sheets.clear();
    SkippedCellRecords = 0;
    try {
        TXlsWorkbookLoader(*this, stream, progress).Load();
    } catch (...) {
        Globals = TXlsWorkbookGlobals();
        Sheets.clear();
        SkippedCellRecords = 0;
        throw;
    }
}
