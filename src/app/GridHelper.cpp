/*
 * Walks a selection without visiting a cell twice where ranges overlap. CoverBands cuts the
 * rectangles' union into bands of rows, each with disjoint ascending column spans, using the two
 * shared scratch lists as sorted breakpoint sets. The walks compute their bands or spans first,
 * then open an update bracket that closes on every exit, including a throw.
 * ForEachSelectedStoredCell reads only rows the cell store holds.
 */
#include "app/GridHelper.h"

#include "app/GdScratchIntLists.h"
#include "grid/GXGrid.h"

namespace {

// Inclusive column or row numbers.
struct TSpan {
    int First;
    int Last;
};

// Rows Top..Bottom, over which the ranges cover the same columns.
struct TBand {
    int Top;
    int Bottom;
    std::vector<TSpan> Cols; // ascending, disjoint
};

// The pieces between consecutive breakpoints, and which of them any of the covering rectangles
// holds (Low/High pick a rectangle's bounds on the axis), joined where they touch.
std::vector<TSpan> CoveredSpans(const TGdIntList& Breaks, const std::vector<const TRect*>& Covering,
                                int TRect::*Low, int TRect::*High)
{
    // Example: breaks 0,1,3,4 with one covering rect over columns 0..2 give pieces [0,0], [1,2],
    // [3,3]. The first two are covered and touch, so the result is one span, 0..2.
    std::vector<TSpan> spans;
    for (int i = 0; i + 1 < Breaks.Count(); ++i) {
        const int first = static_cast<int>(Breaks.Get(i));
        const int last = static_cast<int>(Breaks.Get(i + 1)) - 1;
        bool covered = false;
        // A piece lies wholly inside or wholly outside each rectangle, because every Low and
        // High+1 is a breakpoint, so its first line decides.
        for (const TRect* rect : Covering) covered = covered || (rect->*Low <= first && rect->*High >= first);
        if (!covered) continue;
        if (!spans.empty() && spans.back().Last + 1 == first)
            spans.back().Last = last;
        else
            spans.push_back({first, last});
    }
    return spans;
}

// The scratch list comes back unsorted and ignoring duplicates; sorting makes Get(i) ascend with
// shared edges kept once. High+1 goes through int64 so a High of INT_MAX does not overflow.
void AddBreaks(TGdIntList& Breaks, const std::vector<TRect>& Ranges, int TRect::*Low, int TRect::*High)
{
    Breaks.SetSorted(true);
    for (const TRect& rect : Ranges) {
        Breaks.Add(rect.*Low);
        Breaks.Add(static_cast<std::int64_t>(rect.*High) + 1);
    }
}

// The area the rectangles cover, cut into bands of rows that cover the same columns.
std::vector<TBand> CoverBands(const std::vector<TRect>& Ranges, TGdScratchIntLists& Lists)
{
    // Both lists are only read until the bands are built. The bands own their data, so callers may
    // request the lists again afterwards.
    TGdIntList& rowBreaks = Lists.GetScratchIntList1();
    TGdIntList& colBreaks = Lists.GetScratchIntList2();
    AddBreaks(rowBreaks, Ranges, &TRect::Top, &TRect::Bottom);
    AddBreaks(colBreaks, Ranges, &TRect::Left, &TRect::Right);
    std::vector<TBand> bands;
    // Example: (0,0)-(2,1) and (1,1)-(3,3) give row breaks 0,1,2,4 and column breaks 0,1,3,4. The
    // bands are row 0 with columns 0..2, row 1 with columns 0..3, and rows 2..3 with columns 1..3.
    for (int i = 0; i + 1 < rowBreaks.Count(); ++i) {
        const int top = static_cast<int>(rowBreaks.Get(i));
        std::vector<const TRect*> covering;
        for (const TRect& rect : Ranges)
            if (rect.Top <= top && rect.Bottom >= top) covering.push_back(&rect);
        std::vector<TSpan> cols = CoveredSpans(colBreaks, covering, &TRect::Left, &TRect::Right);
        // Row pieces no rectangle covers, the gaps between ranges, produce no band.
        if (!cols.empty()) bands.push_back({top, static_cast<int>(rowBreaks.Get(i + 1)) - 1, std::move(cols)});
    }
    return bands;
}

// The sheet's update bracket around a walk, left also when a callback throws.
class TUpdateBracket {
public:
    // With NoUpdateLock no sheet is kept, so neither BeginUpdate nor EndUpdate is called.
    TUpdateBracket(TGdCustomGrid& Sheet, bool NoUpdateLock) : FSheet(NoUpdateLock ? nullptr : &Sheet)
    {
        if (FSheet) FSheet->BeginUpdate();
    }
    ~TUpdateBracket()
    {
        if (FSheet) FSheet->EndUpdate(true);
    }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TGdCustomGrid* FSheet;
};

} // namespace

