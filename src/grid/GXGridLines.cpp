// Counts and the structural operations: inserting, deleting and moving rows and columns, with
// everything that follows them (cells, sizes, merges, cell classes, property objects, listeners).
#include "grid/GXGrid.h"

#include "platform/GdError.h"

#include <algorithm>
#include <limits>

namespace {

// Deleting every line from Index on: a count no index reaches past.
int DeltaToTheEnd(int Index) { return -(std::numeric_limits<int>::max() - Index); }

} // namespace

void TGdCustomGrid::AddLineListener(IGdGridLineListener& Listener)
{
    // A listener that is already registered is not added twice.
    if (std::find(FLineListeners.begin(), FLineListeners.end(), &Listener) == FLineListeners.end())
        FLineListeners.push_back(&Listener);
}

void TGdCustomGrid::RemoveLineListener(IGdGridLineListener& Listener)
{
    std::erase(FLineListeners, &Listener);
}

void TGdCustomGrid::AddFreeListener(IGdGridFreeListener& Listener)
{
    if (std::find(FFreeListeners.begin(), FFreeListeners.end(), &Listener) == FFreeListeners.end())
        FFreeListeners.push_back(&Listener);
}

void TGdCustomGrid::RemoveFreeListener(IGdGridFreeListener& Listener) { std::erase(FFreeListeners, &Listener); }

void TGdCustomGrid::NotifyLinesShifted(TGdGridAxis Axis, int Index, int Delta)
{
    // Iterating over a copy lets a listener add or remove listeners during its callback.
    const std::vector<IGdGridLineListener*> listeners = FLineListeners;
    for (IGdGridLineListener* listener : listeners) listener->LinesShifted(*this, Axis, Index, Delta);
    LinesRearranged();
    // Only row shifts reach OnRowCountChange; column shifts only reach the listeners.
    if (Axis == TGdGridAxis::gaRows && OnRowCountChange) OnRowCountChange(*this, Index, Delta);
}

void TGdCustomGrid::NotifyLineMoved(TGdGridAxis Axis, int From, int To)
{
    const std::vector<IGdGridLineListener*> listeners = FLineListeners;
    for (IGdGridLineListener* listener : listeners) listener->LineMoved(*this, Axis, From, To);
    LinesRearranged();
}

void TGdCustomGrid::NotifyCountChanged(TGdGridAxis Axis, int OldCount, int NewCount)
{
    const std::vector<IGdGridLineListener*> listeners = FLineListeners;
    for (IGdGridLineListener* listener : listeners) listener->LineCountChanged(*this, Axis, OldCount, NewCount);
    // LinesRearranged runs only when lines were removed.
    if (NewCount < OldCount) LinesRearranged();
    LineCountChanged(Axis, OldCount, NewCount);
}

void TGdCustomGrid::TruncateRows(int Index)
{
    // With Index past the last stored row, no cells need dropping.
    if (Index <= FCells.LastIndex()) FCells.DeleteRange(Index, FCells.GetCount() - Index);
    FRowHeights.RowsMoved();
    // Example: Index 100 gives the delta -(INT_MAX - 100), so the deleted span runs from 100 to
    // INT_MAX - 1 and takes in every line from Index on.
    FUnions.ShiftRows(Index, DeltaToTheEnd(Index));
    FClassManager.Infos().InsertDeleteRows(Index, DeltaToTheEnd(Index));
}

void TGdCustomGrid::TruncateColumns(int Index)
{
    FCells.ForAll([Index](int, TGxGridRow* row) {
        if (Index <= row->LastIndex()) row->DeleteRange(Index, row->GetCount() - Index);
        return 0;
    });
    FUnions.ShiftColumns(Index, DeltaToTheEnd(Index));
    FClassManager.Infos().InsertDeleteColumns(Index, DeltaToTheEnd(Index));
    if (Index <= FColumns.LastIndex()) FColumns.DeleteRange(Index, FColumns.GetCount() - Index);
}

void TGdCustomGrid::DropBeyondMaximum(TGdGridAxis Axis)
{
    if (Axis == TGdGridAxis::gaRows) {
        // Rows are cut only when cells are stored past FFixedRowCount + GdMaxClientRows;
        // TruncateColumns checks each row itself.
        if (FCells.LastIndex() >= FFixedRowCount + GdMaxClientRows) TruncateRows(FFixedRowCount + GdMaxClientRows);
    } else {
        TruncateColumns(FFixedColCount + GdMaxClientCols);
    }
}

