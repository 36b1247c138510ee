// Reading the sheets of an XLS model into grids: sizes, cells with their styles and fonts,
// merges, frozen panes and protection.
#include "io/VlGridExcelHelper.h"

#include "grid/GXGrid.h"
#include "io/GdFormulaFixup.h"
#include "io/VlXlsFormulas.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulas.h"

#include <algorithm>

// The style and font of a cell format, shared by every cell that uses it.
struct TVelaGridExcelHelper::TCellLook {
    TGdGridStyle Style;
    TGdFont Font;
    bool HasDatePart = false;
};

namespace {

// The cell format of every position without one of its own.
constexpr std::uint16_t DefaultCellXF = 15;

// Days between the 1904 date system's day 0 and the 1900 system's.
constexpr double Date1904Shift = 1462;

// Alignment codes outside the grid's enumerations (distributed) read as justified.
TGdGridHorzAlign HorzAlignOf(std::uint8_t code)
{
    return code <= 6 ? static_cast<TGdGridHorzAlign>(code) : TGdGridHorzAlign::haJustify;
}

TGdGridVertAlign VertAlignOf(std::uint8_t code)
{
    return code <= 3 ? static_cast<TGdGridVertAlign>(code) : TGdGridVertAlign::vaJustify;
}

int TwipsToPixels(int twips) { return MulDiv(twips, ScreenPixelsPerInch, 1440); }

} // namespace

TVelaGridExcelHelper::TVelaGridExcelHelper(const IGdTextMetrics& metrics, IGdProgress* progress)
    : FMetrics(metrics), FProgress(progress), FWorkbook(metrics)
{
}

TVelaGridExcelHelper::~TVelaGridExcelHelper() = default;

void TVelaGridExcelHelper::LoadFromFile(const std::string& path)
{
    FLooks.clear();
    FFonts.clear();
    FWorkbook.LoadFromFile(path, FProgress);
}

void TVelaGridExcelHelper::LoadFromBytes(std::span<const std::uint8_t> bytes)
{
    FLooks.clear();
    FFonts.clear();
    FWorkbook.LoadFromBytes(bytes, FProgress);
}

int TVelaGridExcelHelper::GetSheetCount() const { return static_cast<int>(FWorkbook.Model().Sheets.size()); }

WideString TVelaGridExcelHelper::GetSheetName(int index) const
{
    return index >= 0 && index < GetSheetCount() ? FWorkbook.Model().Sheets[static_cast<std::size_t>(index)]->Name : WideString();
}

int TVelaGridExcelHelper::IndexOfSheet(WideStringView name) const
{
    const auto lower = [](WideStringView text) {
        WideString folded(text);
        for (char16_t& c : folded)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        return folded;
    };
    for (int i = 0; i < GetSheetCount(); ++i)
        if (lower(GetSheetName(i)) == lower(name)) return i;
    return -1;
}

std::pair<int, int> TVelaGridExcelHelper::GetFrozenPane(int index) const
{
    if (index < 0 || index >= GetSheetCount()) return {0, 0};
    const TXlsWorkSheet& sheet = *FWorkbook.Model().Sheets[static_cast<std::size_t>(index)];
    if (sheet.Pane == nullptr || sheet.Window2 == nullptr || !sheet.Window2->FrozenPanes()) return {0, 0};
    return {sheet.Pane->Y(), sheet.Pane->X()};
}

TGdFont TVelaGridExcelHelper::FontOfIndex(std::uint16_t index)
{
    const auto found = FFonts.find(index);
    if (found != FFonts.end()) return TGdFont(found->second);
    const TXlsWorkbookGlobals& globals = FWorkbook.Model().Globals;
    const TFontRecord* record = globals.Font(index);
    if (record == nullptr) return TGdFont();
    TGdFontData data = FontDataOfRecord(*record);
    data.Height = -MulDiv(record->HeightTwips(), ScreenPixelsPerInch, 1440);
    data.Color = globals.PaletteColor(record->ColorIndex());
    if (record->Underline() != 0) data.Style.Include(fsUnderline);
    FFonts.emplace(index, data);
    return TGdFont(data);
}

