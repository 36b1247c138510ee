/*
 * Builds a grid's content from a checked sheet model. Fill is the entry point. It first gives the
 * grid the file's first font, then applies the dimensions and default row height, then the
 * columns, the rows, every cell record the source hands over, the merges, the notes and names, the
 * page setup and the check, radio and combo data, in that order. Format turns XF indexes into a
 * cached style and optional font for the grid being filled, and the cache is emptied at each Fill.
 * TFillingGrid keeps the grid in the loading state under one update bracket for the whole fill,
 * and ClearGridForLoad empties a grid before a Fill.
 */
#include "io/GdGridFileBuild.h"

#include "cells/GdCellTypeManager.h"
#include "cells/GdCheckBoxCell.h"
#include "cells/GdComboBoxCell.h"
#include "cells/GdDataGrid.h"
#include "cells/GdPageSetupFlags.h"
#include "cells/GdRadioBoxCell.h"
#include "core/GdGridLimits.h"
#include "io/GdFormulaFixup.h"
#include "io/GdGridFileStyles.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <string>

// Made once per XF index by Format and shared by every column, row, cell and page line that uses
// that XF during one Fill.
struct TGdSheetBuilder::TFormat {
    TGdGridStyle Style;
    std::optional<TGdFont> Font; // none: the grid's font
};

namespace {

// Twips become pixels by MulDiv(twips, PixelsPerInch, 1440); for example 288 twips at 96 pixels
// per inch give 19 pixels.
constexpr int TwipsPerInch = 1440;

// While a grid fills: the loading state, no fitting of row heights, one update bracket.
class TFillingGrid {
public:
    // The previous state and auto-height setting are saved before they are changed, so the
    // destructor can put them back. Because the destructor also runs when Fill throws (a cancel or
    // a failing grid call), the grid never stays in the loading state or inside an open update
    // bracket.
    explicit TFillingGrid(TGdCustomGrid& Grid)
        : FGrid(Grid), FState(Grid.GetGridState()), FAutoRowHeight(Grid.GetAutoRowHeight())
    {
        FGrid.SetGridState(gsLoading);
        FGrid.SetAutoRowHeight(false);
        FGrid.BeginUpdate();
    }
    ~TFillingGrid()
    {
        FGrid.EndUpdate();
        FGrid.SetAutoRowHeight(FAutoRowHeight);
        FGrid.SetGridState(FState);
    }
    TFillingGrid(const TFillingGrid&) = delete;
    TFillingGrid& operator=(const TFillingGrid&) = delete;

private:
    TGdCustomGrid& FGrid;
    TGdGridState FState;
    bool FAutoRowHeight;
};

// Changes the position's cell type only when the current cell is not already a TCellKind. The
// reference cast after SetCellType relies on that type producing a TCellKind.
template <class TCellKind>
TCellKind& CellOfKind(TGdCustomDataGrid& Grid, int Col, int Row, TGdCellType Type)
{
    if (auto* cell = dynamic_cast<TCellKind*>(&Grid.Cells(Col, Row))) return *cell;
    Grid.SetCellType(Col, Row, Type);
    return dynamic_cast<TCellKind&>(Grid.Cells(Col, Row));
}

// A margin is kept only when it is finite and within 0 to 1000 mm. For example, NaN or -5 becomes
// the default margin and 25.4 is kept.
double MarginOrDefault(double MM) { return std::isfinite(MM) && MM >= 0 && MM <= 1000 ? MM : TGdPageMargins::DefaultMarginMM; }

// Valid codes run from 1 to PaperSizeLastNamed, plus PaperSizeUser. The caller uses A4 for any
// other code, such as 0 or a negative one.
bool IsPaperSize(int Code) { return (Code >= 1 && Code <= PaperSizeLastNamed) || Code == PaperSizeUser; }

// The header lines change by the raw line operations, which leave no step in the edit history;
// the counts follow, within the maximum the fixed lines allow.
void ApplyDimensions(TGdCustomGrid& Grid, const TGdDimensionsRecord& Dimensions)
{
    // For example, FirstRow 3 on a grid with 1 fixed row inserts 2 lines at the top, and FirstRow
    // 0 leaves the fixed rows untouched because of the > 0 test. Columns follow the same rule.
    const int fixedRows = Grid.GetFixedRowCount();
    if (Dimensions.FirstRow > fixedRows)
        Grid.DoInsertRows(0, Dimensions.FirstRow - fixedRows);
    else if (Dimensions.FirstRow > 0 && Dimensions.FirstRow < fixedRows)
        Grid.DoDeleteRows(0, fixedRows - Dimensions.FirstRow);
    const int fixedCols = Grid.GetFixedColCount();
    if (Dimensions.FirstCol > fixedCols)
        Grid.DoInsertColumns(0, Dimensions.FirstCol - fixedCols);
    else if (Dimensions.FirstCol > 0 && Dimensions.FirstCol < fixedCols)
        Grid.DoDeleteColumns(0, fixedCols - Dimensions.FirstCol);
    // The fixed counts are read again here, after the inserts or deletes. LastRow + 1 is capped at
    // the fixed rows plus GdMaxClientRows, and columns are capped the same way.
    Grid.SetRowCount(std::min(Dimensions.LastRow + 1, Grid.GetFixedRowCount() + GdMaxClientRows));
    Grid.SetColCount(std::min(Dimensions.LastCol + 1, Grid.GetFixedColCount() + GdMaxClientCols));
}

// Widths and heights outside (0, 100000] mm, or not finite, are ignored, and the setup keeps its
// current value.
bool IsPaperLength(double MM) { return std::isfinite(MM) && MM > 0 && MM <= 100000; }

} // namespace

