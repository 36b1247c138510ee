// A workbook model filled for writing: sheets, cells, rows, columns, merges and panes.
#include "io/VlXlsWriteBuilder.h"
#include "io/VlXlsWriter.h"

#include "core/GdCellNames.h"
#include "platform/Geometry.h"
#include "platform/LittleEndian.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// The longest text a LABEL record holds: 6 bytes of cell, a 16-bit count, the option byte and
// UTF-16 characters within one record.
constexpr std::size_t MaxLabelChars = (XlsMaxRecordPayload - 9) / 2;
// Texts longer than this are refused by AddText; a formula's cached text is cut to this length
// instead.
constexpr std::size_t MaxCellTextChars = 32767;
constexpr std::size_t MaxSheetNameChars = 31;

// The A1-style name of a zero-based cell, used in error messages; CellName is given the column and
// row one-based.
WideString CellText(int row, int col) { return Utf8ToWide(CellName(col + 1, row + 1)); }

// Writes the 6-byte start of a cell payload little-endian; row and column are cut to 16 bits, so
// callers run CheckCell first.
void PutCellStart(std::uint8_t* payload, int row, int col, std::uint16_t xf)
{
    PutU16LE(payload, static_cast<std::uint16_t>(row));
    PutU16LE(payload + 2, static_cast<std::uint16_t>(col));
    PutU16LE(payload + 4, xf);
}

// The row, column and XF every cell record starts with, with room for the rest of the payload.
TXlsPayload CellPayload(int row, int col, std::uint16_t xf, std::size_t rest)
{
    TXlsPayload p(6 + rest);
    p.U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(col)).U16(xf);
    return p;
}

bool SameNameIgnoringCase(WideStringView a, WideStringView b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// A sheet name the format accepts: the characters []:*?/\ become "_", as does an apostrophe at
// either end; at most 31 characters.
WideString ValidSheetName(WideStringView name)
{
    WideString valid(name.substr(0, MaxSheetNameChars));
    for (char16_t& c : valid)
        if (WideStringView(u"[]:*?/\\").find(c) != WideStringView::npos) c = u'_';
    if (!valid.empty() && valid.front() == u'\'') valid.front() = u'_';
    if (!valid.empty() && valid.back() == u'\'') valid.back() = u'_';
    return valid;
}

} // namespace

TXlsWorkbookBuilder::TXlsWorkbookBuilder(TXlsWorkbook& model) : FModel(model) { AddExportDefaults(); }

TXlsWorkSheet& TXlsWorkbookBuilder::AddSheet(WideStringView name)
{
    auto& sheets = FModel.Sheets;
    const auto taken = [&](WideStringView candidate) {
        return std::ranges::any_of(sheets, [&](const auto& sheet) { return SameNameIgnoringCase(sheet->Name, candidate); });
    };
    WideString base = ValidSheetName(name);
    // A name with nothing left after cleaning gets Sheet plus one more than the current sheet
    // count, which can itself clash and take a suffix.
    if (base.empty()) base = u"Sheet" + Utf8ToWide(std::to_string(sheets.size() + 1));
    WideString unique = base;
    // Example: a 31-character name that clashes becomes its first 27 characters plus " (2)", then
    // " (3)" if that is taken too, so the result never passes 31 characters.
    for (int n = 2; taken(unique); ++n) {
        const WideString suffix = u" (" + Utf8ToWide(std::to_string(n)) + u")";
        unique = base.substr(0, MaxSheetNameChars - suffix.size()) + suffix;
    }
    sheets.push_back(std::make_unique<TXlsWorkSheet>());
    sheets.back()->Name = unique;
    return *sheets.back();
}

void TXlsWorkbookBuilder::CheckCell(const TXlsWorkSheet& sheet, int row, int col) const
{
    // Zero-based indices below XlsMaxRows and XlsMaxCols pass; anything else, negative values
    // included, raises an error naming the sheet and the cell.
    if (row >= 0 && row < XlsMaxRows && col >= 0 && col < XlsMaxCols) return;
    throw EXlsError(u"无法保存为 Excel 97-2003 工作簿: 工作表 \"" + sheet.Name + u"\" 的单元格 " + CellText(row, col) +
                    u" 超出了 65536 行 256 列的范围");
}

TCellRecord& TXlsWorkbookBuilder::AddCell(TXlsWorkSheet& sheet, std::uint16_t kind, std::span<const std::uint8_t> payload)
{
    // Create stores the record in the sheet's cell list, and AfterRead is run on it as on a record
    // read from a file.
    TCellRecord& cell = sheet.Cells.Create(kind, payload);
    cell.AfterRead();
    TRowInfo& row = RowInfo(sheet, cell.Row());
    // FirstCol starts at 0xFFFF and LastCol at 0, so the row's first cell sets both.
    row.FirstCol = std::min(row.FirstCol, cell.Col());
    row.LastCol = std::max(row.LastCol, cell.Col());
    return cell;
}