void TGdCustomGrid::SetColCount(int Count)
{
    // Only a count past the maximum reaches CheckPosition, which is handed the last position the
    // count would need.
    if (Count > FFixedColCount + GdMaxClientCols) CheckPosition(Count - 1, 0);
    // The count never drops below the header lines.
    Count = std::max(Count, FFixedColCount);
    const int old = FColCount;
    if (Count == old) return;
    // Cells, merges, class entries and column objects beyond the new count go before FColCount
    // changes.
    if (Count < old) TruncateColumns(Count);
    FColCount = Count;
    FColWidths.SetCount(Count);
    FSelection->Validate(false);
    NotifyCountChanged(TGdGridAxis::gaColumns, old, Count);
    // Repainting starts at the first column whose existence changed.
    InvalidateColumns(std::min(old, Count));
}

void TGdCustomGrid::SetRowCount(int Count)
{
    if (Count > FFixedRowCount + GdMaxClientRows) CheckPosition(0, Count - 1);
    Count = std::max(Count, FFixedRowCount);
    const int old = FRowCount;
    if (Count == old) return;
    if (Count < old) TruncateRows(Count);
    FRowCount = Count;
    FRowHeights.SetRowCount(Count);
    FSelection->Validate(false);
    NotifyCountChanged(TGdGridAxis::gaRows, old, Count);
    InvalidateRows(std::min(old, Count));
}

void TGdCustomGrid::SetFixedColCount(int Count)
{
    // Counts of zero or less are ignored. The headers change by inserting or deleting lines at 0,
    // so existing lines shift along.
    if (Count <= 0 || Count == FFixedColCount) return;
    if (Count > FFixedColCount)
        InsertColumns(0, Count - FFixedColCount);
    else
        DeleteColumns(0, FFixedColCount - Count);
}

void TGdCustomGrid::SetFixedRowCount(int Count)
{
    if (Count <= 0 || Count == FFixedRowCount) return;
    if (Count > FFixedRowCount)
        InsertRows(0, Count - FFixedRowCount);
    else
        DeleteRows(0, FFixedRowCount - Count);
}

void TGdCustomGrid::InsertRows(int Index, int Count)
{
    // With a command sink, the request goes to the sink instead of DoInsertRows.
    if (FCommandSink)
        FCommandSink->InsertRows(*this, Index, Count);
    else
        DoInsertRows(Index, Count);
}

void TGdCustomGrid::DeleteRows(int Index, int Count)
{
    if (FCommandSink)
        FCommandSink->DeleteRows(*this, Index, Count);
    else
        DoDeleteRows(Index, Count);
    // The selection is revalidated after a deletion whichever path carried it out.
    FSelection->Validate(true);
}

void TGdCustomGrid::InsertColumns(int Index, int Count)
{
    if (FCommandSink)
        FCommandSink->InsertColumns(*this, Index, Count);
    else
        DoInsertColumns(Index, Count);
}

void TGdCustomGrid::DeleteColumns(int Index, int Count)
{
    if (FCommandSink)
        FCommandSink->DeleteColumns(*this, Index, Count);
    else
        DoDeleteColumns(Index, Count);
    FSelection->Validate(true);
}

void TGdCustomGrid::DoInsertRows(int Index, int Count)
{
    // Header rows do not count against the maximum of data rows.
    if (Index >= FFixedRowCount) Count = std::min(Count, FFixedRowCount + GdMaxClientRows - FRowCount);
    // Index may equal FRowCount, which appends rows at the end.
    if (Index < 0 || Index > FRowCount || Count <= 0) return;
    TGdRecalcHold recalcHold(GetRecalcGraph()); // formulas recalculate once everything stands in its new place
    const int oldCount = FRowCount;
    // Cells, heights, merges and class entries all shift at the same Index and Count before
    // FRowCount grows.
    FCells.InsertRows(Index, Count);
    FRowHeights.RowsMoved();
    FUnions.ShiftRows(Index, Count);
    FClassManager.Infos().InsertDeleteRows(Index, Count);
    FRowCount += Count;
    FRowHeights.SetRowCount(FRowCount);
    // Rows inserted among the headers become headers and take the default fixed-row height.
    if (Index < FFixedRowCount) {
        FFixedRowCount += Count;
        FSelection->HeaderLinesShifted(false, Count);
        for (int row = Index; row < Index + Count; ++row) SetRowHeight(row, FDefaultFixedRowHeight);
    }
    // Header insertions are not limited, so data rows pushed past the maximum are dropped here.
    DropBeyondMaximum(TGdGridAxis::gaRows);
    NotifyLinesShifted(TGdGridAxis::gaRows, Index, Count);
    NotifyCountChanged(TGdGridAxis::gaRows, oldCount, FRowCount);
    recalcHold.Release();
    InvalidateRows(Index);
}