// Globals is held by reference, so it must outlive the builder.
TGdSheetBuilder::TGdSheetBuilder(const TGdWorkbookGlobals& Globals, int PixelsPerInch)
    : FGlobals(Globals), FPixelsPerInch(PixelsPerInch)
{
}

TGdSheetBuilder::~TGdSheetBuilder() = default;

// Starts from the grid's current font. A FontIndex of 0 or one past the font list counts as no
// face of its own. If there is also no color difference, nothing is returned and the target uses
// the grid's font. For example, FontIndex 0 with red text on a black grid font gives the grid's
// face in red.
std::optional<TGdFont> TGdSheetBuilder::FontOf(const TGdXFRecord& XF) const
{
    TGdFont font = FGrid->GetFont();
    const bool ownFace = XF.FontIndex != 0 && XF.FontIndex < FGlobals.Fonts.size();
    if (!ownFace && XF.FontColor == font.GetColor()) return std::nullopt;
    if (ownFace) ApplyFontRecord(FGlobals.Fonts[XF.FontIndex], font);
    font.SetColor(XF.FontColor);
    return font;
}

// On first use the cache is sized to the whole XF list, so any valid index fits. Entries are
// unique_ptrs, so a returned TFormat stays at the same address while later entries are added,
// until the next Fill clears the cache.
const TGdSheetBuilder::TFormat* TGdSheetBuilder::Format(std::uint16_t XF)
{
    if (XF == 0 || XF >= FGlobals.XFs.size()) return nullptr;
    if (FFormats.size() <= XF) FFormats.resize(FGlobals.XFs.size());
    std::unique_ptr<TFormat>& format = FFormats[XF];
    if (!format) {
        format = std::make_unique<TFormat>();
        ApplyXFToStyle(FGlobals.XFs[XF], FGlobals.Formats, format->Style);
        format->Font = FontOf(FGlobals.XFs[XF]);
    }
    return format.get();
}