// Cells follow each other along rows: the row of the last cell is kept at hand.
TXlsWorkbookBuilder::TRowInfo& TXlsWorkbookBuilder::RowInfo(const TXlsWorkSheet& sheet, std::uint16_t row)
{
    // The cached pointer stays valid because std::map never moves its nodes on insertion; Finish
    // clears the map and the pointer together.
    if (FLastRow == nullptr || FLastRowSheet != &sheet || FLastRowNumber != row) {
        FLastRow = &FRows[&sheet][row];
        FLastRowSheet = &sheet;
        FLastRowNumber = row;
    }
    return *FLastRow;
}

// Numbers and blanks, the most common cells, are built on the stack.
void TXlsWorkbookBuilder::AddNumber(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf, double value)
{
    CheckCell(sheet, row, col);
    std::uint8_t payload[14];
    PutCellStart(payload, row, col, xf);
    PutDoubleLE(payload + 6, value);
    AddCell(sheet, xrNumber, payload);
}

void TXlsWorkbookBuilder::AddBlank(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf)
{
    CheckCell(sheet, row, col);
    std::uint8_t payload[6];
    PutCellStart(payload, row, col, xf);
    AddCell(sheet, xrBlank, payload);
}

void TXlsWorkbookBuilder::AddText(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf, WideStringView text)
{
    CheckCell(sheet, row, col);
    if (text.size() > MaxCellTextChars)
        throw EXlsError(u"无法保存为 Excel 97-2003 工作簿: 工作表 \"" + sheet.Name + u"\" 的单元格 " + CellText(row, col) +
                        u" 的文本超过 32767 个字符");
    if (text.empty()) return AddBlank(sheet, row, col, xf);
    if (text.size() <= MaxLabelChars) {
        // rest is 3 + 2 × length: the 16-bit character count, the option byte and the UTF-16
        // characters.
        AddCell(sheet, xrLabel, CellPayload(row, col, xf, 3 + 2 * text.size()).String16(text).Data());
        return;
    }
    TShareStrList& strings = FModel.Globals.SharedStrings;
    // The new string's index is the count before it is added; long texts are appended, not looked
    // up, so two equal ones take two entries.
    const auto index = static_cast<std::uint32_t>(strings.Count());
    strings.Add(text, xsoWide, 0, {});
    auto& cell = static_cast<TLabelSSTRecord&>(AddCell(sheet, xrLabelSST, CellPayload(row, col, xf, 4).U32(index).Data()));
    cell.Link(&strings);
}

void TXlsWorkbookBuilder::AddFormula(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf,
                                     std::span<const std::uint8_t> tokens, const TCachedResult& result)
{
    CheckCell(sheet, row, col);
    // The payload is 22 bytes plus the tokens: the cell start, an 8-byte result, options, 4 zero
    // bytes and the 16-bit token length.
    TXlsPayload p = CellPayload(row, col, xf, 16 + tokens.size());
    const WideString* text = std::get_if<WideString>(&result);
    if (const double* number = std::get_if<double>(&result)) p.Double(*number);
    else if (text != nullptr) p.U8(text->empty() ? 3 : 0).U8(0).U16(0).U16(0).U16(0xFFFF);
    else if (const bool* logical = std::get_if<bool>(&result)) p.U8(1).U8(0).U8(*logical ? 1 : 0).U8(0).U16(0).U16(0xFFFF);
    else p.U8(2).U8(0).U8(std::get<TFormulaError>(result).Code).U8(0).U16(0).U16(0xFFFF);
    p.U16(0).U32(0).U16(static_cast<std::uint16_t>(tokens.size())).Bytes(tokens);
    if (p.Size() > XlsMaxRecordPayload) RaiseInvalidRecord(xrFormula);
    auto& cell = static_cast<TFormulaRecord&>(AddCell(sheet, xrFormula, p.Data()));
    // A nonempty text result is kept on the cell for a STRING record to carry; an empty text needs
    // none, as its result bytes say so.
    if (text != nullptr && !text->empty())
        cell.SetStringResult(text->size() > MaxCellTextChars ? text->substr(0, MaxCellTextChars) : *text);
}

void TXlsWorkbookBuilder::SetDefaultRowHeight(TXlsWorkSheet& sheet, std::uint16_t twips)
{
    const TXlsPayload p = TXlsPayload().U16(0).U16(twips);
    sheet.DefaultRowHeight = std::make_unique<TDefaultRowHeightRecord>(xrDefaultRowHeight, p.Data());
}

void TXlsWorkbookBuilder::SetRowHeight(TXlsWorkSheet& sheet, int row, std::uint16_t twips)
{
    CheckCell(sheet, row, 0);
    RowInfo(sheet, static_cast<std::uint16_t>(row)).HeightTwips = static_cast<std::uint16_t>(twips & 0x7FFF);
}