void TGdCustomGrid::DoDeleteRows(int Index, int Count)
{
    if (Index < 0 || Index >= FRowCount || Count <= 0) return;
    TGdRecalcHold recalcHold(GetRecalcGraph()); // formulas recalculate once everything stands in its new place
    // Count is clamped to the rows that exist from Index on, and OnDeletingRow sees the clamped
    // value.
    Count = std::min(Count, FRowCount - Index);
    if (OnDeletingRow) OnDeletingRow(*this, Index, Count);
    const int oldCount = FRowCount;
    // Pending row fits are discarded, since their row indices no longer hold.
    FPendingRowFits.clear();
    FCells.DeleteRows(Index, Count);
    FRowHeights.RowsMoved();
    FUnions.ShiftRows(Index, -Count);
    FClassManager.Infos().InsertDeleteRows(Index, -Count);
    FRowCount -= Count;
    FRowHeights.SetRowCount(FRowCount);
    if (Index < FFixedRowCount) {
        // Only deleted rows that were headers reduce the header count: with 2 headers, deleting 3
        // rows from Index 1 gives min(3, 1) = 1.
        const int headers = std::min(Count, FFixedRowCount - Index);
        FFixedRowCount -= headers;
        FSelection->HeaderLinesShifted(false, -headers);
    }
    // During an update the selection is not validated here.
    if (!IsUpdating()) FSelection->Validate(false);
    NotifyLinesShifted(TGdGridAxis::gaRows, Index, -Count);
    NotifyCountChanged(TGdGridAxis::gaRows, oldCount, FRowCount);
    recalcHold.Release();
    InvalidateRows(Index);
}

void TGdCustomGrid::DoInsertColumns(int Index, int Count)
{
    if (Index >= FFixedColCount) Count = std::min(Count, FFixedColCount + GdMaxClientCols - FColCount);
    // Unlike rows, Index must name an existing column; columns are never appended at the end here.
    if (Index < 0 || Index >= FColCount || Count <= 0) return;
    TGdRecalcHold recalcHold(GetRecalcGraph()); // formulas recalculate once everything stands in its new place
    const int oldCount = FColCount;
    FCells.ForAll([Index, Count](int, TGxGridRow* row) {
        // Rows whose stored cells end before Index need no gap.
        if (Index <= row->LastIndex()) row->InsertNils(Index, Count);
        return 0;
    });
    FColWidths.InsertDelete(Index, Count);
    // Saved widths, when present, shift in step with the live widths.
    if (FSavedWidths) FSavedWidths->InsertDelete(Index, Count);
    FUnions.ShiftColumns(Index, Count);
    FClassManager.Infos().InsertDeleteColumns(Index, Count);
    if (Index <= FColumns.LastIndex()) FColumns.InsertNils(Index, Count);
    FColCount += Count;
    FColWidths.SetCount(FColCount);
    if (Index < FFixedColCount) {
        FFixedColCount += Count;
        FSelection->HeaderLinesShifted(true, Count);
        for (int col = Index; col < Index + Count; ++col) SetColWidth(col, FDefaultFixedColWidth);
    }
    DropBeyondMaximum(TGdGridAxis::gaColumns);
    NotifyLinesShifted(TGdGridAxis::gaColumns, Index, Count);
    NotifyCountChanged(TGdGridAxis::gaColumns, oldCount, FColCount);
    recalcHold.Release();
    InvalidateColumns(Index);
}