void TGdSheetBuilder::Fill(TGdCustomGrid& Grid, const TGdSheetModel& Sheet, const TGdCellRecordSource& Cells, TGdFormulaFixup* Fixup)
{
    // FGrid must be set before anything calls Format or FontOf, because both read the grid. The
    // cache is cleared because its fonts depend on this grid's font.
    FGrid = &Grid;
    FFormats.clear();
    TFillingGrid filling(Grid);
    // The grid's font changes before any Format call, so the XF fonts are compared with the file's
    // first font rather than the grid's earlier one.
    if (!FGlobals.Fonts.empty()) { // the grid's own font is the file's first one
        TGdFont font = Grid.GetFont();
        ApplyFontRecord(FGlobals.Fonts.front(), font);
        Grid.SetFont(font);
    }
    // The dimensions come before the column, row and cell records, so positions past the old
    // counts pass IsValidPosition.
    if (Sheet.Dimensions) ApplyDimensions(Grid, *Sheet.Dimensions);
    // Before the rows: those at the default have no ROW record.
    if (Sheet.DefaultRowHeight)
        Grid.SetDefaultRowHeight(MulDiv(Sheet.DefaultRowHeight->HeightTwips & 0x7FFF, FPixelsPerInch, TwipsPerInch));
    FillColumns(Sheet);
    FillRows(Sheet);
    // The source walks the sheet's cell records and calls FillCell for each one. Formulas are
    // deferred to Fixup when it is given, and set directly otherwise.
    Cells([&](const TGdCellRecord& cell) { FillCell(cell, Fixup); });
    // Only the bottom-right corner is checked against the grid; a range whose corner falls outside
    // is dropped.
    for (const TGdMergeRange& range : Sheet.Merges)
        if (Grid.IsValidPosition(range.LastCol, range.LastRow))
            Grid.MergeCells({range.FirstCol, range.FirstRow, range.LastCol, range.LastRow});
    FillNotesAndNames(Sheet);
    FillPageSetup(Sheet);
    FillCellData(Sheet);
}

// Each COLINFO covers FirstCol to LastCol. It is skipped whole when LastCol is outside the grid.
// Otherwise every column in the range gets the width and the XF's style, plus a column font when
// the XF has one. The cell type, taken from the low 7 bits, is set only on data grids and only
// when it is not cellDefault.
void TGdSheetBuilder::FillColumns(const TGdSheetModel& Sheet)
{
    auto* dataGrid = dynamic_cast<TGdCustomDataGrid*>(FGrid);
    for (const TGdColInfoRecord& info : Sheet.ColInfos) {
        if (!FGrid->IsValidPosition(info.LastCol, 0)) continue;
        const TFormat* format = Format(info.XF);
        const TGdCellType type = static_cast<TGdCellType>(info.CellType & 0x7F);
        for (int col = info.FirstCol; col <= info.LastCol; ++col) {
            FGrid->SetColWidth(col, MulDiv(info.WidthTwips, FPixelsPerInch, TwipsPerInch));
            if (format) {
                TGdGridColumn& column = FGrid->Columns(col);
                column.GetStyle().Assign(format->Style);
                if (format->Font) {
                    column.SetFont(*format->Font);
                    column.SetUseColumnFont(true);
                }
            }
            if (dataGrid && type != cellDefault) dataGrid->DataColumn(col).SetCellType(type);
        }
    }
}

// Every valid row gets its height. A record with no XF, zero flags and a negative level stops
// there, so only its height is applied. Otherwise the style, the line font, the flags and the
// level are all set.
void TGdSheetBuilder::FillRows(const TGdSheetModel& Sheet)
{
    for (const TGdRowRecord& record : Sheet.Rows) {
        if (!FGrid->IsValidPosition(0, record.Row)) continue;
        FGrid->SetRowHeight(record.Row, MulDiv(record.HeightTwips & 0x7FFF, FPixelsPerInch, TwipsPerInch));
        const TFormat* format = record.HasXF ? Format(record.XF) : nullptr;
        if (!format && record.Flags == 0 && record.Level < 0) continue;
        TGdGridRow& row = FGrid->Rows(record.Row);
        if (format) row.GetStyle().Assign(format->Style);
        if (format && format->Font) row.SetLineFont(&*format->Font);
        row.SetFlags(static_cast<std::uint8_t>(record.Flags));
        row.SetLevel(record.Level);
    }
}

