// Column widths, row heights, hiding and showing, default sizes and zoom.
#include "grid/GXGrid.h"

#include <algorithm>

namespace {

// The scope records only a band of columns, which covers the sizes and hiding that a width edit
// changes.
TGdEditScope ColumnBand(int First, int Count)
{
    TGdEditScope scope;
    scope.FirstCol = First;
    scope.ColCount = Count;
    return scope;
}

TGdEditScope RowBand(int First, int Count)
{
    TGdEditScope scope;
    scope.FirstRow = First;
    scope.RowCount = Count;
    return scope;
}

} // namespace

void TGdCustomGrid::SizeStored(TGdGridAxis Axis, int Index, int Value)
{
    const bool columns = Axis == TGdGridAxis::gaColumns;
    // While the grid is loading, no change events fire, but the layout sums and the repainting are
    // still updated.
    if (!IsLoading()) {
        const auto& event = columns ? OnColWidthChange : OnRowHeightChange;
        if (event) event(*this, Index, Value);
    }
    SizeChanged(Axis, Index);
    if (columns)
        InvalidateColumns(Index);
    else
        InvalidateRows(Index);
}

void TGdCustomGrid::SetColWidth(int Col, int Width)
{
    CheckPosition(Col, 0);
    Width = std::max(Width, 0);
    // Negative widths become 0, and a width of 0 means the column is hidden. An unchanged width
    // records no undo step.
    if (Width == GetColWidths(Col)) return;
    RecordEdit(ColumnBand(Col, 1), u"设置列宽", [&] {
        FColWidths.SetSize(Col, Width);
        // A column with stored properties has its Visible flag kept in step with the width.
        if (TGdGridColumn* column = FColumns.Get(Col)) column->SetVisible(Width > 0);
        SizeStored(TGdGridAxis::gaColumns, Col, Width);
    });
}

// A hidden row keeps its height stored: setting one stores it for when the row is shown again.
void TGdCustomGrid::SetRowHeight(int Row, int Height)
{
    CheckPosition(0, Row);
    Height = std::max(Height, 0);
    // The comparison uses the stored height, not the shown one, so a hidden row can take a new
    // height. The event and repaint happen only when the shown height changes.
    if (Height == FRowHeights.GetStoredHeight(Row)) return;
    RecordEdit(RowBand(Row, 1), u"设置行高", [&] {
        const int shownBefore = GetRowHeights(Row);
        FRowHeights.SetHeight(Row, Height);
        if (GetRowHeights(Row) != shownBefore) SizeStored(TGdGridAxis::gaRows, Row, Height);
    });
}

void TGdCustomGrid::SetColWidths(int FromCol, int Count, int Width)
{
    if (Count <= 0) return;
    RecordEdit(ColumnBand(FromCol, Count), u"设置列宽", [&] {
        // The loop runs inside one update and one recorded step. EndUpdate(false) runs on both
        // paths so the update count stays balanced.
        BeginUpdate();
        try {
            for (int col = FromCol; col < FromCol + Count; ++col) SetColWidth(col, Width);
        } catch (...) {
            EndUpdate(false);
            throw;
        }
        EndUpdate(false);
    });
    InvalidateColumns(FromCol);
}

void TGdCustomGrid::SetRowHeights(int FromRow, int Count, int Height, bool MarkCustom)
{
    if (Count <= 0) return;
    RecordEdit(RowBand(FromRow, Count), u"设置行高", [&] {
        BeginUpdate();
        try {
            for (int row = FromRow; row < FromRow + Count; ++row) {
                SetRowHeight(row, Height);
                // With MarkCustom, each row in the band is also flagged as having a custom height.
                if (MarkCustom) Rows(row).SetCustomHeight(true);
            }
        } catch (...) {
            EndUpdate(false);
            throw;
        }
        EndUpdate(false);
    });
    InvalidateRows(FromRow);
}

