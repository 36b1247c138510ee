/*
 * Stores cells in rows made on demand and numbers the rows lazily. TCells logs each structural
 * change through LogShift before the base list moves its row pointers. FLoggedChange stops the
 * base list's Changed callback from renumbering rows eagerly, and a row replays the log entries it
 * has not seen in CatchUp when GetIndex is called. TCells also keeps an unordered vector of rows
 * whose shown height is not the default; each row records its slot, so it can be removed by
 * swapping in the last row. Rows renumber their cells' columns eagerly through Changed.
 */
#include "grid/model/GdCellStore.h"

#include <algorithm>

// The cells leave through FreeItem while the row is still whole, so they can reach their grid.
TGxGridRow::~TGxGridRow()
{
    Clear();
    // The store must not keep a pointer to a row being destroyed.
    FOwner.ForgetSized(*this);
}

void TGxGridRow::Changed(int FromIndex, int ToIndex)
{
    for (int col = FromIndex; col <= ToIndex; ++col)
        if (TGdCell* cell = Get(col)) cell->FCol = col;
}

int TGxGridRow::GetIndex() const
{
    // FShiftsApplied below the log size means shifts remain that FIndex does not include yet.
    if (FShiftsApplied != static_cast<int>(FOwner.FShifts.size())) FOwner.CatchUp(*this);
    return FIndex;
}

TCells::~TCells() { Clear(); }

void TCells::RowSized(TGxGridRow& Row)
{
    // A hidden row counts as height 0, so it is filed as sized unless the default height is 0.
    const int shown = Row.GetVisible() ? Row.GetHeight() : 0;
    if (shown == FDefaultHeight) {
        ForgetSized(Row);
    } else if (Row.FSizedSlot < 0) {
        Row.FSizedSlot = static_cast<int>(FSizedRows.size());
        FSizedRows.push_back(&Row);
    }
}

// The last sized row takes the leaving row's slot.
void TCells::ForgetSized(TGxGridRow& Row)
{
    if (Row.FSizedSlot < 0) return;
    // When Row is itself the last entry, the swap writes Row onto its own slot and the pop removes
    // it.
    TGxGridRow* last = FSizedRows.back();
    FSizedRows[static_cast<std::size_t>(Row.FSizedSlot)] = last;
    last->FSizedSlot = Row.FSizedSlot;
    FSizedRows.pop_back();
    Row.FSizedSlot = -1;
}

void TCells::Changed(int FromIndex, int ToIndex)
{
    // While a logged change runs, the log covers renumbering; otherwise the rows are numbered at
    // once and marked as up to date.
    if (FLoggedChange) return;
    const auto applied = static_cast<int>(FShifts.size());
    for (int index = FromIndex; index <= ToIndex; ++index)
        if (TGxGridRow* row = Get(index)) {
            row->FIndex = index;
            row->FShiftsApplied = applied;
        }
}

// Logged before the list changes, so that rows freed by a deletion still read their old index
// and surviving rows already read their new one.
void TCells::LogShift(const TRowShift& Shift)
{
    // At 32 entries every row takes its current position and count 0, then the new shift starts a
    // fresh log.
    if (FShifts.size() >= ShiftLogLimit) {
        FShifts.clear();
        ForAll([](int Index, TGxGridRow* row) {
            row->FIndex = Index;
            row->FShiftsApplied = 0;
            return 0;
        });
    }
    FShifts.push_back(Shift);
}

void TCells::CatchUp(const TGxGridRow& Row) const
{
    int index = Row.FIndex;
    for (std::size_t i = static_cast<std::size_t>(Row.FShiftsApplied); i < FShifts.size(); ++i) {
        const TRowShift& shift = FShifts[i];
        if (shift.Move) {
            // Row at Index 2 moved to 5: that row becomes 5 and rows 3 to 5 become 2 to 4.
            if (index == shift.Index)
                index = shift.MovedTo;
            else if (shift.Index < shift.MovedTo && index > shift.Index && index <= shift.MovedTo)
                --index;
            else if (shift.MovedTo < shift.Index && index >= shift.MovedTo && index < shift.Index)
                ++index;
        } else if (shift.Count > 0) {
            // Three rows inserted at 4: the row at 4 becomes 7.
            if (index >= shift.Index) index += shift.Count;
        } else if (index >= shift.Index - shift.Count) {
            index += shift.Count;
        }
    }
    Row.FIndex = index;
    Row.FShiftsApplied = static_cast<int>(FShifts.size());
}

void TCells::InsertRows(int Index, int Count)
{
    // Rows past the last stored one hold nothing, so inserting there changes nothing stored.
    if (Index < 0 || Count <= 0 || Index > LastIndex()) return;
    LogShift({Index, Count, 0, false});
    FLoggedChange = true;
    InsertNils(Index, Count);
    FLoggedChange = false;
}

void TCells::DeleteRows(int Index, int Count)
{
    if (Index < 0 || Count <= 0 || Index > LastIndex()) return;
    // With 10 rows, deleting 5 at Index 8 deletes 2.
    Count = std::min(Count, GetCount() - Index);
    LogShift({Index, -Count, 0, false});
    FLoggedChange = true;
    // The flag is reset before rethrowing, so later changes by the base list still renumber rows.
    try {
        DeleteRange(Index, Count);
    } catch (...) {
        FLoggedChange = false;
        throw;
    }
    FLoggedChange = false;
}

void TCells::MoveRow(int From, int To)
{
    if (From == To || From < 0 || To < 0) return;
    // Both ends past the stored rows: only empty positions would move.
    if (From > LastIndex() && To > LastIndex()) return;
    // A move beyond the stored rows pads the list; renumbering those few directly is simplest.
    if (std::max(From, To) > LastIndex()) {
        Move(From, To);
        return;
    }
    LogShift({From, 0, To, true});
    FLoggedChange = true;
    Move(From, To);
    FLoggedChange = false;
}

void TCells::PermuteRows(int Top, std::span<const int> Order)
{
    if (Top < 0 || Top > LastIndex()) return;
    Permute(Top, Order);
}

std::size_t TCells::CellCount() const
{
    std::size_t count = 0;
    ForAll([&count](int, TGxGridRow* row) {
        row->ForAll([&count](int, TGdCell*) {
            ++count;
            return 0;
        });
        return 0;
    });
    return count;
}