// Cells outside the grid are dropped. The class is set only when the grid would give the position
// a different one, so a cell already of the right class is kept. A stored type that has no class
// is saved in full, unmasked, as a note under GdStoredCellTypeNote.
void TGdSheetBuilder::FillCell(const TGdCellRecord& Record, TGdFormulaFixup* Fixup)
{
    const int col = Record.Col;
    const int row = Record.Row;
    if (!FGrid->IsValidPosition(col, row)) return;
    // A stored type sets the position's class only where the grid would make another one.
    if (const int type = Record.CellType & 0x7F; type != cellDefault) {
        const TGdCellClass& cellClass = TGdCellTypeManager::ClassOfType(type);
        if (&FGrid->GetCellClass(col, row) != &cellClass) FGrid->SetCellClass(col, row, &cellClass);
    }
    TGdCell& cell = FGrid->Cells(col, row);
    if (IsCellTypeWithoutClass(Record.CellType)) cell.SetNote(GdStoredCellTypeNote, Utf8ToWide(std::to_string(Record.CellType)));
    switch (Record.Kind) {
    case TGdCellValueKind::cvkNumber: cell.SetAsFloat(Record.Number); break;
    case TGdCellValueKind::cvkInteger: cell.SetAsInteger(Record.Integer); break;
    case TGdCellValueKind::cvkText: cell.SetAsWideString(Record.Text); break;
    case TGdCellValueKind::cvkFormula:
        if (Fixup)
            Fixup->Add(*FGrid, col, row, Record.Text);
        else
            SetLoadedFormula(*FGrid, col, row, Record.Text);
        break;
    case TGdCellValueKind::cvkBlank: break;
    }
    // The format is applied after the value, so it is not lost to the value setters.
    if (const TFormat* format = Format(Record.XF)) {
        cell.SetStyle(format->Style);
        if (format->Font) cell.SetFont(*format->Font);
    }
}

// Any note record that is neither a tag nor a hint is set as a postil. A column text that is
// neither a name nor a tag is taken as a column formula, which only data grids take.
void TGdSheetBuilder::FillNotesAndNames(const TGdSheetModel& Sheet)
{
    for (const TGdCellTextRecord& note : Sheet.Notes) {
        if (!FGrid->IsValidPosition(note.Col, note.Row)) continue;
        TGdCell& cell = FGrid->Cells(note.Col, note.Row);
        if (note.Kind == grkTag)
            cell.SetTag(note.Text);
        else if (note.Kind == grkHint)
            cell.SetHint(note.Text);
        else
            cell.SetPostil(note.Text);
    }
    auto* dataGrid = dynamic_cast<TGdCustomDataGrid*>(FGrid);
    for (const TGdColTextRecord& text : Sheet.ColTexts) {
        if (!FGrid->IsValidPosition(text.Col, 0)) continue;
        if (text.Kind == grkColName)
            FGrid->Columns(text.Col).SetName(text.Text);
        else if (text.Kind == grkColTag)
            FGrid->Columns(text.Col).SetTag(text.Text);
        else if (dataGrid)
            dataGrid->DataColumn(text.Col).SetFormula(text.Text);
    }
    // The grid's name list is emptied before the file's names are set. When two cells carry the
    // same name, the second SetName raises EGdError, which is swallowed, so the first cell in file
    // order keeps the name.
    FGrid->GetNameCells().Clear();
    for (const TGdCellTextRecord& name : Sheet.CellNames) {
        if (!FGrid->IsValidPosition(name.Col, name.Row)) continue;
        try {
            FGrid->Cells(name.Col, name.Row).SetName(name.Text);
        } catch (const EGdError&) {
            // a name another cell holds already: the first keeps it
        }
    }
}

