/*
 * Holds the page setup's header, footer and report titles in three data grids while the dialog is
 * open. Load copies the setup into the grids, the view edits them, and Save rebuilds the setup's
 * lists from the non-empty cells. A header or footer position (Col, Row) maps to grid cell (Col +
 * 1, Row + 1), and back with minus one. FActive, set by TitleGridFocused or HeaderFooterPageShown,
 * decides which grid InsertField writes to; AlignSelection and ChooseSelectionFont act on
 * whichever grid they are given.
 */
#include "app/PageSetupTitleGrids.h"

#include "app/GridHelper.h"
#include "cells/GdPageSetup.h"
#include "core/GdVariant.h"
#include "grid/input/GdEditor.h"
#include "grid/input/GdEditorControl.h"
#include "platform/GdChildControls.h"
#include "platform/GdPrompts.h"

#include <algorithm>

namespace {

constexpr int TitleColumnWidth = 434;
constexpr int TitleRowHeight = 30;
// The number of blank rows Load leaves after the loaded titles, as room for new titles.
constexpr int EmptyTitleRows = 5;

// Title texts are kept as typed: no formulas, no numbers read from them.
void PrepareGrid(TVelaDataGrid& Grid, const IGdTextMetrics* Metrics)
{
    Grid.SetTextMetrics(Metrics);
    Grid.SetOptionsEx(Grid.GetOptionsEx() - TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
}

void PutText(TGdCell& Cell, const WideString& Text) { Cell.SetValue(TGdVariant::String(Text)); }

// Each position of the selection's ranges inside the grid's data cells.
template <class Visit>
void ForEachSelectedPosition(TGdCustomGrid& Grid, Visit&& VisitPosition)
{
    // Each range is clipped to the data area, so fixed rows and columns and positions past the
    // last row or column are skipped. With one fixed column, a range starting at column 0 starts
    // at 1.
    for (const TRect& range : SelectedRanges(Grid)) {
        const int left = std::max(range.Left, Grid.GetFixedColCount());
        const int top = std::max(range.Top, Grid.GetFixedRowCount());
        const int right = std::min(range.Right, Grid.GetColCount() - 1);
        const int bottom = std::min(range.Bottom, Grid.GetRowCount() - 1);
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col) VisitPosition(col, row);
    }
}

void LoadColontitles(TVelaDataGrid& Grid, const TGdPageColontitles& Items)
{
    for (int i = 0; i < Items.GetCount(); ++i) {
        const TGdPageColontitle& item = Items.GetItem(i);
        // Setup positions start at 0, and the grid's data starts one column and one row in;
        // SaveColontitles undoes this with minus one.
        const int col = item.GetCol() + 1;
        const int row = item.GetRow() + 1;
        // A negative position, or one the grid cannot hold, is skipped rather than clamped.
        if (item.GetCol() < 0 || item.GetRow() < 0 || !Grid.IsValidPosition(col, row)) continue;
        // Each grid only grows as far as its farthest item and never shrinks below the 4 by 3 set
        // by the constructor.
        Grid.SetColCount(std::max(Grid.GetColCount(), col + 1));
        Grid.SetRowCount(std::max(Grid.GetRowCount(), row + 1));
        TGdCell& cell = Grid.Cells(col, row);
        PutText(cell, item.GetCaption());
        cell.SetFont(item.GetFont());
        cell.ChangeStyle([&item](TGdGridStyle& style) { style.SetHorzAlign(item.GetHorzAlign()); });
        // A height of 0 would hide the row and the text with it.
        if (item.GetHeight() > 0) Grid.SetRowHeight(row, item.GetHeight());
    }
}

void SaveColontitles(const TVelaDataGrid& Grid, TGdPageColontitles& Items)
{
    // The list is cleared first and the grid replaces it entirely, so an item whose text was
    // erased disappears on save.
    Items.Clear();
    Grid.GetCellStore().ForEachIn(Grid.GetFixedColCount(), Grid.GetFixedRowCount(), Grid.GetColCount() - 1,
                                  Grid.GetRowCount() - 1, [&](const TGdCell& cell) {
                                      const WideString text = cell.GetText();
                                      if (text.empty()) return;
                                      TGdPageColontitle& item = Items.Add();
                                      item.SetCol(cell.GetCol() - 1);
                                      item.SetRow(cell.GetRow() - 1);
                                      item.SetCaption(text);
                                      item.SetFont(cell.GetFont());
                                      item.SetHorzAlign(cell.GetStyle().GetHorzAlign());
                                      // Each saved item gets the row's current height, even when
                                      // that is the default height.
                                      item.SetHeight(Grid.GetRowHeights(cell.GetRow()));
                                  });
}

} // namespace

TGdPageSetupTitleGrids::TGdPageSetupTitleGrids(const IGdTextMetrics* Metrics)
{
    // All three grids keep typed text literally. The header and footer start as 4 columns by 3
    // rows, and the titles grid has the single data column.
    for (TVelaDataGrid* grid : {&FHeader, &FFooter, &FTitles}) PrepareGrid(*grid, Metrics);
    for (TVelaDataGrid* grid : {&FHeader, &FFooter}) {
        grid->SetColCount(4);
        grid->SetRowCount(3);
    }
    FTitles.SetColCount(1);
    TGdDataGridDataColumn& column = FTitles.GetDataColumns().Add();
    column.SetTitle(u"标题");
    column.SetWidth(TitleColumnWidth);
    FTitles.SetDefaultRowHeight(TitleRowHeight);
}

