#pragma once

#include "core/GdSizeIndex.h"

class TCells;

// The row heights as the layout sees them. Each height lives in its row of the cell store, so it
// travels with the row through inserts, deletes and moves; this view adds the default height, the
// zoom and prefix indexes over the rows that differ from the default, so that sums and pixel
// look-ups are logarithmic. A structural change of the store only marks the indexes stale; they
// are rebuilt from the rows on the next query, once however many changes came before it.
class TGdRowHeights {
public:
    explicit TGdRowHeights(TCells& Cells);

    // The row's height; 0 when the row is hidden; the default height when it has no row object.
    int GetHeight(int Row) const;
    // The height scaled by the zoom, rounded to nearest; never below 0.
    int GetZoomedHeight(int Row) const { return Zoomed(GetHeight(Row)); }
    // The height stored in the row, also while the row is hidden.
    int GetStoredHeight(int Row) const;
    // Stores the height (negative counts as 0), creating the row object when needed.
    void SetHeight(int Row, int Height);
    bool GetVisible(int Row) const;
    void SetVisible(int Row, bool Visible);

    int GetDefaultHeight() const { return FDefaultHeight; }
    // Every row at the old default takes the new one; other heights stay. Values below 1 are ignored.
    void SetDefaultHeight(int Height);
    int GetZoom() const { return FZoom; }
    void SetZoom(int Zoom);
    int GetRowCount() const { return FRowCount; }
    void SetRowCount(int Count) { FRowCount = Count < 0 ? 0 : Count; }

    // As TSizes: the sum of zoomed heights of the rows from min(A, B) up to max(A, B), negated when
    // B < A; and the row at a pixel position (bounded by the row count).
    int SumSizes(int A, int B) const;
    int FindIndexAt(int StartIndex, int& Pos, int StartPos) const;
    // Rows below the row count that show no pixels (hidden, or sized to 0).
    int HiddenCount() const;
    // Rows in [From, To) that show no pixels.
    int HiddenCount(int From, int To) const;

    // The store inserted, deleted or moved rows: the indexes are rebuilt on the next query.
    void RowsMoved() { FStale = true; }

private:
    int Zoomed(int Pixels) const;
    std::int64_t ZoomedDelta(int Height) const;
    void Refresh() const;
    void Stored(int Row, int OldHeight, int NewHeight);

    TCells& FCells;
    int FDefaultHeight;
    int FZoom = 100;
    int FRowCount = 0;
    mutable TGdSizeIndex FIndex;     // zoomed height minus the zoomed default, per row object
    mutable TGdSizeIndex FZeroIndex; // one per row that shows no pixels
    mutable bool FStale = false;
};