// Only data grids have a page setup. The six margins are stored in the order top, bottom, left,
// right, header, footer. Negative print positions and title counts are raised to 0.
void TGdSheetBuilder::FillPageSetup(const TGdSheetModel& Sheet)
{
    auto* dataGrid = dynamic_cast<TGdCustomDataGrid*>(FGrid);
    if (!dataGrid) return;
    TGdCustomPageSetup& setup = dataGrid->GetPageSetup();
    if (const auto& margin = Sheet.PageMargin) {
        TGdPageMargins& margins = setup.GetMargins();
        margins.SetTopMarginMM(MarginOrDefault(margin->MM[0]));
        margins.SetBottomMarginMM(MarginOrDefault(margin->MM[1]));
        margins.SetLeftMarginMM(MarginOrDefault(margin->MM[2]));
        margins.SetRightMarginMM(MarginOrDefault(margin->MM[3]));
        margins.SetHeaderMarginMM(MarginOrDefault(margin->MM[4]));
        margins.SetFooterMarginMM(MarginOrDefault(margin->MM[5]));
    }
    if (const auto& range = Sheet.PrintRange) {
        const auto& v = range->Values;
        const auto atLeast0 = [](std::int32_t value) { return std::max(value, 0); };
        TGdPrintGridRange& bounds = setup.GetPrintBounds();
        bounds.IsPrintAll = range->PrintAll;
        bounds.TopRow = atLeast0(v[0]);
        bounds.RowCount = v[1];
        bounds.LeftCol = atLeast0(v[2]);
        bounds.ColCount = v[3];
        bounds.TopTitleRow = atLeast0(v[4]);
        bounds.TopTitleRowCount = atLeast0(v[5]);
        bounds.LeftTitleCol = atLeast0(v[6]);
        bounds.LeftTitleColCount = atLeast0(v[7]);
        bounds.BottomTitleRow = atLeast0(v[8]);
        bounds.BottomTitleRowCount = atLeast0(v[9]);
        bounds.RightTitleCol = atLeast0(v[10]);
        bounds.RightTitleColCount = atLeast0(v[11]);
    }
    // The grid's header and footer lines are cleared only when the file brings some; otherwise the
    // lines the grid already holds stay.
    if (!Sheet.PageLines.empty()) {
        setup.GetPageHeader().Clear();
        setup.GetPageFooter().Clear();
    }
    for (const TGdPageLineRecord& record : Sheet.PageLines) {
        // Any kind other than grkPageHeader goes to the footer.
        TGdPageColontitle& line = (record.Kind == grkPageHeader ? setup.GetPageHeader() : setup.GetPageFooter()).Add();
        line.SetCaption(record.Caption);
        line.SetRow(record.Row);
        line.SetCol(record.Col);
        line.SetHeight(std::max(record.Height, 0));
        line.SetPrintOnAllPages(record.PrintOnAllPages);
        if (const TFormat* format = Format(record.XF)) {
            line.SetStyle(format->Style);
            line.SetFont(format->Font.value_or(FGrid->GetFont()));
        }
    }
    if (!Sheet.ReportTitles.empty()) setup.GetReportTitles().Clear();
    for (const TGdReportTitleRecord& record : Sheet.ReportTitles) {
        TGdReportTitle& title = setup.GetReportTitles().Add();
        title.SetCaption(record.Caption);
        title.SetHeight(std::max(record.Height, 0));
        title.SetPrintOnAllPages(record.PrintOnAllPages);
        if (const TFormat* format = Format(record.XF)) {
            title.SetAlign(format->Style.GetHorzAlign());
            title.SetFont(format->Font.value_or(FGrid->GetFont()));
        }
    }
    // The paper size falls back to A4 and the zoom to 100 when they are out of range; for example,
    // zoom 0 becomes 100. Negative page row and column counts become 0.
    if (const auto& stored = Sheet.PageSetup) {
        setup.SetPaperSize(IsPaperSize(stored->PaperSize) ? stored->PaperSize : PaperSizeA4);
        setup.SetZoom(stored->Zoom >= TGdCustomPageSetup::MinZoom && stored->Zoom <= TGdCustomPageSetup::MaxZoom ? stored->Zoom : 100);
        setup.SetStartPageNumber(stored->StartPageNumber);
        ApplyPageSetupFlagWords(setup, {stored->Options, stored->Flags});
        if (IsPaperLength(stored->PaperWidthMM)) setup.SetPaperWidthMM(stored->PaperWidthMM);
        if (IsPaperLength(stored->PaperHeightMM)) setup.SetPaperHeightMM(stored->PaperHeightMM);
        setup.SetPageRowCount(std::max(stored->PageRowCount, 0));
        setup.SetPageColCount(std::max(stored->PageColCount, 0));
        setup.SetGridLineTwips(stored->GridLineTwips);
    }
}