void TGdCustomGrid::DoDeleteColumns(int Index, int Count)
{
    if (Index < 0 || Index >= FColCount || Count <= 0) return;
    TGdRecalcHold recalcHold(GetRecalcGraph()); // formulas recalculate once everything stands in its new place
    // Count is clamped to the columns that exist from Index on.
    Count = std::min(Count, FColCount - Index);
    const int oldCount = FColCount;
    FCells.ForAll([Index, Count](int, TGxGridRow* row) {
        if (Index <= row->LastIndex()) row->DeleteRange(Index, Count);
        return 0;
    });
    FColWidths.InsertDelete(Index, -Count);
    if (FSavedWidths) FSavedWidths->InsertDelete(Index, -Count);
    FUnions.ShiftColumns(Index, -Count);
    FClassManager.Infos().InsertDeleteColumns(Index, -Count);
    if (Index <= FColumns.LastIndex()) FColumns.DeleteRange(Index, Count);
    FColCount -= Count;
    FColWidths.SetCount(FColCount);
    if (Index < FFixedColCount) {
        // Only deleted columns that were headers reduce FFixedColCount, as for rows.
        const int headers = std::min(Count, FFixedColCount - Index);
        FFixedColCount -= headers;
        FSelection->HeaderLinesShifted(true, -headers);
    }
    FSelection->Validate(false);
    NotifyLinesShifted(TGdGridAxis::gaColumns, Index, -Count);
    NotifyCountChanged(TGdGridAxis::gaColumns, oldCount, FColCount);
    recalcHold.Release();
    InvalidateColumns(Index);
}

// A move carries whole lines past each other; a merge anywhere on the lines it passes would be
// torn apart, so the move is refused.
void TGdCustomGrid::CheckNoMergeBetween(TGdGridAxis Axis, int From, int To) const
{
    const int first = std::min(From, To);
    const int last = std::max(From, To);
    // The band spans both lines and everything between them, across every possible row or column
    // including headers.
    const TRect band = Axis == TGdGridAxis::gaColumns ? TRect{first, 0, last, GdMaxClientRows + FFixedRowCount}
                                                      : TRect{0, first, GdMaxClientCols + FFixedColCount, last};
    if (FUnions.IntersectsAny(band)) throw EGdError(u"该操作不允许有合并单元格");
}

void TGdCustomGrid::MoveColumn(int From, int To)
{
    // Invalid or empty moves are ignored; a merge in the way throws before the sink sees the move.
    if (From == To || From < 0 || To < 0 || From >= FColCount || To >= FColCount) return;
    CheckNoMergeBetween(TGdGridAxis::gaColumns, From, To);
    if (FCommandSink)
        FCommandSink->MoveLine(*this, TGdGridAxis::gaColumns, From, To);
    else
        DoMoveColumn(From, To);
}

void TGdCustomGrid::MoveRow(int From, int To)
{
    if (From == To || From < 0 || To < 0 || From >= FRowCount || To >= FRowCount) return;
    CheckNoMergeBetween(TGdGridAxis::gaRows, From, To);
    if (FCommandSink)
        FCommandSink->MoveLine(*this, TGdGridAxis::gaRows, From, To);
    else
        DoMoveRow(From, To);
}

void TGdCustomGrid::DoMoveColumn(int From, int To)
{
    if (From == To || From < 0 || To < 0 || From >= FColCount || To >= FColCount) return;
    // The checks repeat here so that a direct call keeps the same preconditions.
    CheckNoMergeBetween(TGdGridAxis::gaColumns, From, To);
    FCells.ForAll([From, To](int, TGxGridRow* row) {
        // Each stored row moves its slot, so cells travel with their column.
        row->Move(From, To);
        return 0;
    });
    FColWidths.Move(From, To);
    // SetCount after Move keeps the width list at the column count.
    FColWidths.SetCount(FColCount);
    if (FSavedWidths) FSavedWidths->Move(From, To);
    FColumns.Move(From, To);
    FClassManager.Infos().MoveColumn(From, To);
    NotifyLineMoved(TGdGridAxis::gaColumns, From, To);
    InvalidateColumns(std::min(From, To));
}

void TGdCustomGrid::DoMoveRow(int From, int To)
{
    if (From == To || From < 0 || To < 0 || From >= FRowCount || To >= FRowCount) return;
    CheckNoMergeBetween(TGdGridAxis::gaRows, From, To);
    // Rows move as whole stored lists; heights are told that rows moved, and the class entries
    // follow.
    FCells.MoveRow(From, To);
    FRowHeights.RowsMoved();
    FClassManager.Infos().MoveRow(From, To);
    NotifyLineMoved(TGdGridAxis::gaRows, From, To);
    InvalidateRows(std::min(From, To));
}