void TGdCustomGrid::SetColVisible(int Col, bool Visible)
{
    CheckPosition(Col, 0);
    if (Visible == GetColVisible(Col)) return;
    RecordEdit(ColumnBand(Col, 1), Visible ? u"取消隐藏列" : u"隐藏列", [&] {
        // The saved-width store is created on the first hide or show. Its default is the default
        // column width, so a column that was never hidden reads that default.
        if (!FSavedWidths) {
            FSavedWidths = std::make_unique<TSizes>(gqLarge);
            FSavedWidths->SetDefaultSize(GetDefaultColWidth());
        }
        if (Visible) {
            // The saved width is read before its slot is reset to the default. For example, a
            // column hidden at 150 saves 150 and takes width 0, and showing it again restores 150.
            const int width = FSavedWidths->GetSize(Col);
            FSavedWidths->SetSize(Col, FSavedWidths->GetDefaultSize());
            SetColWidth(Col, width);
        } else {
            FSavedWidths->SetSize(Col, GetColWidths(Col));
            SetColWidth(Col, 0);
        }
    });
}

int TGdCustomGrid::GetShownColWidth(int Col) const
{
    if (GetColVisible(Col)) return GetColWidths(Col);
    // For a hidden column, this returns the width it would show again: the saved width, or the
    // default width when nothing has been saved.
    return FSavedWidths ? FSavedWidths->GetSize(Col) : GetDefaultColWidth();
}

void TGdCustomGrid::SetRowVisible(int Row, bool Visible)
{
    CheckPosition(0, Row);
    if (Visible == GetRowVisible(Row)) return;
    RecordEdit(RowBand(Row, 1), Visible ? u"取消隐藏行" : u"隐藏行", [&] { DoSetRowVisible(Row, Visible); });
}

void TGdCustomGrid::DoSetRowVisible(int Row, bool Visible)
{
    CheckPosition(0, Row);
    // The event and repaint fire only when the shown height actually changes, and they pass the
    // shown height rather than the stored one.
    const int shownBefore = GetRowHeights(Row);
    FRowHeights.SetVisible(Row, Visible);
    const int shown = GetRowHeights(Row);
    if (shown != shownBefore) SizeStored(TGdGridAxis::gaRows, Row, shown);
}

void TGdCustomGrid::SetDefaultColWidth(int Width)
{
    // Widths below 1 are ignored. After the default changes, each fixed column is reset to the
    // fixed default width.
    if (Width < 1 || Width == GetDefaultColWidth()) return;
    FColWidths.SetDefaultSize(Width);
    ApplyFixedColWidths();
    InvalidateGrid();
}

void TGdCustomGrid::SetDefaultRowHeight(int Height)
{
    if (Height < 1 || Height == GetDefaultRowHeight()) return;
    FRowHeights.SetDefaultHeight(Height);
    ApplyFixedRowHeights();
    InvalidateGrid();
}

void TGdCustomGrid::SetDefaultFixedColWidth(int Width)
{
    // Negative values become 0, and the value is applied at once to each fixed column through
    // SetColWidth.
    FDefaultFixedColWidth = std::max(Width, 0);
    ApplyFixedColWidths();
}

void TGdCustomGrid::SetDefaultFixedRowHeight(int Height)
{
    FDefaultFixedRowHeight = std::max(Height, 0);
    ApplyFixedRowHeights();
}

void TGdCustomGrid::ApplyFixedColWidths()
{
    // Each fixed column goes through SetColWidth, so each one records its own undo step.
    for (int col = 0; col < FFixedColCount; ++col) SetColWidth(col, FDefaultFixedColWidth);
}

void TGdCustomGrid::ApplyFixedRowHeights()
{
    for (int row = 0; row < FFixedRowCount; ++row) SetRowHeight(row, FDefaultFixedRowHeight);
}

void TGdCustomGrid::SetZoom(int Percent)
{
    // A zoom of 4 percent or less is ignored. During loading, the sizes are zoomed but the layout
    // is not recomputed and nothing is repainted.
    if (Percent <= 4 || Percent == FZoom) return;
    FZoom = Percent;
    FColWidths.SetZoom(Percent);
    FRowHeights.SetZoom(Percent);
    if (IsLoading()) return;
    // The sizes of both axes are recomputed from index 0, because zoom changes every line.
    SizeChanged(TGdGridAxis::gaColumns, 0);
    SizeChanged(TGdGridAxis::gaRows, 0);
    InvalidateGrid();
}