void TGdPageSetupTitleGrids::Load(const TGdCustomPageSetup& Setup)
{
    LoadColontitles(FHeader, Setup.GetPageHeader());
    LoadColontitles(FFooter, Setup.GetPageFooter());

    const TGdReprotTitles& titles = Setup.GetReportTitles();
    FTitles.BeginUpdate();
    // One extra row before the titles, since title i goes to row i + 1, then one row per title and
    // EmptyTitleRows blanks. Two titles give 8 rows.
    FTitles.SetRowCount(1 + titles.GetCount() + EmptyTitleRows);
    for (int i = 0; i < titles.GetCount(); ++i) {
        const TGdReportTitle& title = titles.GetItem(i);
        TGdCell& cell = FTitles.Cells(1, i + 1);
        PutText(cell, title.GetCaption());
        cell.SetFont(title.GetFont());
        cell.ChangeStyle([&title](TGdGridStyle& style) { style.SetHorzAlign(title.GetAlign()); });
        // A height of 0 keeps the default row height.
        if (title.GetHeight() > 0) FTitles.SetRowHeight(i + 1, title.GetHeight());
    }
    FTitles.EndUpdate();
}

void TGdPageSetupTitleGrids::Save(TGdCustomPageSetup& Setup) const
{
    SaveColontitles(FHeader, Setup.GetPageHeader());
    SaveColontitles(FFooter, Setup.GetPageFooter());

    TGdReprotTitles& titles = Setup.GetReportTitles();
    titles.Clear();
    // Starts at the first non-fixed row and skips empty rows, so blank gaps between titles close
    // up on save.
    for (int row = FTitles.GetFixedRowCount(); row < FTitles.GetRowCount(); ++row) {
        const TGdCell* cell = FTitles.FindCell(1, row);
        if (!cell || cell->GetText().empty()) continue;
        TGdReportTitle& title = titles.Add();
        title.SetAlign(cell->GetStyle().GetHorzAlign());
        title.SetFont(cell->GetFont());
        title.SetCaption(cell->GetText());
        title.SetHeight(FTitles.GetRowHeights(row));
    }
}

void TGdPageSetupTitleGrids::TitleGridFocused(TGdCustomGrid& Grid)
{
    // Only the header and footer grids can become active; focusing the titles grid keeps the
    // earlier choice.
    if (&Grid == &FHeader || &Grid == &FFooter) FActive = &Grid;
}

void TGdPageSetupTitleGrids::HeaderFooterPageShown()
{
    // An earlier choice is kept, so returning to the page keeps the last grid.
    if (!FActive) FActive = &FHeader;
}

void TGdPageSetupTitleGrids::AlignSelection(TGdCustomGrid& Grid, TGdGridHorzAlign Align)
{
    // BeginUpdate and EndUpdate wrap the loop, so the whole selection changes in one batch.
    Grid.BeginUpdate();
    ForEachSelectedPosition(Grid, [&](int col, int row) {
        Grid.Cells(col, row).ChangeStyle([Align](TGdGridStyle& style) { style.SetHorzAlign(Align); });
    });
    Grid.EndUpdate();
}

void TGdPageSetupTitleGrids::ChooseSelectionFont(TGdCustomGrid& Grid, IGdPrompts& Prompts)
{
    const TPoint current = Grid.GetSelection().GetCurrent();
    const TGdCell* cell = Grid.FindCell(current.X, current.Y);
    // The dialog is preset with the current cell's font, or the grid font when no cell is stored
    // at that position. A cancelled dialog changes nothing.
    const std::optional<TGdFont> font = Prompts.ChooseFont(cell ? cell->GetFont() : Grid.GetFont());
    if (!font) return;
    Grid.BeginUpdate();
    ForEachSelectedPosition(Grid, [&](int col, int row) { Grid.Cells(col, row).SetFont(*font); });
    Grid.EndUpdate();
}

void TGdPageSetupTitleGrids::InsertField(WideStringView Text)
{
    if (!FActive) return;
    // While the in-place editor is open, the text goes in at its caret and the cell is left to the
    // editor.
    if (FActive->IsEditing()) {
        FActive->GetInplaceEditor().GetControl().Edit().InsertText(WideString(Text));
        return;
    }
    const TPoint current = FActive->GetSelection().GetCurrent();
    // A current position in a fixed row or column is not a data cell and receives nothing.
    if (current.X < FActive->GetFixedColCount() || current.Y < FActive->GetFixedRowCount()) return;
    TGdCell& cell = FActive->Cells(current.X, current.Y);
    // Appends to the existing text: a cell holding "A" plus PageNumberField becomes "A第&[Page]页".
    PutText(cell, cell.GetText() + WideString(Text));
}