const TVelaGridExcelHelper::TCellLook& TVelaGridExcelHelper::LookOfXF(std::uint16_t index)
{
    std::unique_ptr<TCellLook>& look = FLooks[index | (FReadingProtected ? 0x10000u : 0u)];
    if (look != nullptr) return *look;
    look = std::make_unique<TCellLook>();
    const TXlsWorkbookGlobals& globals = FWorkbook.Model().Globals;
    const TXFRecord* xf = globals.XF(index);
    if (xf == nullptr) return *look;
    TGdGridStyle& style = look->Style;
    // Only a fill pattern gives a background, in its foreground colour.
    if (xf->FillPattern() != 0) style.SetBgColor(globals.PaletteColor(xf->PatternColor()));
    if (xf->FormatIndex() != 0) {
        const WideString format = globals.FormatString(xf->FormatIndex());
        if (!format.empty() && format != u"General") {
            try {
                style.SetFormatString(format);
            } catch (const EGdError&) { // a format longer than the grid keeps: the general format
            }
        }
    }
    for (int side = 0; side < 4; ++side) {
        if (xf->BorderStyle(side) == 0) continue;
        const std::uint8_t color = xf->BorderColor(side);
        style.SetBorder(side, xf->BorderStyle(side), color == 64 ? clWindowText : globals.PaletteColor(color));
    }
    // Only what differs from the default style is assigned, so a cell format that says nothing
    // new leaves the cell's style the default one.
    if (HorzAlignOf(xf->HorzAlign()) != style.GetHorzAlign()) style.SetHorzAlign(HorzAlignOf(xf->HorzAlign()));
    if (VertAlignOf(xf->VertAlign()) != style.GetVertAlign()) style.SetVertAlign(VertAlignOf(xf->VertAlign()));
    // Locking matters only under protection, and the grid's cells are unlocked unless locked on
    // purpose: in a protected sheet each cell says whether it is locked, elsewhere the flag (set
    // in almost every file's cell formats) is not taken.
    if (FReadingProtected) style.SetLocked(xf->Locked());
    if (xf->Hidden()) style.SetHidden(true);
    if (xf->Wrap()) style.SetWrapText(true);
    if (xf->ShrinkToFit()) style.SetShrinkToFit(true);
    look->Font = FontOfIndex(xf->FontIndex());
    look->HasDatePart = style.HasDatePart();
    return *look;
}

// A row's or column's XF as its line format; the default cell XF (and the style XF 0) mean none.
void TVelaGridExcelHelper::ReadLineFormat(const TGdCustomGrid& grid, TGdGridLineData& line, std::uint16_t xf)
{
    if (xf == 0 || (xf == DefaultCellXF && !FReadingProtected) || FWorkbook.Model().Globals.XF(xf) == nullptr) return;
    const TCellLook& look = LookOfXF(xf);
    if (!look.Style.IsDefault()) line.GetStyle().Assign(look.Style);
    const TGdFont& base = grid.GetFont();
    const TGdFont& font = look.Font;
    if (font.GetName() != base.GetName() || font.GetSize() != base.GetSize() || font.GetStyle() != base.GetStyle() ||
        font.GetColor() != base.GetColor())
        line.SetLineFont(&font);
}

// A stored value into a cell: Booleans as 1 and 0, and a number in a 1904-dated workbook whose
// format shows a date moved to the 1900 date system.
void TVelaGridExcelHelper::SetCellValue(TGdCell& cell, const TXlsValue& value, bool hasDatePart) const
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>)
                cell.SetAsFloat(FWorkbook.Model().Globals.DateMode1904 && hasDatePart ? v + Date1904Shift : v);
            else if constexpr (std::is_same_v<T, WideString>) cell.SetAsWideString(v);
            else if constexpr (std::is_same_v<T, bool>) cell.SetAsFloat(v ? 1 : 0);
        },
        value);
}

void TVelaGridExcelHelper::ReadCell(TGdCustomGrid& grid, const TXlsWorkSheet& sheet, const TCellRecord& record, int col, int row)
{
    TGdCell& cell = grid.Cells(col, row);
    const TCellLook& look = LookOfXF(record.XF());
    cell.SetStyle(look.Style);
    cell.SetFont(look.Font);
    const TXlsValue value = record.GetValue();
    if (record.IsFormula()) {
        const auto* formulas = dynamic_cast<const TGdGridFormulas*>(grid.GetFormulaHost());
        const TDecodedFormula formula = DecodeCellFormula(FWorkbook.Model(), sheet, static_cast<const TFormulaRecord&>(record),
                                                          formulas != nullptr ? formulas->GetEngine() : nullptr);
        if (formula.Complete && FFixup != nullptr) {
            FFixup->Add(grid, col, row, formula.Text);
            FPending.push_back({&grid, col, row, value, look.HasDatePart});
            return;
        }
        if (formula.Complete) {
            SetLoadedFormula(grid, col, row, formula.Text);
            if (cell.IsFormula()) return;
        }
    }
    SetCellValue(cell, value, look.HasDatePart);
}

