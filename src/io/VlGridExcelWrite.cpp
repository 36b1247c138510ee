// Writing grids as the sheets of an XLS model: cells with their formats and values, formulas as
// tokens with their results, merges, column widths, row heights and frozen panes.
#include "io/VlGridExcelHelper.h"

#include "grid/GXGrid.h"
#include "io/VlXlsFormulaEncode.h"
#include "platform/GdProgress.h"
#include "platform/GdSafeFileWrite.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulas.h"

#include <algorithm>
#include <limits>

namespace {

// The cell XF of the export defaults that every position without a format of its own has.
constexpr std::uint16_t DefaultCellXF = 15;

// Converts screen pixels to twips (1440 to the inch) through MulDiv, which rounds; at 96 pixels
// per inch, for example, a 20-pixel row is 300 twips.
int PixelsToTwips(int pixels) { return MulDiv(pixels, 1440, ScreenPixelsPerInch); }

// Sheet names are compared folding only the ASCII letters A to Z, so "Data" and "DATA" are the
// same sheet while other letters must match exactly; names of different lengths never match.
bool SameNameIgnoringCase(WideStringView a, WideStringView b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The cached result a FORMULA record stores for a formula's value.
std::optional<TXlsWorkbookBuilder::TCachedResult> CachedResult(const TGdFormulaValue& value)
{
    // An error kind picks its code by its ordinal, wrapped modulo the eight entries so no ordinal
    // reads past the table.
    static constexpr std::uint8_t errorCodes[] = {0x0F, 0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A};
    switch (value.Kind) {
    case TGdFormulaValueKind::fvkNumber: return value.Number;
    case TGdFormulaValueKind::fvkString: return value.Text;
    case TGdFormulaValueKind::fvkBoolean: return value.Boolean;
    case TGdFormulaValueKind::fvkError:
        return TXlsWorkbookBuilder::TFormulaError{errorCodes[static_cast<std::size_t>(value.Error) % std::size(errorCodes)]};
    // A null result is cached as an empty string; a kind not listed gives no cached result, which
    // makes WriteFormula drop the formula's tokens.
    case TGdFormulaValueKind::fvkNull: return WideString();
    default: return std::nullopt;
    }
}

} // namespace

// Builds the font record a grid font becomes and returns the builder's index for it, which the XF
// of every cell showing that font refers to.
std::uint16_t TVelaGridExcelHelper::FontIndexOf(const TGdFontData& font)
{
    TXlsWorkbookBuilder& builder = FWorkbook.Builder();
    TXlsFontSpec xlsFont;
    xlsFont.Name = Utf8ToWide(font.Name);
    // The absolute pixel height becomes twips at the font's own pixels per inch, clamped to
    // 20..8191: a height of -13 at 96 ppi gives 13 × 1440 / 96 = 195 twips.
    xlsFont.HeightTwips = static_cast<std::uint16_t>(std::clamp(MulDiv(std::abs(font.Height), 1440, font.PixelsPerInch), 20, 8191));
    // The window-text colour gets the fixed index 0x7FFF instead of a palette lookup.
    xlsFont.ColorIndex = font.Color == clWindowText ? 0x7FFF : builder.ColorIndex(ColorToRGB(font.Color));
    xlsFont.Bold = font.Style.Contains(fsBold);
    xlsFont.Italic = font.Style.Contains(fsItalic);
    xlsFont.Underline = font.Style.Contains(fsUnderline);
    xlsFont.StrikeOut = font.Style.Contains(fsStrikeOut);
    xlsFont.Charset = font.Charset;
    return builder.FontIndex(xlsFont);
}

// The XF of the attributes a cell shows (its own, else its column's or row's) with the background
// it shows; cells sharing them share one XF, converted once.
std::uint16_t TVelaGridExcelHelper::XFOfCell(const TGdCell& cell, TColor background, bool gridLineBorders)
{
    const TGdCustomGrid& grid = cell.GetGrid();
    // A missing line and a line without a style both give null, so all such lines fill the same
    // key slot.
    const auto recordOf = [](const TGdGridLineData* line) -> const void* {
        return line && line->FindStyle() ? &line->FindStyle()->Data() : nullptr;
    };
    const TGdFontData& font = cell.GetFont().Data();
    // The key holds record addresses, not contents: the cell's own style record, its column's and
    // row's style records, the font data, the background and the border flag. Separate but equal
    // style records therefore make separate keys.
    const auto key = std::make_tuple(static_cast<const void*>(&cell.GetStyle().Data()), recordOf(grid.FindColumn(cell.GetCol())),
                                     recordOf(grid.FindRowData(cell.GetRow())), static_cast<const void*>(&font), background,
                                     gridLineBorders);
    if (const auto found = FWrittenXFs.find(key); found != FWrittenXFs.end()) return found->second;
    TGdGridStyle shown;
    // On a miss, TGdLineFormats assembles the shown record from cell, column and row, and it is
    // converted once; later cells with the same key reuse the index.
    shown.SetRecord(TGdLineFormats(grid).ShownRecordAt(cell.GetCol(), cell.GetRow()));
    const std::uint16_t xf = XFOfStyle(shown, font, background, gridLineBorders);
    FWrittenXFs.emplace(key, xf);
    return xf;
}

std::uint16_t TVelaGridExcelHelper::XFOfLine(const TGdCustomGrid& grid, const TGdGridLineData* line, bool gridLineBorders)
{
    const TGdGridStyle* style = line ? line->FindStyle() : nullptr;
    const TGdFont* font = line ? line->FindLineFont() : nullptr;
    // A line with no style or a default one, and no font of its own, keeps the default XF, so
    // plain columns and rows add no formats.
    if ((!style || style->IsDefault()) && !font) return DefaultCellXF;
    const TGdGridStyle& lineStyle = style ? *style : DefaultStyle();
    // Without a line font the grid's font is used; the background is the line style's own colour.
    return XFOfStyle(lineStyle, (font ? *font : grid.GetFont()).Data(), lineStyle.GetBgColor(), gridLineBorders);
}

std::uint16_t TVelaGridExcelHelper::XFOfStyle(const TGdGridStyle& style, const TGdFontData& font, TColor background, bool gridLineBorders)
{
    TXlsWorkbookBuilder& builder = FWorkbook.Builder();
    // The automatic colour stands for no colour and the window-text colour; black stays black.
    const auto colorIndex = [&](TColor color) -> std::uint8_t {
        return color == clNone || color == clWindowText ? 64 : static_cast<std::uint8_t>(builder.ColorIndex(ColorToRGB(color)));
    };
    TXlsCellFormat format;
    format.Font = FontIndexOf(font);
    const WideString formatString = style.GetFormatString();
    // An empty format string keeps number format 0; any other string is registered with the
    // builder.
    format.Format = formatString.empty() ? 0 : builder.FormatIndex(formatString);
    format.Locked = style.Locked();
    format.Hidden = style.Hidden();
    format.HorzAlign = static_cast<std::uint8_t>(style.GetHorzAlign());
    format.VertAlign = static_cast<std::uint8_t>(style.GetVertAlign());
    format.Wrap = style.WrapText();
    // Indents above 15 are written as 15.
    format.Indent = static_cast<std::uint8_t>(std::min<int>(style.GetIndent(), 15));
    for (int side = 0; side < 4; ++side) {
        const std::uint8_t line = style.GetBorderStyle(side);
        // A side without a line of its own gets a thin line (style 1) when gridLineBorders is set,
        // else none; its colour still comes from the style.
        format.BorderStyle[static_cast<std::size_t>(side)] = line != 0 ? line : (gridLineBorders ? 1 : 0);
        format.BorderColor[static_cast<std::size_t>(side)] = colorIndex(style.GetBorderColor(side));
    }
    // The two diagonals share the format's one diagonal line.
    for (const int slot : {4, 5}) {
        // Slots 4 and 5 both write the single diagonal: when both are set, slot 5's line style and
        // colour overwrite slot 4's, and both direction flags stay set.
        if (style.GetBorderStyle(slot) == 0) continue;
        format.BorderStyle[4] = style.GetBorderStyle(slot);
        format.BorderColor[4] = colorIndex(style.GetBorderColor(slot));
        (slot == 4 ? format.DiagonalDown : format.DiagonalUp) = true;
    }
    // The window colour and clNone leave the cell unfilled; any other background becomes a solid
    // fill (pattern 1) in its palette colour.
    if (background != clWindow && background != clNone) {
        format.FillPattern = 1;
        format.FillColor = static_cast<std::uint8_t>(builder.ColorIndex(ColorToRGB(background)));
    }
    return builder.XFIndex(format);
}

// Integers and floats both become number records through GetAsFloat, and any other non-formula
// value a blank carrying only the XF. Formulas are only queued; WritePendingFormulas writes them
// at save time, when FSheetOfGlobalIndex holds every sheet added, so references to sheets added
// later still resolve. The queued cell and sheet pointers must stay valid until then.
void TVelaGridExcelHelper::WriteValue(TXlsWorkSheet& sheet, const TGdCell& cell, int row, int col, std::uint16_t xf)
{
    TXlsWorkbookBuilder& builder = FWorkbook.Builder();
    switch (cell.GetValueType()) {
    case zvtNumber:
    case zvtInteger: builder.AddNumber(sheet, row, col, xf, cell.GetAsFloat()); return;
    case zvtString: builder.AddText(sheet, row, col, xf, cell.GetAsWideString()); return;
    case zvtFormula: FWrittenFormulas.push_back({&sheet, &cell, row, col, xf}); return;
    default: builder.AddBlank(sheet, row, col, xf); return;
    }
}

// A formula goes as tokens with its result when the format can hold it, else as its result: a
// number, or the result's text.
void TVelaGridExcelHelper::WriteFormula(const TWrittenFormula& formula)
{
    TXlsWorkbookBuilder& builder = FWorkbook.Builder();
    // The formula object is tried as a grid formula item (for its token queue) and as formula code
    // (for its value); when it is neither, the result is the default value and no tokens are made.
    const auto* item = dynamic_cast<const TGdGridFormulaItem*>(formula.Cell->GetFormulaObject());
    auto* code = dynamic_cast<TGdFormulaCode*>(formula.Cell->GetFormulaObject());
    const TGdFormulaValue result = code != nullptr ? code->GetValue() : TGdFormulaValue();
    TXlsFormulaTarget target;
    // Sheet references resolve through FSheetOfGlobalIndex to the builder's extern sheet index; a
    // sheet not exported gives nullopt to the encoder.
    target.ExternSheet = [&](std::int32_t sheetIndex) -> std::optional<std::uint16_t> {
        const auto found = FSheetOfGlobalIndex.find(sheetIndex);
        if (found == FSheetOfGlobalIndex.end()) return std::nullopt;
        return builder.ExternSheetIndex(found->second);
    };
    const TGdGridCalcExpress* engine = item != nullptr ? item->GetRegistry().GetEngine() : nullptr;
    const std::optional<std::vector<std::uint8_t>> tokens =
        engine != nullptr ? EncodeXlsFormula(*engine, item->Queue(), target) : std::nullopt;
    const std::optional<TXlsWorkbookBuilder::TCachedResult> cached = CachedResult(result);
    // A formula record needs both tokens and a cached result; failing either, a number result is
    // written as a plain number and anything else as the cell's display text, so the value
    // survives without its formula.
    if (tokens && cached) {
        builder.AddFormula(*formula.Sheet, formula.Row, formula.Col, formula.XF, *tokens, *cached);
    } else if (result.Is(TGdFormulaValueKind::fvkNumber)) {
        builder.AddNumber(*formula.Sheet, formula.Row, formula.Col, formula.XF, result.Number);
    } else {
        builder.AddText(*formula.Sheet, formula.Row, formula.Col, formula.XF, formula.Cell->GetText());
    }
}

void TVelaGridExcelHelper::AddGridRange(WideStringView name, const TGdCustomGrid& grid, TColor fixedRowColor,
                                        TColor fixedColColor, bool gridLineBorders, int destRow, int destCol,
                                        const TRect& source)
{
    TXlsWorkbookBuilder& builder = FWorkbook.Builder();
    // Calls with the same name add their ranges to one sheet, each at its own destination offset;
    // a new name adds a sheet.
    const auto written = std::ranges::find_if(FWrittenSheets, [&](const auto& entry) { return SameNameIgnoringCase(entry.first, name); });
    TXlsWorkSheet* found = written != FWrittenSheets.end() ? written->second : nullptr;
    if (found == nullptr) {
        found = &builder.AddSheet(name);
        FWrittenSheets.emplace_back(WideString(name), found);
    }
    TXlsWorkSheet& sheet = *found;
    // The grid's global sheet index is mapped to the model's last sheet, which the formula
    // encoder's sheet lookup uses later.
    if (grid.GetGlobalSheetIndex() >= 0)
        FSheetOfGlobalIndex[grid.GetGlobalSheetIndex()] = static_cast<int>(FWorkbook.Model().Sheets.size()) - 1;
    builder.SetDefaultRowHeight(sheet, static_cast<std::uint16_t>(PixelsToTwips(grid.GetDefaultRowHeight())));

    // The shifts move grid positions to sheet positions: with source.Top 1 and destRow 0, rowShift
    // is -1 and grid row 1 lands on sheet row 0.
    const int rowShift = destRow - source.Top;
    const int colShift = destCol - source.Left;
    const std::size_t cellCount = grid.GetCellStore().CellCount();
    builder.ReserveCells(sheet, cellCount);
    // The progress total is the whole store's cell count; each cell visited in the source makes
    // one step.
    TGdProgressScope progress(grid.GetProgress(), u"正在保存", static_cast<std::int64_t>(cellCount));
    grid.GetCellStore().ForEachIn(source.Left, source.Top, source.Right, source.Bottom, [&](const TGdCell& cell) {
        progress.Step();
        const bool topLeft = cell.GetCol() == source.Left && cell.GetRow() == source.Top;
        // Cells with a default style and no value that head no merge are skipped, except the
        // source's top-left cell, which is always written.
        if (!topLeft && cell.GetStyle().IsDefault() && cell.GetValueType() == zvtNull && !cell.IsUnionMainCell()) return;
        TColor background = cell.GetColor();
        // A cell in a fixed row takes fixedRowColor, else one in a fixed column takes
        // fixedColColor; a corner cell in both gets the row colour, and clNone keeps the cell's
        // own colour.
        if (cell.GetRow() < grid.GetFixedRowCount() && fixedRowColor != clNone) background = fixedRowColor;
        else if (cell.GetCol() < grid.GetFixedColCount() && fixedColColor != clNone) background = fixedColColor;
        const int row = cell.GetRow() + rowShift;
        const int col = cell.GetCol() + colShift;
        WriteValue(sheet, cell, row, col, XFOfCell(cell, background, gridLineBorders));
        // Only the main cell of a union spanning more than one cell writes a merge: a span of 2
        // rows and 3 columns at sheet (4, 1) covers rows 4 to 5 and columns 1 to 3.
        if (cell.IsUnionMainCell() && (cell.GetColSpan() > 1 || cell.GetRowSpan() > 1))
            builder.AddMergedRange(sheet, row, col, row + cell.GetRowSpan() - 1, col + cell.GetColSpan() - 1);
    });
    // Columns and rows past the format's limits hold no cells here (those were refused above).
    for (int col = source.Left; col <= source.Right && col + colShift < XlsMaxCols; ++col)
        builder.SetColumn(sheet, col + colShift, grid.GetColWidths(col), !grid.GetColVisible(col),
                          XFOfLine(grid, grid.FindColumn(col), gridLineBorders));
    // Only the rows the store holds can differ from the default; a hidden row keeps its height.
    const TCells& rows = grid.GetCellStore();
    // The loop ends at the source bottom, the store's last row or the last sheet row the shift
    // allows, whichever comes first; negative source rows are skipped.
    const int lastRow = std::min({source.Bottom, rows.LastIndex(), XlsMaxRows - 1 - rowShift});
    for (int row = std::max(source.Top, 0); row <= lastRow; ++row) {
        if (!rows.Get(row)) continue;
        const bool hidden = !grid.GetRowVisible(row);
        const int height = grid.GetRowHeightList().GetStoredHeight(row);
        // Only heights differing from the grid default are written; the sheet's default was set
        // from that same height above.
        if (height != grid.GetDefaultRowHeight())
            builder.SetRowHeight(sheet, row + rowShift, static_cast<std::uint16_t>(PixelsToTwips(height)));
        const std::uint16_t xf = XFOfLine(grid, grid.FindRowData(row), gridLineBorders);
        // A row is written only for a non-default XF or when hidden; a hidden row with the default
        // XF is written with XF 0.
        if (xf != DefaultCellXF || hidden) builder.SetRowFormat(sheet, row + rowShift, xf == DefaultCellXF ? 0 : xf, hidden);
    }
    // Frozen lines are the view lock shifted like the cells and floored at 0: a lock at row 3 with
    // rowShift -1 freezes 2 rows; the pane's first visible row and column shift the same way.
    const int frozenRows = std::max(0, grid.GetViewLockRow() + rowShift);
    const int frozenCols = std::max(0, grid.GetViewLockCol() + colShift);
    if (frozenRows > 0 || frozenCols > 0)
        builder.SetPane(sheet, frozenCols, frozenRows, grid.GetTopRow() + rowShift, grid.GetLeftCol() + colShift);
}

// The grid's rows and columns, and any cell stored past them (positions past the counts are
// valid and keep their cells).
void TVelaGridExcelHelper::AddGrid(WideStringView name, const TGdCustomGrid& grid, bool includeFixedCols, bool includeFixedRows)
{
    const TCells& cells = grid.GetCellStore();
    // lastCol starts at the grid's last column and grows to any stored cell beyond it, scanning
    // every column of rows 0 to the store's last index.
    int lastCol = grid.GetColCount() - 1;
    cells.ForEachIn(0, 0, std::numeric_limits<int>::max(), cells.LastIndex(),
                    [&](const TGdCell& cell) { lastCol = std::max(lastCol, cell.GetCol()); });
    // Fixed columns and rows are left out unless asked for; the range goes to the sheet's origin
    // without fixed colours or grid-line borders.
    const TRect source{includeFixedCols ? 0 : grid.GetFixedColCount(), includeFixedRows ? 0 : grid.GetFixedRowCount(),
                       lastCol, std::max(grid.GetRowCount() - 1, cells.LastIndex())};
    AddGridRange(name, grid, clNone, clNone, false, 0, 0, source);
}

void TVelaGridExcelHelper::WritePendingFormulas()
{
    // The queue is cleared after writing so a second save does not add the same formula records
    // again.
    for (const TWrittenFormula& formula : FWrittenFormulas) WriteFormula(formula);
    FWrittenFormulas.clear();
}

std::vector<std::uint8_t> TVelaGridExcelHelper::SaveToBytes()
{
    // Formulas are flushed first because WriteValue only queued them.
    WritePendingFormulas();
    return FWorkbook.SaveToBytes();
}

void TVelaGridExcelHelper::SaveToFile(const std::string& path)
{
    WritePendingFormulas();
    // The workbook is streamed into the output SaveFileSafely provides.
    SaveFileSafely(path, [&](TGdStream& out) { FWorkbook.SaveToStream(out); });
}
