// Fitting row heights and column widths to the texts of their cells.
#include "grid/GXGrid.h"

#include "grid/view/GdCellTextLayout.h"

#include <algorithm>
#include <stdexcept>

const IGdTextMetrics& TGdCustomGrid::GetTextMetrics() const
{
    // A host window's metrics take precedence over ones the owner set; with neither, measuring
    // throws.
    if (Host()) return Host()->TextMetrics();
    if (FTextMetrics) return *FTextMetrics;
    throw std::logic_error("a grid without a host window measures text with metrics its owner sets");
}

void TGdCustomGrid::RequestAdjustRowHeight(int Row)
{
    if (!FAutoRowHeight) return;
    // During an update, requests go into a set, so a row asked for twice is fitted once later.
    if (IsUpdating())
        FPendingRowFits.insert(Row);
    else
        AdjustRowHeight(Row);
}

void TGdCustomGrid::AdjustRowHeight(int Row)
{
    if (Row < 0 || Row >= FRowCount) return;
    const TGdGridRow* data = FindRowData(Row);
    // A row whose height was set by hand keeps it unless automatic adjustment of custom heights is
    // allowed.
    if (data && data->GetCustomHeight() && !FAllowAutoAdjustCustomRowHeight) return;
    const TGxGridRow* row = FCells.Get(Row);
    // Starting from the default height lets a row without text shrink back to it; each cell can
    // only raise it.
    int height = GetDefaultRowHeight();
    if (row) {
        const IGdTextMetrics& metrics = GetTextMetrics();
        const int lastCol = std::min(FColCount - 1, row->LastIndex());
        for (int col = FFixedColCount; col <= lastCol; ++col) {
            const TGdCell* cell = row->Get(col);
            // Cells spanning several rows are skipped, as their text does not fall to this row
            // alone.
            if (!cell || cell->GetRowSpan() > 1) continue;
            const WideString text = cell->GetText();
            if (text.empty()) continue;
            // The text width is the column width less 4 pixels, widened by the zoomed widths of
            // the further columns a merge's main cell spans, and col then jumps past them: widths
            // 64 and 50 with span 2 give 60 + 50 = 110.
            int width = GetColWidths(col) - 4;
            const int span = cell->IsUnionMainCell() ? cell->GetColSpan() : 1;
            for (int further = col + 1; further < col + span; ++further) width += FColWidths.GetZoomedSize(further);
            col += span - 1;
            height = std::max(height, CellTextHeight(metrics, cell->GetFont(), text, width, cell->IsWrapText()) + 1);
        }
    }
    SetRowHeight(Row, height);
}

void TGdCustomGrid::AutoFitColumn(int Col)
{
    if (Col < 0 || Col >= FColCount) return;
    const IGdTextMetrics& metrics = GetTextMetrics();
    // -1 marks that no cell had text; then the width stays unchanged.
    int widest = -1;
    const int lastRow = std::min(FRowCount - 1, FCells.LastIndex());
    for (int row = FFixedRowCount; row <= lastRow; ++row) {
        const TGdCell* cell = FindCell(Col, row);
        if (!cell || cell->GetColSpan() > 1) continue;
        const WideString text = cell->GetText();
        if (text.empty()) continue;
        widest = std::max(widest, CellTextFitWidth(metrics, cell->GetFont(), text, GetRowHeights(row)));
    }
    if (widest < 0) return;
    // With a host window the fitted width never exceeds its client width.
    if (Host()) widest = std::min(widest, Host()->ClientSize().cx);
    SetColWidth(Col, widest);
}