// One rectangle per range, in the selection's range order.
std::vector<TRect> SelectedRanges(const TGdCustomGrid& Sheet)
{
    const TGdGridSelection& selection = Sheet.GetSelection();
    std::vector<TRect> rects;
    for (int i = 0; i < selection.GetRangeCount(); ++i) rects.push_back(selection.GetRanges(i).GetInclusiveRect());
    return rects;
}

bool TGridHelper::ForEachSelectedCell(TGdCustomGrid& Sheet, bool NoUpdateLock, const TCellVisit& Callback)
{
    return ForEachCellIn(Sheet, SelectedRanges(Sheet), NoUpdateLock, Callback);
}

bool TGridHelper::ForEachCellIn(TGdCustomGrid& Sheet, const std::vector<TRect>& Ranges, bool NoUpdateLock,
                                const TCellVisit& Callback)
{
    // Bands are built before the bracket opens and before any callback runs, so a callback that
    // uses the scratch lists cannot disturb the walk.
    const std::vector<TBand> bands = CoverBands(Ranges, FLists);
    TUpdateBracket bracket(Sheet, NoUpdateLock);
    // Bands ascend by Top and do not overlap, so the visit order is row by row across the whole
    // union.
    for (const TBand& band : bands)
        for (int row = band.Top; row <= band.Bottom; ++row)
            for (const TSpan& span : band.Cols)
                for (int col = span.First; col <= span.Last; ++col)
                    if (!Callback(Sheet, row, col)) return false;
    return true;
}

bool TGridHelper::ForEachSelectedStoredCell(TGdCustomGrid& Sheet, bool NoUpdateLock, const TStoredCellVisit& Callback)
{
    const std::vector<TBand> bands = CoverBands(SelectedRanges(Sheet), FLists);
    const TCells& store = Sheet.GetCellStore();
    TUpdateBracket bracket(Sheet, NoUpdateLock);
    std::vector<TGdCell*> cells;
    for (const TBand& band : bands) {
        // Rows past the store's last index hold no cells and are not visited.
        const int lastRow = std::min(band.Bottom, store.LastIndex());
        for (int row = band.Top; row <= lastRow; ++row) {
            if (!store.Get(row)) continue;
            // Gathered first: a callback may change the row's cells.
            cells.clear();
            for (const TSpan& span : band.Cols)
                store.ForEachIn(span.First, row, span.Last, row, [&cells](TGdCell& cell) { cells.push_back(&cell); });
            for (TGdCell* cell : cells)
                if (!Callback(*cell)) return false;
        }
    }
    return true;
}

bool TGridHelper::ForEachSelectedCol(TGdCustomGrid& Sheet, bool Reverse, bool NoUpdateLock, const TColVisit& Callback)
{
    const std::vector<TRect> rects = SelectedRanges(Sheet);
    // Only columns matter here, so a single scratch list holds the breaks and every rectangle
    // counts as covering.
    TGdIntList& breaks = FLists.GetScratchIntList1();
    AddBreaks(breaks, rects, &TRect::Left, &TRect::Right);
    std::vector<const TRect*> all;
    for (const TRect& rect : rects) all.push_back(&rect);
    const std::vector<TSpan> spans = CoveredSpans(breaks, all, &TRect::Left, &TRect::Right);
    TUpdateBracket bracket(Sheet, NoUpdateLock);
    if (Reverse) {
        for (auto span = spans.rbegin(); span != spans.rend(); ++span)
            for (int col = span->Last; col >= span->First; --col)
                if (!Callback(Sheet, col)) return false;
    } else {
        for (const TSpan& span : spans)
            for (int col = span.First; col <= span.Last; ++col)
                if (!Callback(Sheet, col)) return false;
    }
    return true;
}
