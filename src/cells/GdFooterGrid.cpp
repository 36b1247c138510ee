/*
 * Keeps a second data grid in step with its owner. Construction copies the owner's columns,
 * widths, zoom, look and scroll position. A TOwnerLines listener registered with the owner then
 * replays its column inserts, deletes, moves and count changes; the destructor unregisters it
 * through FOwner, so the owner must outlive the footer. Which grid shows its selection is switched
 * by presses and focus changes, with the owner's setting held in FOwnerShowedSelection meanwhile.
 * Painting widens each update rectangle to whole columns.
 */
#include "cells/GdFooterGrid.h"

#include "cells/GdFooterGridFixedCell.h"
#include "cells/GdStdCells.h"

#include <algorithm>

namespace {

TGdDefaultCellClasses FooterCellClasses() { return {CellClassOf<TFooterGridFixedCell>(), CellClassOf<TGdTextBoxCell>()}; }

// How far an update rectangle grows before it is widened to whole columns.
constexpr int PaintGrowX = 5;
constexpr int PaintGrowY = 3;

} // namespace

TGdFooterGrid::TGdFooterGrid(TGdCustomDataGrid& Owner) : TGdCustomDataGrid(FooterCellClasses(), {}), FOwner(Owner)
{
    SetSharedFormulaHost(Owner.GetFormulaHost());
    // Without an owner handler, UseDefault is set to true and the built-in number format applies.
    OnFormatNumber = [this](TGdCustomGrid& Sender, TGdCell& Cell, WideString& DisplayText, bool& UseDefault) {
        if (FOwner.OnFormatNumber)
            FOwner.OnFormatNumber(Sender, Cell, DisplayText, UseDefault);
        else
            UseDefault = true;
    };
    // The header row is there but 0 high: only the row headers show.
    SetDefaultFixedRowHeight(0);
    SetBorderStyle(TGdBorderStyle::bsNone);
    GetSelection().SetShowSelection(false);
    // Formulas show their results: a footer's totals are formulas.
    SetOptionsEx({goxHideHorzScrollBar, goxHideVertScrollBar, goIgnoreMouseWheel, goxSupportFormula, goxAutoCalculate,
                  goxCanSelectLocked, goxCanSelectUnLocked});
    // Only goUnequalRowHeight is taken from the owner's options; all others stay off.
    SetOptions(Owner.GetOptions().Contains(goUnequalRowHeight) ? TGridOptions{goUnequalRowHeight} : TGridOptions{});

    SetFixedColCount(Owner.GetFixedColCount());
    SetColCount(Owner.GetColCount());
    SetDefaultColWidth(Owner.GetDefaultColWidth());
    SetZoom(Owner.GetZoom());
    FollowOwnerLook();
    // Widths are copied after the column count is set, so every copied column exists.
    FollowColumnWidths(0, GetColCount());
    FollowOwnerView();
    // The listener is registered once the footer's columns match the owner's, so later notices
    // apply to matching indices.
    Owner.AddLineListener(FOwnerLines);
}

TGdFooterGrid::~TGdFooterGrid() { FOwner.RemoveLineListener(FOwnerLines); }

// The sum runs from row 0, so the 0-high header row adds nothing.
int TGdFooterGrid::RowsHeight() const { return RowLayout().Sizes.SumSizes(0, GetRowCount()); }

void TGdFooterGrid::FollowOwnerLook()
{
    SetVisualStyle(FOwner.GetVisualStyle());
    GetFixedCellStyle().Assign(FOwner.GetFixedCellStyle());
    SetGridLineColor(FOwner.GetGridLineColor());
}

void TGdFooterGrid::FollowOwnerView()
{
    // The lock column is set only when it differs from the owner's.
    if (GetViewLockCol() != FOwner.GetViewLockCol()) SetViewLockCol(FOwner.GetViewLockCol());
    SetLeftCol(FOwner.GetLeftCol());
}

