/*
 * Converts between line indexes and pixel offsets along one grid axis: lines below Lock are
 * measured from pixel 0, scrolled lines from ScrollStart on, starting at First. All sums and
 * searches go through IGdAxisSizes, so the same arithmetic serves columns and rows.
 */
#include "grid/view/GXGridLayout.h"

#include <algorithm>

int TGdAxisLayout::Edge(int Index) const
{
    if (Index < Lock) return Sizes.SumSizes(0, Index);
    // Lines between Lock and First get negative offsets, since SumSizes negates when First >
    // Index.
    return ScrollStart() + Sizes.SumSizes(First, Index);
}

int TGdAxisLayout::IndexAt(int Pixel) const
{
    if (Pixel < 0) return -1;
    const int scrollStart = ScrollStart();
    int pos = Pixel;
    const int found = Pixel < scrollStart ? Sizes.FindIndexAt(0, pos, 0) : Sizes.FindIndexAt(First, pos, scrollStart);
    return std::min(found, Count);
}

int TGdAxisLayout::LastVisible(int Extent, bool FullyOnly) const
{
    const int scrollStart = ScrollStart();
    // An extent ending inside the frozen part still reports First, capped at the last line.
    if (Extent <= scrollStart) return std::min(First, Count - 1);
    int pos = Extent - 1;
    int last = Sizes.FindIndexAt(First, pos, scrollStart);
    if (last >= Count) return Count - 1;
    // A line cut off by Extent is dropped only when FullyOnly asks, and never when it is First.
    if (FullyOnly && pos + Sizes.Size(last) > Extent && last > First) --last;
    return last;
}

int TGdAxisLayout::NextShown(int Index) const
{
    int shown = std::max(Index, 0);
    while (shown < Count - 1 && Sizes.Size(shown) == 0) ++shown;
    return shown;
}

int TGdAxisLayout::MaxFirst(int Extent) const
{
    if (Count <= Lock) return Lock;
    const int room = Extent - ScrollStart();
    const int total = Sizes.SumSizes(0, Count);
    // First is the smallest line whose edge lies at or after total - room.
    int target = total - std::max(room, 0);
    int first = Lock;
    if (target > Sizes.SumSizes(0, Lock)) {
        int pos = target;
        first = Sizes.FindIndexAt(0, pos, 0);
        // A line starting before target would leave space at the end, so the next one is taken:
        // with lines of 20 pixels, target 130 lands in the line whose edge is 120, and First
        // becomes the next line, whose edge is 140.
        if (pos < target) ++first;
    }
    return std::clamp(NextShown(std::clamp(first, Lock, Count - 1)), Lock, Count - 1);
}