// texts maps shared-string indexes to their text, and any index outside the list gives the empty
// string. A check box gets a caption item only when its caption is not empty. A combo's drop-down
// count is at least 1, so 0 becomes 1.
void TGdSheetBuilder::FillCellData(const TGdSheetModel& Sheet)
{
    auto* dataGrid = dynamic_cast<TGdCustomDataGrid*>(FGrid);
    if (!dataGrid) return;
    const auto texts = [&](const std::vector<std::uint32_t>& indexes) {
        std::vector<WideString> items;
        items.reserve(indexes.size());
        for (const std::uint32_t index : indexes) items.push_back(FGlobals.String(index));
        return items;
    };
    for (const TGdCheckBoxDataRecord& record : Sheet.CheckBoxes) {
        if (!FGrid->IsValidPosition(record.Col, record.Row)) continue;
        TGdCellSettings settings;
        if (const WideString& caption = FGlobals.String(record.Caption); !caption.empty()) settings.Items.push_back(caption);
        settings.GroupName = FGlobals.String(record.Group);
        CellOfKind<TGdCheckBoxCell>(*dataGrid, record.Col, record.Row, cellCheckBox).ApplySettings(settings);
    }
    for (const TGdRadioBoxDataRecord& record : Sheet.RadioBoxes) {
        if (!FGrid->IsValidPosition(record.Col, record.Row)) continue;
        TGdCellSettings settings;
        settings.Items = texts(record.Items);
        settings.Columns = record.Columns;
        CellOfKind<TGdRadioBoxCell>(*dataGrid, record.Col, record.Row, cellRadioBox).ApplySettings(settings);
    }
    for (const TGdComboBoxDataRecord& record : Sheet.ComboBoxes) {
        if (!FGrid->IsValidPosition(record.Col, record.Row)) continue;
        TGdComboBoxCell& combo = CellOfKind<TGdComboBoxCell>(*dataGrid, record.Col, record.Row, cellComboBox);
        TGdCellSettings settings;
        settings.Items = texts(record.Items);
        settings.Combo = TGdComboSettings{record.AllowInput, record.ItemIndex, std::max<int>(record.DropDownCount, 1)};
        combo.ApplySettings(settings);
    }
}

// After ClearAll, every column object in the list is reset: its style (only where one exists),
// font, name, tag and, for data columns, cell type, items, formula and sort. Empty slots in the
// list are skipped. A data grid's page setup is replaced by a fresh TVelaSheetPageSetup.
void ClearGridForLoad(TGdCustomGrid& Grid)
{
    Grid.ClearAll();
    Grid.GetNameCells().Clear();
    const TGdGridColumnList& columns = Grid.GetColumnList();
    for (int col = 0; col < columns.GetCount(); ++col) {
        TGdGridColumn* column = columns.Get(col);
        if (!column) continue;
        if (column->FindStyle()) column->GetStyle().ResetToDefault();
        column->SetFont(Grid.GetFont());
        column->SetUseColumnFont(false);
        column->SetName({});
        column->SetTag({});
        if (auto* dataColumn = dynamic_cast<TGdDataGridColumn*>(column)) {
            dataColumn->SetCellType(cellDefault);
            dataColumn->CellItems().clear();
            dataColumn->SetFormula({});
            dataColumn->SetSortType(cstNone);
        }
    }
    if (auto* dataGrid = dynamic_cast<TGdCustomDataGrid*>(&Grid)) dataGrid->GetPageSetup().Assign(TVelaSheetPageSetup());
}