void TGdFooterGrid::FollowColumnWidth(int Col)
{
    // Columns outside 0 to ColCount - 1 are ignored.
    if (Col >= 0 && Col < GetColCount()) SetColWidth(Col, FOwner.GetColWidths(Col));
}

void TGdFooterGrid::FollowColumnWidths(int FromCol, int ToCol)
{
    for (int col = FromCol; col < ToCol; ++col) FollowColumnWidth(col);
}

void TGdFooterGrid::OwnerColumnsShifted(int Index, int Delta)
{
    // A positive Delta inserts Delta columns at Index and copies their widths; a negative one
    // deletes -Delta columns from Index; zero deletes none.
    if (Delta > 0) {
        DoInsertColumns(Index, Delta);
        FollowColumnWidths(Index, Index + Delta);
    } else {
        DoDeleteColumns(Index, -Delta);
    }
}

// The owner's column has moved already: a merge of the footer's across the columns passed would
// refuse the footer's move and leave the footer's columns under the wrong ones, so it is split.
void TGdFooterGrid::OwnerColumnMoved(int From, int To)
{
    // Example: a move from column 5 to column 2 splits the merged cells in columns 2 to 5 over all
    // rows.
    SplitCells({std::min(From, To), 0, std::max(From, To), GetRowCount() - 1});
    DoMoveColumn(From, To);
}

void TGdFooterGrid::OwnerColumnCountChanged(int NewCount)
{
    const int oldCount = GetColCount();
    if (NewCount == oldCount) return;
    SetColCount(NewCount);
    // When the count grows only the new columns take the owner's widths; when it shrinks the loop
    // runs zero times.
    FollowColumnWidths(oldCount, NewCount);
}

void TGdFooterGrid::RememberOwnerSelection()
{
    // Only the first call while the footer has the focus records the value, so a later press does
    // not record the false that the footer itself set.
    if (!FOwnerShowedSelection) FOwnerShowedSelection = FOwner.GetSelection().GetShowSelection();
}

void TGdFooterGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    RememberOwnerSelection();
    FOwner.GetSelection().SetShowSelection(false);
    GetSelection().SetShowSelection(true);
    TGdCustomDataGrid::MouseDown(Button, Shift, X, Y);
}

void TGdFooterGrid::FocusIn()
{
    RememberOwnerSelection();
    TGdCustomDataGrid::FocusIn();
}

void TGdFooterGrid::FocusOut()
{
    // The owner's setting comes back, and clearing it lets the next stay of the focus record anew.
    if (FOwnerShowedSelection) FOwner.GetSelection().SetShowSelection(*FOwnerShowedSelection);
    FOwnerShowedSelection.reset();
    GetSelection().SetShowSelection(false);
    TGdCustomDataGrid::FocusOut();
}

TRect TGdFooterGrid::PaintArea(const TRect& UpdateRect) const
{
    TRect area{UpdateRect.Left - PaintGrowX, UpdateRect.Top - PaintGrowY, UpdateRect.Right + PaintGrowX,
               UpdateRect.Bottom + PaintGrowY};
    const TGdAxisLayout columns = ColumnLayout();
    // Example: an update from 100 to 200 grows to 95 to 205; if the column at 95 starts at 90,
    // Left becomes 90. A position outside every column leaves that edge as grown.
    const int first = columns.IndexAt(area.Left);
    const int last = columns.IndexAt(area.Right - 1);
    if (first >= 0 && first < GetColCount()) area.Left = std::min(area.Left, columns.Edge(first));
    if (last >= 0 && last < GetColCount()) area.Right = std::max(area.Right, columns.EndOf(last) + 1);
    return area;
}

void TGdFooterGrid::Paint(TGdCanvas& Canvas, const TRect& UpdateRect)
{
    TGdCustomDataGrid::Paint(Canvas, PaintArea(UpdateRect));
    const TSize size = ViewSize();
    Canvas.SetPen({GetGridLineColor(), 1, TPenStyle::psSolid});
    // Drawn after the cells, the line lies over the top row and spans the whole view width.
    Canvas.Polyline({{0, 0}, {size.cx, 0}});
}
