/*
 * Works out which grid cells a report prints. UsedEndOf scans the stored cells and merges for the
 * last used column and row. PrintBoundsOf clamps the four title bands into the grid and takes the
 * body from the print range, or, when printing all, from the first non-fixed line to the used end.
 * It then pulls the body's ends out of the title bands.
 */
#include "print/GdPrintBounds.h"

#include "grid/GXGrid.h"
#include "grid/model/GdUnion.h"

#include <algorithm>
#include <cstdint>

namespace {

bool HoldsSomething(const TGdCell& Cell) { return !Cell.IsEmpty() || !Cell.GetStyle().IsDefault() || Cell.IsUnited(); }

// A title band clamped into a grid of Lines lines.
TGdLineBand TitleBand(int First, int Count, int Lines)
{
    if (Lines <= 0) return {};
    // Example: First 5 and Count 10 in 8 lines give First 5, Count 3; a grid with no lines gives
    // no band.
    const int first = std::clamp(First, 0, Lines - 1);
    return {first, std::clamp(Count, 0, Lines - first)};
}

// The inclusive body range of one axis: Start and a count (0 or below: to the used end).
void BodyRange(int Start, int Count, int UsedEnd, int Lines, int& First, int& Last)
{
    First = std::max(0, Start);
    // The sum is taken in 64 bits so a huge Count cannot overflow. With Count 0 or below, a used
    // end of -1 leaves Last below First, an empty body. Example: Start 2 and Count 5 in 4 lines
    // give 2 .. 3.
    const std::int64_t last = Count > 0 ? std::int64_t(First) + Count - 1 : UsedEnd;
    Last = static_cast<int>(std::min<std::int64_t>(last, Lines - 1));
}

// Keeps the body out of the title bands at its ends.
void KeepOutOfTitles(int& First, int& Last, const TGdLineBand& Leading, const TGdLineBand& Trailing)
{
    // Example: top titles {0, 2} and a body from row 1 start the body at row 2.
    if (Leading.Count > 0 && Leading.Holds(First)) First = Leading.End();
    if (Trailing.Count > 0 && Trailing.Holds(Last)) Last = Trailing.First - 1;
}

} // namespace

TGdUsedEnd UsedEndOf(const TGdCustomGrid& Grid)
{
    TGdUsedEnd end;
    const TCells& cells = Grid.GetCellStore();
    // Rows are visited in rising order, so the last row with any used cell sets Row. Within a row
    // the scan stops at its rightmost used cell.
    for (int rowIndex = 0; rowIndex <= cells.LastIndex(); ++rowIndex) {
        const TGxGridRow* row = cells.Get(rowIndex);
        if (!row) continue;
        for (int col = row->LastIndex(); col >= 0; --col) {
            const TGdCell* cell = row->Get(col);
            if (!cell || !HoldsSomething(*cell)) continue;
            end.Col = std::max(end.Col, col);
            end.Row = rowIndex;
            break;
        }
    }
    const TUnions& unions = Grid.GetUnions();
    for (int i = 0; i < unions.GetCount(); ++i) {
        const TRect& rect = unions.GetItem(i).GetRect();
        // Merge rectangles have exclusive Right and Bottom, hence the -1.
        end.Col = std::max(end.Col, rect.Right - 1);
        end.Row = std::max(end.Row, rect.Bottom - 1);
    }
    return end;
}

TGdPrintBounds PrintBoundsOf(const TGdCustomGrid& Grid, const TGdPrintGridRange& Range)
{
    const int cols = Grid.GetColCount();
    const int rows = Grid.GetRowCount();
    TGdPrintBounds bounds;
    bounds.TopTitles = TitleBand(Range.TopTitleRow, Range.TopTitleRowCount, rows);
    bounds.BottomTitles = TitleBand(Range.BottomTitleRow, Range.BottomTitleRowCount, rows);
    bounds.LeftTitles = TitleBand(Range.LeftTitleCol, Range.LeftTitleColCount, cols);
    bounds.RightTitles = TitleBand(Range.RightTitleCol, Range.RightTitleColCount, cols);
    const TGdUsedEnd used = UsedEndOf(Grid);
    if (Range.IsPrintAll) {
        BodyRange(Grid.GetFixedColCount(), 0, used.Col, cols, bounds.Left, bounds.Right);
        BodyRange(Grid.GetFixedRowCount(), 0, used.Row, rows, bounds.Top, bounds.Bottom);
    } else {
        BodyRange(Range.LeftCol, Range.ColCount, used.Col, cols, bounds.Left, bounds.Right);
        BodyRange(Range.TopRow, Range.RowCount, used.Row, rows, bounds.Top, bounds.Bottom);
    }
    KeepOutOfTitles(bounds.Left, bounds.Right, bounds.LeftTitles, bounds.RightTitles);
    KeepOutOfTitles(bounds.Top, bounds.Bottom, bounds.TopTitles, bounds.BottomTitles);
    return bounds;
}
