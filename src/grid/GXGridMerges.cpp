// Merging and splitting cells.
#include "grid/GXGrid.h"

#include <algorithm>

void TGdCell::SetSpanRect(const TRect& Rect)
{
    // A cell inside a merge that is not its main cell returns here and changes nothing, so a
    // merge's span is set only through its main cell or through an unmerged cell.
    TUnion* merge = GetUnion();
    if (merge && merge->GetMainCell() != this) return;
    TGdCustomGrid& grid = GetGrid();
    const int row = GetRow();
    // Offset anchors the rectangle's top-left at this cell's column and row and keeps its width
    // and height.
    TRect rect = Rect.Offset(FCol - Rect.Left, row - Rect.Top);
    // Right and Bottom are exclusive, so clipping to the counts keeps the span inside the grid:
    // with 10 columns, a Right of 12 becomes 10.
    rect.Right = std::min(rect.Right, grid.GetColCount());
    rect.Bottom = std::min(rect.Bottom, grid.GetRowCount());
    TUnions& unions = grid.GetUnions();
    // Only a span of more than one cell merges. An empty or 1 x 1 result dissolves this cell's
    // existing merge.
    if (!rect.IsEmpty() && (rect.Width() > 1 || rect.Height() > 1)) {
        if (merge)
            merge->SetRect(rect);
        else
            unions.AddUnion(rect, this);
    } else if (merge) {
        unions.RemoveUnionsIn(merge->GetRect());
    }
    Invalidate();
}

void TGdCell::SetColSpan(int Span)
{
    const int row = GetRow();
    SetSpanRect({FCol, row, FCol + std::max(Span, 1), row + GetRowSpan()});
}

void TGdCell::SetRowSpan(int Span)
{
    const int row = GetRow();
    SetSpanRect({FCol, row, FCol + GetColSpan(), row + std::max(Span, 1)});
}

void TGdCustomGrid::MergeCells(const TRect& Rect)
{
    if (Rect.Left < 0 || Rect.Top < 0 || Rect.Right < Rect.Left || Rect.Bottom < Rect.Top) return;
    CheckPosition(Rect.Left, Rect.Top);
    // The inclusive Rect becomes the exclusive span by adding 1: {1,1,3,2} becomes {1,1,4,3},
    // which is 3 columns by 2 rows.
    Cells(Rect.Left, Rect.Top).SetSpanRect({Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1});
    InvalidateCells(Rect);
    // The selection is checked again against the new merge.
    FSelection->Validate(false);
}

void TGdCustomGrid::SplitCells(const TRect& Rect)
{
    // The same conversion applies here: each merge within the inclusive Rect is removed.
    FUnions.RemoveUnionsIn({Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1});
    InvalidateCells(Rect);
}
