/*
 * Keeps row heights in the cell store's row objects and layers default height, zoom and two prefix
 * indexes over them: one of each row's zoomed height minus the zoomed default, one counting rows
 * that show no pixels. SetHeight and SetVisible change the row, report it with RowSized, then
 * patch both indexes through Stored. Default-height and zoom changes instead mark the indexes
 * stale. Every query calls Refresh first, which rebuilds them from the store's sized rows when
 * stale.
 */
#include "grid/model/GdRowHeights.h"

#include "grid/model/GdCellStore.h"
#include "platform/Geometry.h"

#include <algorithm>

// The default is read from the store once; SetDefaultHeight later writes both copies so they stay
// equal.
TGdRowHeights::TGdRowHeights(TCells& Cells) : FCells(Cells), FDefaultHeight(Cells.GetDefaultHeight()) {}

int TGdRowHeights::Zoomed(int Pixels) const
{
    // Zoom 100 skips MulDiv; e.g. 20 pixels at zoom 150 give 30.
    const int shown = FZoom == 100 ? Pixels : MulDiv(Pixels, FZoom, 100);
    return std::max(shown, 0);
}

std::int64_t TGdRowHeights::ZoomedDelta(int Height) const
{
    // A row at the default height yields 0 and so adds nothing to the index; e.g. default 20 and
    // shown height 0 at zoom 100 give -20.
    return static_cast<std::int64_t>(Zoomed(Height)) - Zoomed(FDefaultHeight);
}

int TGdRowHeights::GetHeight(int Row) const
{
    const TGxGridRow* row = FCells.Get(Row);
    if (!row) return FDefaultHeight;
    return row->GetVisible() ? row->GetHeight() : 0;
}

int TGdRowHeights::GetStoredHeight(int Row) const
{
    const TGxGridRow* row = FCells.Get(Row);
    return row ? row->GetHeight() : FDefaultHeight;
}

bool TGdRowHeights::GetVisible(int Row) const
{
    const TGxGridRow* row = FCells.Get(Row);
    return !row || row->GetVisible();
}

void TGdRowHeights::Stored(int Row, int OldHeight, int NewHeight)
{
    // A stale index is rebuilt whole by Refresh, so patching it would be wasted.
    if (FStale) return;
    // Old and new are shown heights, so a hidden row's size change moves nothing; e.g. default 20,
    // 20 to 35 adds 15.
    FIndex.Add(Row, ZoomedDelta(NewHeight) - ZoomedDelta(OldHeight));
    // The bools subtract to -1, 0 or 1 as the row stops, keeps or starts showing no pixels.
    FZeroIndex.Add(Row, (NewHeight == 0) - (OldHeight == 0));
}

void TGdRowHeights::SetHeight(int Row, int Height)
{
    Height = std::max(Height, 0);
    const TGxGridRow* existing = FCells.Get(Row);
    if (existing && existing->GetHeight() == Height) return;
    // A row without object already shows the default, so no object is created for it.
    if (!existing && Height == FDefaultHeight) return;
    TGxGridRow& row = *FCells.GetList(Row);
    // The shown height is taken before the change so that Stored gets the difference.
    const int oldShown = GetHeight(Row);
    row.SetHeight(Height);
    FCells.RowSized(row);
    Stored(Row, oldShown, GetHeight(Row));
}

void TGdRowHeights::SetVisible(int Row, bool Visible)
{
    // Compares the effective visibility, so a row without object (visible) asked to be visible
    // creates nothing.
    if (GetVisible(Row) == Visible) return;
    TGxGridRow& row = *FCells.GetList(Row);
    const int oldShown = GetHeight(Row);
    row.SetVisible(Visible);
    FCells.RowSized(row);
    Stored(Row, oldShown, GetHeight(Row));
}

void TGdRowHeights::SetDefaultHeight(int Height)
{
    if (Height < 1 || Height == FDefaultHeight) return;
    FCells.SetDefaultHeight(Height);
    FCells.ForAll([this, Height](int, TGxGridRow* row) {
        // Compared against the old default, which is why FDefaultHeight is only updated after the
        // walk.
        if (row->GetHeight() == FDefaultHeight) row->SetHeight(Height);
        FCells.RowSized(*row);
        return 0;
    });
    FDefaultHeight = Height;
    // Every delta depends on the default, so the indexes need a full rebuild.
    FStale = true;
}

void TGdRowHeights::SetZoom(int Zoom)
{
    if (Zoom < 0 || Zoom == FZoom) return;
    FZoom = Zoom;
    FStale = true;
}

void TGdRowHeights::Refresh() const
{
    if (!FStale) return;
    FIndex.Clear();
    FZeroIndex.Clear();
    for (const TGxGridRow* row : FCells.GetSizedRows()) {
        const int shown = row->GetVisible() ? row->GetHeight() : 0;
        const int index = row->GetIndex();
        // Same shown height as GetHeight, so the rebuild matches what Stored would have
        // accumulated.
        FIndex.Add(index, ZoomedDelta(shown));
        FZeroIndex.Add(index, shown == 0);
    }
    FStale = false;
}

int TGdRowHeights::SumSizes(int A, int B) const
{
    Refresh();
    // The zoomed default is the per-row base; the index adds each sized row's delta.
    return FIndex.SumSizes(A, B, Zoomed(FDefaultHeight));
}

int TGdRowHeights::FindIndexAt(int StartIndex, int& Pos, int StartPos) const
{
    Refresh();
    return FIndex.FindIndexAt(StartIndex, Pos, StartPos, Zoomed(FDefaultHeight), FRowCount);
}

int TGdRowHeights::HiddenCount() const { return HiddenCount(0, FRowCount); }

int TGdRowHeights::HiddenCount(int From, int To) const
{
    Refresh();
    // Base 0, since only rows listed in the zero index count.
    return FZeroIndex.SumSizes(From, To, 0);
}