TRect TVelaGridExcelHelper::ReadSheet(TGdCustomGrid& grid, int index, int colOffset, int rowOffset)
{
    if (index < 0 || index >= GetSheetCount()) return {};
    const TXlsWorkbook& model = FWorkbook.Model();
    TXlsWorkSheet& sheet = *FWorkbook.Model().Sheets[static_cast<std::size_t>(index)];
    if (colOffset < 0) colOffset = grid.GetFixedColCount();
    if (rowOffset < 0) rowOffset = grid.GetFixedRowCount();
    const std::optional<TXlsArea> used = sheet.UsedRange();
    const bool autoRowHeight = grid.GetAutoRowHeight();
    FReadingProtected = sheet.Protect != nullptr && sheet.Protect->Protected();
    grid.BeginUpdate();
    grid.SetAutoRowHeight(false);
    try {
        if (used) {
            grid.SetColCount(std::max(grid.GetColCount(), colOffset + used->LastCol + 1));
            grid.SetRowCount(std::max(grid.GetRowCount(), rowOffset + used->LastRow + 1));
        }
        const int charWidth = model.CharWidth();
        grid.SetDefaultColWidth((sheet.DefColWidth != nullptr ? sheet.DefColWidth->WidthChars() : 8) * charWidth);
        for (const auto& [number, record] : sheet.Rows) {
            const int row = rowOffset + number;
            if (record->HeightTwips() != 0) grid.SetRowHeights(row, 1, TwipsToPixels(record->HeightTwips()), record->CustomHeight());
            if (record->ZeroHeight()) grid.SetRowVisible(row, false);
            if (record->Formatted()) ReadLineFormat(grid, grid.Rows(row), record->XF());
        }
        for (const auto& [col, info] : sheet.ColInfos) {
            grid.SetColWidths(colOffset + col, 1, info.Width);
            if (info.Hidden()) grid.SetColVisible(colOffset + col, false);
            ReadLineFormat(grid, grid.Columns(colOffset + col), info.XF);
        }
        // Under protection the positions without a cell are as locked as the default cell format
        // says; their columns carry it.
        if (FReadingProtected)
            for (int col = 0; col < XlsMaxCols && colOffset + col < grid.GetColCount(); ++col)
                if (!sheet.ColInfos.contains(static_cast<std::uint16_t>(col)))
                    ReadLineFormat(grid, grid.Columns(colOffset + col), DefaultCellXF);
        std::int64_t cells = 0;
        for (const TXlsCells::TRow& row : sheet.Cells.Rows()) cells += static_cast<std::int64_t>(row.Cells.size());
        TGdProgressScope progress(grid.GetProgress(), u"正在打开", cells);
        // Each row's records are let go once its cells are built, so the file's model shrinks as
        // the sheet grows.
        const std::vector<TXlsCells::TRow>& rows = sheet.Cells.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (const TCellRecord* record : rows[i].Cells)
                ReadCell(grid, sheet, *record, colOffset + record->Col(), rowOffset + rows[i].Row);
            progress.Step(static_cast<std::int64_t>(rows[i].Cells.size()));
            sheet.Cells.ReleaseRow(i);
        }
        for (const TXlsArea& area : sheet.MergedRanges)
            grid.MergeCells({colOffset + area.FirstCol, rowOffset + area.FirstRow, colOffset + area.LastCol, rowOffset + area.LastRow});
        if (sheet.Pane != nullptr && sheet.Window2 != nullptr && sheet.Window2->FrozenPanes()) {
            grid.SetViewLockCol(colOffset + sheet.Pane->X());
            grid.SetViewLockRow(rowOffset + sheet.Pane->Y());
            grid.SetLeftCol(colOffset + sheet.Pane->LeftCol());
            grid.SetTopRow(rowOffset + sheet.Pane->TopRow());
        }
        grid.SetIsProtected(FReadingProtected);
    } catch (...) {
        grid.SetAutoRowHeight(autoRowHeight);
        grid.EndUpdate(true);
        throw;
    }
    grid.SetAutoRowHeight(autoRowHeight);
    grid.EndUpdate(true);
    if (!used) return {};
    return {colOffset + used->FirstCol, rowOffset + used->FirstRow, colOffset + used->LastCol, rowOffset + used->LastRow};
}

void TVelaGridExcelHelper::BeginRead()
{
    FFixup = std::make_unique<TGdFormulaFixup>();
    FPending.clear();
}

// Formulas are set once every sheet exists; one that does not compile keeps the result its file
// stored.
void TVelaGridExcelHelper::EndRead()
{
    if (FFixup == nullptr) return;
    FFixup->Apply();
    for (const TPendingFormula& pending : FPending) {
        TGdCell& cell = pending.Grid->Cells(pending.Col, pending.Row);
        if (!cell.IsFormula()) SetCellValue(cell, pending.Cached, pending.HasDatePart);
    }
    FFixup.reset();
    FPending.clear();
}