void TXlsWorkbookBuilder::SetRowFormat(TXlsWorkSheet& sheet, int row, std::uint16_t xf, bool hidden)
{
    CheckCell(sheet, row, 0);
    TRowInfo& info = RowInfo(sheet, static_cast<std::uint16_t>(row));
    // The XF is cut to 12 bits; Finish places it in the upper half of the ROW option word.
    info.XF = static_cast<std::uint16_t>(xf & 0x0FFF);
    info.Hidden = hidden;
}

void TXlsWorkbookBuilder::SetColumn(TXlsWorkSheet& sheet, int col, int widthPixels, bool hidden, std::uint16_t xf)
{
    CheckCell(sheet, 0, col);
    TColInfo& info = sheet.ColInfos[static_cast<std::uint16_t>(col)];
    info.Col = static_cast<std::uint16_t>(col);
    info.Width = std::max(widthPixels, 0);
    // The inverse of the reader's conversion, with a character width of at least 1 and a result
    // capped at 0xFFFF; example: 70 pixels at 7 pixels per character give 2560.
    info.BiffWidth = static_cast<std::uint16_t>(std::min(MulDiv(info.Width, 256, std::max(FModel.CharWidth(), 1)), 0xFFFF));
    info.XF = xf;
    info.Options = hidden ? 0x0001 : 0;
}

void TXlsWorkbookBuilder::AddMergedRange(TXlsWorkSheet& sheet, int firstRow, int firstCol, int lastRow, int lastCol)
{
    CheckCell(sheet, firstRow, firstCol);
    CheckCell(sheet, lastRow, lastCol);
    sheet.MergedRanges.push_back({static_cast<std::uint16_t>(firstRow), static_cast<std::uint16_t>(lastRow),
                                  static_cast<std::uint16_t>(firstCol), static_cast<std::uint16_t>(lastCol)});
}

void TXlsWorkbookBuilder::SetPane(TXlsWorkSheet& sheet, int cols, int rows, int topRow, int leftCol)
{
    // The frozen column and row counts must name a cell in range; the first shown row and column
    // are clamped instead.
    CheckCell(sheet, rows, cols);
    const auto clampRow = [](int row) { return static_cast<std::uint16_t>(std::clamp(row, 0, XlsMaxRows - 1)); };
    const auto clampCol = [](int col) { return static_cast<std::uint16_t>(std::clamp(col, 0, XlsMaxCols - 1)); };
    TXlsPayload p;
    p.U16(static_cast<std::uint16_t>(cols)).U16(static_cast<std::uint16_t>(rows)).U16(clampRow(topRow)).U16(clampCol(leftCol));
    p.U8(3).U8(0);
    sheet.Pane = std::make_unique<TPaneRecord>(xrPane, p.Data());
}

std::uint16_t TXlsWorkbookBuilder::ExternSheetIndex(int sheetIndex)
{
    TNameDefs& defs = FModel.Globals.NameDefs;
    // The workbook's own SUPBOOK is added as entry 0 before the first EXTERNSHEET entry, which
    // refers to it.
    if (defs.SupBooks.empty()) defs.SupBooks.push_back({true, {}, {}});
    // Each sheet index gets one entry, reused on later calls; example: sheet 2, then sheet 0, then
    // sheet 2 again give 0, 1, 0 when the list starts empty.
    const auto [found, added] = FExternSheets.emplace(sheetIndex, static_cast<std::uint16_t>(defs.ExternSheets.size()));
    if (added) {
        const auto sheet = static_cast<std::uint16_t>(sheetIndex);
        defs.ExternSheets.push_back({0, sheet, sheet});
    }
    return found->second;
}

void TXlsWorkbookBuilder::Finish()
{
    FinishPalette();
    // Every sheet must have its DEFAULTROWHEIGHT set before this, as rows without a height of
    // their own take it.
    for (const auto& sheet : FModel.Sheets) {
        sheet->Cells.Finish();
        const std::uint16_t defaultHeight = sheet->DefaultRowHeight->HeightTwips();
        for (const auto& [number, info] : FRows[sheet.get()]) {
            // Rows that only carry a height or format have no cells and get 0 for both column
            // bounds; LastCol + 1 makes the bound one past the last cell.
            const bool hasCells = info.FirstCol <= info.LastCol;
            TXlsPayload p;
            p.U16(number).U16(hasCells ? info.FirstCol : 0).U16(hasCells ? static_cast<std::uint16_t>(info.LastCol + 1) : 0);
            p.U16(info.HeightTwips.value_or(defaultHeight)).U16(0).U16(0);
            // Custom height, formatted, the reserved bit, zero height when hidden; the row's XF.
            p.U32(0x01C0u | (info.Hidden ? 0x20u : 0u) | static_cast<std::uint32_t>(info.XF) << 16);
            sheet->Rows[number] = std::make_unique<TRowRecord>(xrRow, p.Data());
        }
    }
    FRows.clear();
    FLastRow = nullptr;
}
