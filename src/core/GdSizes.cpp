/*
 * Keeps per-index pixel sizes as deltas from a default size, on top of a sparse list. Two size
 * indexes mirror the stored values: one holds zoomed pixel deltas for position sums and lookups,
 * the other counts zero-sized indexes. ValueStored updates both index by index. A change of
 * default or zoom rebuilds both.
 */
#include "core/GdSizes.h"

#include "platform/Geometry.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

int SaturatedInt(std::int64_t Value)
{
    return static_cast<int>(std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

TSizes::TSizes(TGdQuantum Quantum) : TGdSparseList(Quantum) {}

// A stored value is a delta from FDefaultSize: with default 20, a stored 10 means 30 pixels and a
// stored -20 means 0.
int TSizes::SizeOf(int Value) const { return SaturatedInt(static_cast<std::int64_t>(Value) + FDefaultSize); }

int TSizes::Zoomed(int Pixels) const
{
    // Zoom 0 shows every size as 0; negative results are raised to 0.
    const int shown = FZoom == 100 ? Pixels : MulDiv(Pixels, FZoom, 100);
    return std::max(shown, 0);
}

std::int64_t TSizes::ZoomedDelta(int Value) const
{
    // FIndex uses the zoomed default as its unit, so storing this difference lets its prefixes
    // give zoomed pixel sums, each index rounded on its own.
    return static_cast<std::int64_t>(Zoomed(SizeOf(Value))) - Zoomed(FDefaultSize);
}

void TSizes::SetSize(int Index, int Pixels) { Put(Index, std::max(Pixels, 0) - FDefaultSize); }

void TSizes::SetZoomedSize(int Index, int Pixels)
{
    // Converts shown pixels back to unzoomed pixels; at zoom 0 the value is stored as given.
    if (FZoom != 100 && FZoom != 0) Pixels = MulDiv(Pixels, 100, FZoom);
    SetSize(Index, Pixels);
}

void TSizes::SetDefaultSize(int NewDefault)
{
    if (NewDefault == FDefaultSize || NewDefault < 1) return;
    std::vector<std::pair<int, int>> stored;
    ForAll([&stored](int Index, int Value) {
        stored.emplace_back(Index, Value);
        return 0;
    });
    const int oldDefault = FDefaultSize;
    FDefaultSize = NewDefault;
    // Parsed as (value + oldDefault == 0) ? -NewDefault : 0: only zero-sized entries keep size 0,
    // and every other stored size falls back to the new default.
    for (const auto& [index, value] : stored) Put(index, static_cast<std::int64_t>(value) + oldDefault == 0 ? -NewDefault : 0);
    // The Puts above computed their deltas against the new default, so both indexes are rebuilt
    // from the stored values.
    RebuildIndex();
}

void TSizes::SetZoom(int Zoom)
{
    if (Zoom < 0 || Zoom == FZoom) return;
    FZoom = Zoom;
    RebuildIndex();
}

void TSizes::Clear()
{
    TGdSparseList::Clear();
    FIndex.Clear();
    FZeroIndex.Clear();
}

void TSizes::ValueStored(int Index, int OldValue, int NewValue)
{
    FIndex.Add(Index, ZoomedDelta(NewValue) - ZoomedDelta(OldValue));
    // FZeroIndex gets +1 at an index when it becomes zero-sized and -1 when it stops being
    // zero-sized; an index left at the default never counts.
    FZeroIndex.Add(Index, IsStoredZero(NewValue) - IsStoredZero(OldValue));
}

int TSizes::IsStoredZero(int Value) const { return Value != 0 && SizeOf(Value) == 0 ? 1 : 0; }

void TSizes::RebuildIndex()
{
    FIndex.Clear();
    FZeroIndex.Clear();
    ForAll([this](int Index, int Value) {
        FIndex.Add(Index, ZoomedDelta(Value));
        FZeroIndex.Add(Index, IsStoredZero(Value));
        return 0;
    });
}

// The forward lookup in FindIndexAt stops at the list's count, or at Capacity() while the list is
// empty.
std::int64_t TSizes::IndexLimit() const { return GetCount() > 0 ? GetCount() : Capacity(); }

int TSizes::SumSizes(int A, int B) const { return FIndex.SumSizes(A, B, Zoomed(FDefaultSize)); }

int TSizes::FindIndexAt(int StartIndex, int& Pos, int StartPos) const
{
    return FIndex.FindIndexAt(StartIndex, Pos, StartPos, Zoomed(FDefaultSize), IndexLimit());
}

int TSizes::CountZeroSizes(int A, int B) const
{
    // A unit of 0 makes the sum a plain count: with indexes 3 and 5 zero-sized, both (0, 6) and
    // (6, 0) give 2; negative bounds are raised to 0.
    return FZeroIndex.SumSizes(std::max(std::min(A, B), 0), std::max(std::max(A, B), 0), 0);
}
