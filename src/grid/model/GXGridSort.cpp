// Sorting rows: the order is found first, comparing rows where they stand, and then applied in one
// reordering, so a comparison that fails moves nothing and each row moves once.
#include "grid/GXGrid.h"

#include "grid/model/GdRowOrder.h"
#include "platform/GdError.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <numeric>

namespace {

// True when every position holds its own index, as in {0, 1, 2}; an empty order counts as
// unchanged too.
bool IsIdentity(const std::vector<int>& Order)
{
    for (std::size_t i = 0; i < Order.size(); ++i)
        if (Order[i] != static_cast<int>(i)) return false;
    return true;
}

} // namespace

void TGdCustomGrid::SortColumns(int FromCol, int ToCol, bool Ascending)
{
    // Row1 and Row2 are passed last-then-first because SortRows takes their min and max, so this
    // sorts every data row.
    SortColumnRange(FromCol, ToCol, Ascending, FRowCount - 1, FFixedRowCount);
}

void TGdCustomGrid::SortColumnRange(int FromCol, int ToCol, bool Ascending, int Row1, int Row2)
{
    CheckPosition(FromCol, 0);
    CheckPosition(ToCol, 0);
    // The key list runs from FromCol to ToCol in either direction, one entry per column: FromCol 5
    // and ToCol 3 give keys 5, 4, 3, so column 5 decides first and 3 last.
    std::vector<int> keys(static_cast<std::size_t>(std::abs(ToCol - FromCol)) + 1);
    const int step = ToCol < FromCol ? -1 : 1;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = FromCol + step * static_cast<int>(i);
    SortRows(keys, Ascending, Row1, Row2);
}

void TGdCustomGrid::SortByColumns(std::span<const int> Keys, bool Ascending)
{
    SortRows(Keys, Ascending, FRowCount - 1, FFixedRowCount);
}

void TGdCustomGrid::SortRows(std::span<const int> Keys, bool Ascending, int Row1, int Row2)
{
    for (const int col : Keys) CheckPosition(col, 0);
    // The rows are clamped to the data rows: with one fixed row and 10 rows, Row1 10 and Row2 0
    // give top 1 and bottom 9.
    const int top = std::max(std::min(Row1, Row2), FFixedRowCount);
    const int bottom = std::min(std::max(Row1, Row2), FRowCount - 1);
    if (top > bottom) return;
    // The merge check runs before any comparison, so a refused sort has moved nothing and shown no
    // progress.
    CheckNoMergeBetween(TGdGridAxis::gaRows, top, bottom);
    // Rows past the last stored one are empty and already at the bottom.
    const int count = std::min(bottom, FCells.LastIndex()) - top + 1;
    if (count > 1) {
        std::vector<TGdSortItem> rows;
        for (int i = 0; i < count; ++i)
            if (!IsEmptySortRow(FCells, top + i, FFixedColCount)) rows.push_back({0, i});
        std::vector<int> order;
        // Stopped while comparing, the sort has changed nothing.
        TGdProgressScope progress(FProgress, u"正在排序", StableSortSteps(rows.size()));
        // With a comparison handler each pair goes through CompareRows at absolute row numbers;
        // otherwise the keys are read from the cells once into TGdRowSortKeys and each item's Lead
        // is filled from them before sorting.
        if (OnSortRowCompare) {
            order = SortedRowOrder(count, std::move(rows), Ascending, progress,
                                   [&](int Later, int Earlier) { return CompareRows(Keys, top + Later, top + Earlier); });
        } else {
            const TGdRowSortKeys keys(FCells, Keys, top, count);
            for (TGdSortItem& row : rows) row.Lead = keys.Lead(row.Row);
            order = SortedRowOrder(count, std::move(rows), Ascending, progress,
                                   [&keys](int Later, int Earlier) { return keys.Compare(Later, Earlier); });
        }
        // An order that leaves every row in place is not applied, so an already sorted range sends
        // nothing to the command sink.
        if (!IsIdentity(order)) ApplyRowOrder(top, std::move(order));
    }
    InvalidateRows(top);
    // Besides the rows, the fixed-row cells of each key column are repainted.
    for (const int col : Keys) InvalidateCells({col, 0, col, FFixedRowCount - 1});
}

int TGdCustomGrid::CompareRows(std::span<const int> Keys, int Row1, int Row2)
{
    // With a handler, key columns are tried in order and the first nonzero answer decides; 0 means
    // the rows tie on every key.
    if (!OnSortRowCompare) return CompareRowCells(FCells, Keys, Row1, Row2);
    for (const int col : Keys)
        if (const int order = OnSortRowCompare(*this, Row1, Row2, col)) return order;
    return 0;
}

void TGdCustomGrid::ExchangeRows(int A, int B)
{
    if (A < 0 || B < 0 || A >= FRowCount || B >= FRowCount)
        throw EGdRangeError(u"行号超出表格范围: " + Utf8ToWide(std::to_string(A < 0 || A >= FRowCount ? A : B)));
    if (A == B) return;
    // Each row is checked on its own, since the rows between A and B stay where they are.
    CheckNoMergeBetween(TGdGridAxis::gaRows, A, A);
    CheckNoMergeBetween(TGdGridAxis::gaRows, B, B);
    const int top = std::min(A, B);
    // Only the two ends of the order trade places: A 7 and B 4 give top 4 and order {3, 1, 2, 0},
    // leaving rows 5 and 6 alone.
    std::vector<int> order(static_cast<std::size_t>(std::abs(A - B)) + 1);
    std::iota(order.begin(), order.end(), 0);
    std::swap(order.front(), order.back());
    ApplyRowOrder(top, std::move(order));
}

void TGdCustomGrid::ApplyRowOrder(int Top, std::vector<int> Order)
{
    // With a command sink the reordering goes through it as a command; without one it is applied
    // straight to the cells.
    if (FCommandSink)
        FCommandSink->ReorderRows(*this, Top, std::move(Order));
    else
        DoReorderRows(Top, Order);
}

void TGdCustomGrid::DoReorderRows(int Top, std::span<const int> Order)
{
    const auto count = static_cast<int>(Order.size());
    // The new order must fit below the data-row limit: Top plus count may not pass FFixedRowCount
    // + GdMaxClientRows.
    if (Top < 0 || count > FFixedRowCount + GdMaxClientRows - Top) throw EGdRangeError(u"行的新顺序超出表格范围");
    // Order must be a permutation of 0..count-1; an index out of range or used twice throws before
    // any row moves.
    std::vector<bool> taken(Order.size());
    for (const int from : Order) {
        if (from < 0 || from >= count || taken[static_cast<std::size_t>(from)]) throw EGdRangeError(u"行的新顺序无效");
        taken[static_cast<std::size_t>(from)] = true;
    }
    if (count == 0) return;
    TGdRecalcHold recalcHold(GetRecalcGraph()); // formulas recalculate once every row stands in its new place
    FCells.PermuteRows(Top, Order);
    FRowHeights.RowsMoved();
    FClassManager.Infos().PermuteRows(Top, Order);
    NotifyRowsReordered(Top, Top + count - 1);
    recalcHold.Release();
    InvalidateRows(Top);
}

void TGdCustomGrid::NotifyRowsReordered(int Top, int Bottom)
{
    // The listeners are copied first, so a listener that adds or removes listeners during its call
    // does not disturb this loop.
    const std::vector<IGdGridLineListener*> listeners = FLineListeners;
    for (IGdGridLineListener* listener : listeners) listener->RowsReordered(*this, Top, Bottom);
    LinesRearranged();
}
