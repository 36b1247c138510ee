#pragma once

#include "core/GdSizeIndex.h"
#include "core/GdSparseList.h"

// Pixel sizes per index (column widths), stored as differences from a default size so that an
// index at the default takes no room; a hidden index stores minus the default. Shown sizes are
// scaled by the zoom percentage. Sums and position look-ups are logarithmic in the indexes
// (a prefix index over the stored differences), not loops over every index.
class TSizes : public TGdSparseList {
public:
    explicit TSizes(TGdQuantum Quantum = gqSmall);

    int GetSize(int Index) const { return SizeOf(Get(Index)); }
    // The size scaled by the zoom, rounded to nearest; never below 0.
    int GetZoomedSize(int Index) const { return Zoomed(GetSize(Index)); }
    // Stores Pixels (a negative size counts as 0).
    void SetSize(int Index, int Pixels);
    // Stores the size that shows as Pixels at the current zoom.
    void SetZoomedSize(int Index, int Pixels);

    int GetDefaultSize() const { return FDefaultSize; }
    // Replaces the default (values below 1 are ignored); custom sizes are discarded, zero sizes
    // stay zero.
    void SetDefaultSize(int NewDefault);
    int GetZoom() const { return FZoom; }
    // Sets the zoom percentage; a negative zoom is ignored, 0 shows every index as 0 pixels.
    void SetZoom(int Zoom);

    // Sum of the zoomed sizes of the indexes from min(A, B) up to, not including, max(A, B);
    // negated when B < A. Saturates at the range of int.
    int SumSizes(int A, int B) const;
    // Finds the index at pixel position Pos, StartPos being the left (top) pixel of StartIndex.
    // Forward (StartPos <= Pos): the index whose span contains Pos; backward: the first index
    // whose start is at or after Pos. Pos receives the start of the index found. The result lies
    // between 0 and the logical count (the capacity when no count is set); the count itself means
    // "past the last index".
    int FindIndexAt(int StartIndex, int& Pos, int StartPos) const;
    // How many indexes from min(A, B) up to, not including, max(A, B) store a size of 0 (hidden or
    // sized to nothing); logarithmic like the sums.
    int CountZeroSizes(int A, int B) const;

    void Clear() override;

protected:
    void ValueStored(int Index, int OldValue, int NewValue) override;

private:
    // The size an index storing Value has (saturated at the range of int: stored values may come
    // from a file).
    int SizeOf(int Value) const;
    int Zoomed(int Pixels) const;
    // Zoomed size of an index storing Value, minus the zoomed default.
    std::int64_t ZoomedDelta(int Value) const;
    std::int64_t IndexLimit() const;
    void RebuildIndex();
    int IsStoredZero(int Value) const;

    int FDefaultSize = 0;
    int FZoom = 100;
    TGdSizeIndex FIndex;
    TGdSizeIndex FZeroIndex; // one per index that stores a size of 0
};
