/*
 * Tracks the grid's selection. It holds a current cell and an extend end, and its main rectangle
 * is their bounding box grown to cover merges. Any extra ranges it adds are listed before the main
 * one. SetCurrent moves the current cell, with veto and events; ExtendTo rebuilds the rectangle
 * from both points; SetSelectionRect stores it, repaints and, outside updates, raises events.
 * Formatting, clearing and merging act through FormattedRects or the main rectangle, going through
 * the command sink when present. Validate and HeaderLinesShifted keep the stored points in step
 * with the grid's size and fixed lines.
 */
#include "grid/model/GdGridSelection.h"

#include "grid/GXGrid.h"

#include <algorithm>

namespace {

// Spans both corners in either order: (5, 2) and (3, 4) give {3, 2, 5, 4}.
TRect BoundingBox(TPoint A, TPoint B)
{
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

// Both rectangles are inclusive.
bool InsideInclusive(const TRect& Inner, const TRect& Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right && Inner.Bottom <= Outer.Bottom;
}

} // namespace

// Starts as cell (1, 1) through the base constructor; FShowSelection is read from the options only
// here.
TGdGridSelection::TGdGridSelection(TGdCustomGrid& Grid)
    : TGdGridRange(Grid), FShowSelection(Grid.GetOptions().Contains(goAlwaysShowSelection))
{
}

// Only positions past the fixed lines and within the row and column counts.
bool TGdGridSelection::IsDataCell(TPoint Point) const
{
    return Point.X >= FGrid.GetFixedColCount() && Point.X < FGrid.GetColCount() && Point.Y >= FGrid.GetFixedRowCount() &&
           Point.Y < FGrid.GetRowCount();
}

// In an unprotected grid any position is selectable; otherwise the position's protection style
// decides which extended option is required.
bool TGdGridSelection::IsSelectable(TPoint Point) const
{
    if (!FGrid.GetIsProtected()) return true;
    const bool locked = TGdLineFormats(FGrid).StyleAt(Point.X, Point.Y, TGdStyleGroup::sgProtection).Locked();
    return FGrid.GetOptionsEx().Contains(locked ? goxCanSelectLocked : goxCanSelectUnLocked);
}

void TGdGridSelection::SetCurrent(TPoint Point, bool Collapse)
{
    // FIntended records the point as requested, before it is moved to the main cell of a merge.
    if (Point == FCurrent || !IsDataCell(Point)) return;
    FIntended = Point;
    // Point may be rewritten to the merge's main cell, so it can now equal FCurrent.
    FGrid.GetUnions().MainCellPosition(Point);
    if (Point != FCurrent) {
        if (!IsSelectable(Point)) return;
        FGrid.CurrentChanging();
        FOldCurrent = FCurrent;
        // The handler can set allow to false to keep the current cell where it is.
        if (!FGrid.IsUpdating() && FGrid.OnCurrentChanging) {
            bool allow = true;
            FGrid.OnCurrentChanging(FGrid, {Point.X, Point.Y}, allow);
            if (!allow) return;
        }
        FCurrent = Point;
        if (FAutoScroll) FGrid.ScrollInView(FCurrent.X, FCurrent.Y);
        FGrid.CurrentChanged(FOldCurrent);
    }
    // Collapse shrinks the selection to the new current cell, grown to its merge.
    if (Collapse) ExtendTo(FCurrent);
    if (FOldCurrent != FCurrent && !FGrid.IsUpdating() && FGrid.OnCurrentChanged) FGrid.OnCurrentChanged(FGrid, FCurrent.X, FCurrent.Y);
    if (FGrid.GetOptions().Contains(goAlwaysShowEditor) && !FGrid.IsEditing()) FGrid.ShowEditor();
}

void TGdGridSelection::ExtendTo(TPoint Point)
{
    // A repeated end is skipped only when it shares neither row nor column with the current cell.
    if (Point == FExtendEnd && Point.X != FCurrent.X && Point.Y != FCurrent.Y) return;
    if (!IsDataCell(Point) || !IsSelectable(Point)) return;
    FExtendEnd = Point;
    if (FAutoScroll && Point != FCurrent) FGrid.ScrollInView(Point.X, Point.Y);
    SetSelectionRect(BoundingBox(FCurrent, FExtendEnd));
}

void TGdGridSelection::SetSelectionRect(const TRect& Rect)
{
    // Converted to exclusive before growing to merges, so a partly covered merge is fully
    // included. A result equal to the stored rectangle repaints nothing and raises nothing.
    TRect rect{Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1};
    FGrid.GetUnions().ExpandToMerges(rect);
    if (rect == FRect) return;
    const TRect old = GetInclusiveRect();
    FRect = rect;
    // Both the old and new rectangles are passed so the grid can repaint the difference.
    FGrid.InvalidateSelectionChange(old, GetInclusiveRect());
    // During updates the rectangle still changes and repaints, but no events are raised.
    if (FGrid.IsUpdating()) return;
    if (FGrid.OnSelectionChange) FGrid.OnSelectionChange(FGrid, GetInclusiveRect());
    if (IVelaGridEventSink* sink = FGrid.GetEventSink()) sink->SelectionChanged(FGrid, GetInclusiveRect());
}

void TGdGridSelection::Invalidate()
{
    // The base repaints the cells, then the selection drawing is refreshed with old and new equal.
    TGdGridRange::Invalidate();
    FGrid.InvalidateSelectionChange(GetInclusiveRect(), GetInclusiveRect());
}

void TGdGridSelection::SelectRange(int Left, int Top, int Right, int Bottom, bool AutoScroll)
{
    // FAutoScroll is saved and restored, so AutoScroll applies only to this call.
    const bool autoScroll = FAutoScroll;
    FAutoScroll = AutoScroll;
    SetCurrent({Left, Top}, false);
    FExtendEnd = FCurrent; // the extension starts afresh: an old end equal to the new one must not stop it
    ExtendTo({Right, Bottom});
    FAutoScroll = autoScroll;
}

// Negative ends take the current or extend column, and both are clamped to data columns. Example:
// From -1 with current column 3 and To 10, last column 7, selects columns 3..7. It does nothing
// when that span is already fully selected or the grid has no data area.
void TGdGridSelection::SelectColumns(int From, int To)
{
    const int first = FGrid.GetFixedColCount();
    const int last = FGrid.GetColCount() - 1;
    if (last < first || FGrid.GetRowCount() <= FGrid.GetFixedRowCount()) return;
    From = std::clamp(From < 0 ? FCurrent.X : From, first, last);
    To = std::clamp(To < 0 ? FExtendEnd.X : To, first, last);
    if (IsFullCol() && GetLeft() == std::min(From, To) && GetRight() == std::max(From, To)) return;
    SelectRange(From, FGrid.GetFixedRowCount(), To, FGrid.GetRowCount() - 1, false);
}

// Mirrors SelectColumns for rows.
void TGdGridSelection::SelectRows(int From, int To)
{
    const int first = FGrid.GetFixedRowCount();
    const int last = FGrid.GetRowCount() - 1;
    if (last < first || FGrid.GetColCount() <= FGrid.GetFixedColCount()) return;
    From = std::clamp(From < 0 ? FCurrent.Y : From, first, last);
    To = std::clamp(To < 0 ? FExtendEnd.Y : To, first, last);
    if (IsFullRow() && GetTop() == std::min(From, To) && GetBottom() == std::max(From, To)) return;
    SelectRange(FGrid.GetFixedColCount(), From, FGrid.GetColCount() - 1, To, false);
}

void TGdGridSelection::SelectAll()
{
    SelectRange(FGrid.GetFixedColCount(), FGrid.GetFixedRowCount(), FGrid.GetColCount() - 1, FGrid.GetRowCount() - 1, false);
}

// lastCol and lastRow are at least the first data line, so the clamp bounds stay ordered on an
// empty grid. Right and Bottom are clamped first so Left and Top can be clamped up to them,
// keeping Left <= Right.
void TGdGridSelection::Validate(bool ScrollToCurrent)
{
    const int firstCol = FGrid.GetFixedColCount();
    const int firstRow = FGrid.GetFixedRowCount();
    const int lastCol = std::max(FGrid.GetColCount() - 1, firstCol);
    const int lastRow = std::max(FGrid.GetRowCount() - 1, firstRow);
    const auto clampPoint = [&](TPoint& point) {
        point.X = std::clamp(point.X, firstCol, lastCol);
        point.Y = std::clamp(point.Y, firstRow, lastRow);
    };
    clampPoint(FCurrent);
    clampPoint(FExtendEnd);
    clampPoint(FIntended);
    clampPoint(FOldCurrent);
    TRect rect = GetInclusiveRect();
    rect.Right = std::clamp(rect.Right, firstCol, lastCol);
    rect.Bottom = std::clamp(rect.Bottom, firstRow, lastRow);
    rect.Left = std::clamp(rect.Left, firstCol, rect.Right);
    rect.Top = std::clamp(rect.Top, firstRow, rect.Bottom);
    FRect = {rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1};
    // The main rectangle is grown to merges again; extra ranges are only clamped.
    FGrid.GetUnions().ExpandToMerges(FRect);
    for (auto& range : FExtraRanges) {
        TRect extra = range->GetInclusiveRect();
        extra.Right = std::clamp(extra.Right, firstCol, lastCol);
        extra.Bottom = std::clamp(extra.Bottom, firstRow, lastRow);
        range->SetLeft(std::clamp(extra.Left, firstCol, extra.Right));
        range->SetTop(std::clamp(extra.Top, firstRow, extra.Bottom));
        range->SetRight(extra.Right);
        range->SetBottom(extra.Bottom);
    }
    if (ScrollToCurrent) FGrid.ScrollInView(FCurrent.X, FCurrent.Y);
}

// Shifts all four points and the main rectangle along one axis; extra ranges are not moved.
void TGdGridSelection::HeaderLinesShifted(bool Columns, int Delta)
{
    for (TPoint* point : {&FCurrent, &FOldCurrent, &FIntended, &FExtendEnd}) (Columns ? point->X : point->Y) += Delta;
    if (Columns)
        FRect = FRect.Offset(Delta, 0);
    else
        FRect = FRect.Offset(0, Delta);
}

// A rectangle already inside an extra range is dropped. Extra ranges inside the new one are
// removed first, so no extra range nests in another. The main range is not compared.
void TGdGridSelection::AddRange(const TRect& Rect)
{
    for (const auto& range : FExtraRanges)
        if (range->ContainsRect(Rect)) return;
    std::erase_if(FExtraRanges, [&Rect](const auto& range) { return InsideInclusive(range->GetInclusiveRect(), Rect); });
    FExtraRanges.push_back(std::make_unique<TGdGridRange>(FGrid, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom));
    FExtraRanges.back()->Invalidate();
}

void TGdGridSelection::ClearRanges()
{
    // Each range is repainted before removal so its highlight disappears.
    for (const auto& range : FExtraRanges) range->Invalidate();
    FExtraRanges.clear();
}

const TGdGridRange& TGdGridSelection::GetRanges(int Index) const
{
    // The main range is the last index; extra ranges come first in the order added, and at throws
    // on a bad index.
    if (Index == GetRangeCount() - 1) return *this;
    return *FExtraRanges.at(static_cast<std::size_t>(Index));
}

// Same order as GetRanges, with the main rectangle last.
std::vector<TRect> TGdGridSelection::FormattedRects() const
{
    std::vector<TRect> rects;
    for (const auto& range : FExtraRanges) rects.push_back(range->GetInclusiveRect());
    rects.push_back(GetInclusiveRect());
    return rects;
}

void TGdGridSelection::MergeRect(const TRect& Inclusive)
{
    if (IGdGridCommandSink* sink = FGrid.GetCommandSink())
        sink->MergeCells(FGrid, Inclusive);
    else
        FGrid.MergeCells(Inclusive);
}

void TGdGridSelection::Merge() { MergeRect(GetInclusiveRect()); }

void TGdGridSelection::Split()
{
    if (IGdGridCommandSink* sink = FGrid.GetCommandSink())
        sink->SplitCells(FGrid, GetInclusiveRect());
    else
        FGrid.SplitCells(GetInclusiveRect());
}

// Each row of the main rectangle is merged on its own, all as one compound step; extra ranges are
// ignored.
void TGdGridSelection::MergeEachRow()
{
    const TRect rect = GetInclusiveRect();
    RunAsOneStep(u"合并单元格", true, [&] {
        for (int row = rect.Top; row <= rect.Bottom; ++row) MergeRect({rect.Left, row, rect.Right, row});
    });
}

void TGdGridSelection::MergeEachColumn()
{
    const TRect rect = GetInclusiveRect();
    RunAsOneStep(u"合并单元格", true, [&] {
        for (int col = rect.Left; col <= rect.Right; ++col) MergeRect({col, rect.Top, col, rect.Bottom});
    });
}

// ViaCommand both turns on the history and chooses how each cell is cleared.
void TGdGridSelection::ClearContents(bool ViaCommand)
{
    RunAsOneStep(u"清除", ViaCommand, [&] {
        for (const TRect& rect : FormattedRects()) ClearRect(rect, ViaCommand);
    });
}

// An OnBeforeClear veto skips only this rectangle. Auto row height is off while cells clear and is
// restored even on an exception. If it was on, each row is then adjusted once inside
// BeginUpdate/EndUpdate.
void TGdGridSelection::ClearRect(const TRect& Inclusive, bool ViaCommand)
{
    if (FGrid.OnBeforeClear) {
        bool allow = true;
        FGrid.OnBeforeClear(FGrid, Inclusive, allow);
        if (!allow) return;
    }
    const bool autoRowHeight = FGrid.GetAutoRowHeight();
    FGrid.SetAutoRowHeight(false);
    try {
        // Non-empty cells are collected first and cleared afterwards, so clearing does not disturb
        // the store's walk.
        std::vector<TGdCell*> cells;
        FGrid.GetCellStore().ForEachIn(Inclusive.Left, Inclusive.Top, Inclusive.Right, Inclusive.Bottom, [&cells](TGdCell& cell) {
            if (!cell.IsEmpty()) cells.push_back(&cell);
        });
        for (TGdCell* cell : cells) {
            bool useDefault = true;
            // The handler can set useDefault to false after clearing the cell itself.
            if (FGrid.OnCellCustomClear) FGrid.OnCellCustomClear(FGrid, {cell->GetCol(), cell->GetRow()}, false, useDefault);
            if (!useDefault) continue;
            if (ViaCommand)
                cell->Clear(true, false);
            else
                cell->ClearValueAndNotify();
        }
    } catch (...) {
        FGrid.SetAutoRowHeight(autoRowHeight);
        throw;
    }
    FGrid.SetAutoRowHeight(autoRowHeight);
    if (autoRowHeight) {
        FGrid.BeginUpdate();
        for (int row = Inclusive.Top; row <= Inclusive.Bottom; ++row) FGrid.AdjustRowHeight(row);
        FGrid.EndUpdate();
    }
    if (FGrid.OnAfterClear) FGrid.OnAfterClear(FGrid, Inclusive);
}

// Only the rows of the main range are deleted; extra ranges are not.
void TGdGridSelection::DeleteSelectedRows() { FGrid.DeleteRows(GetTop(), GetRowCount()); }

void TGdGridSelection::DeleteSelectedColumns() { FGrid.DeleteColumns(GetLeft(), GetColCount()); }

void TGdGridSelection::SetLocked(bool Locked)
{
    EditFormat(u"设置保护", {[Locked](TGdGridStyle& style) { style.SetLocked(Locked); }, {}});
}

void TGdGridSelection::SetHidden(bool Hidden)
{
    EditFormat(u"设置保护", {[Hidden](TGdGridStyle& style) { style.SetHidden(Hidden); }, {}});
}

void TGdGridSelection::ChangeFont(const std::function<void(TGdFont&)>& Change)
{
    EditFormat(u"设置字体", {{}, Change});
}

void TGdGridSelection::ChangeFontStyle(TFontStyle Style, bool On)
{
    ChangeFont([Style, On](TGdFont& font) {
        TFontStyles styles = font.GetStyle();
        styles.Set(Style, On);
        font.SetStyle(styles);
    });
}

void TGdGridSelection::SetFontColor(TColor Color)
{
    ChangeFont([Color](TGdFont& font) { font.SetColor(Color); });
}

void TGdGridSelection::SetFontSize(int Points)
{
    ChangeFont([Points](TGdFont& font) { font.SetSize(Points); });
}

void TGdGridSelection::SetFontName(const std::string& Name)
{
    ChangeFont([&Name](TGdFont& font) { font.SetName(Name); });
}

void TGdGridSelection::SetFormatString(WideStringView Format)
{
    EditFormat(u"设置格式", {[Format](TGdGridStyle& style) { style.SetFormatString(Format); }, {}});
}

// Sets the font on each cell of the main range only, unlike ChangeFont, which covers extra ranges
// and line formats.
void TGdGridSelection::AssignFont(const TGdFont& Font)
{
    TGdEditScope scope;
    scope.CellRects.push_back(GetInclusiveRect());
    FGrid.RecordEdit(scope, u"设置字体", [&] { ForEachCell([&Font](TGdCell& cell) { cell.SetFont(Font); }); });
}

void TGdGridSelection::AutoFitRowHeights()
{
    TGdEditScope scope;
    scope.FirstRow = GetTop();
    scope.RowCount = GetRowCount();
    FGrid.RecordEdit(scope, u"自动调整行高", [this] {
        for (int row = GetTop(); row <= GetBottom(); ++row) FGrid.AdjustRowHeight(row);
    });
}

const TGdFont& TGdGridSelection::GetCurrentFont() const
{
    return TGdLineFormats(FGrid).FontAt(FCurrent.X, FCurrent.Y);
}

// A cell of its own supplies the color; otherwise the background comes from the line formats.
TColor TGdGridSelection::GetCurrentBgColor() const
{
    const TGdCell* cell = FGrid.FindCell(FCurrent.X, FCurrent.Y);
    return cell ? cell->GetColor() : TGdLineFormats(FGrid).StyleAt(FCurrent.X, FCurrent.Y, TGdStyleGroup::sgBackground).GetBgColor();
}

TGdGridVertAlign TGdGridSelection::GetCurrentVertAlign() const
{
    return TGdLineFormats(FGrid).StyleAt(FCurrent.X, FCurrent.Y, TGdStyleGroup::sgAlignment).GetVertAlign();
}

// True only when a merge matches the rectangle exactly.
bool TGdGridSelection::IsMergedArea() const { return FGrid.GetUnions().FindByRect(FRect) != nullptr; }

// Judged from the current cell and extend end, not the stored rectangle. Example: with one fixed
// row, current (2, 1) and end (4, last row) give full columns.
TGdSelectionKind TGdGridSelection::GetRangeKind() const
{
    const bool columns = FCurrent.Y == FGrid.GetFixedRowCount() && FExtendEnd.Y == FGrid.GetRowCount() - 1;
    const bool rows = FCurrent.X == FGrid.GetFixedColCount() && FExtendEnd.X == FGrid.GetColCount() - 1;
    if (columns && rows) return TGdSelectionKind::skAll;
    if (columns) return TGdSelectionKind::skFullColumns;
    if (rows) return TGdSelectionKind::skFullRows;
    return TGdSelectionKind::skNormal;
}

// Repaints only when the value actually changes.
void TGdGridSelection::SetDisplay(bool& Field, bool Value)
{
    if (Field == Value) return;
    Field = Value;
    Invalidate();
}

void TGdGridSelection::SetAlphaBlendValue(int Value)
{
    // Clamped to 0..255, so 300 is stored as 255.
    Value = std::clamp(Value, 0, 255);
    if (Value == FAlphaBlendValue) return;
    FAlphaBlendValue = Value;
    Invalidate();
}

void TGdGridSelection::SetTransparentColorValue(TColor Value)
{
    if (Value == FTransparentColorValue) return;
    FTransparentColorValue = Value;
    Invalidate();
}
