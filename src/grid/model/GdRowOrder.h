#pragma once

#include "core/GdStableOrder.h"
#include "grid/model/GdSortKey.h"
#include "platform/GdProgress.h"

#include <cstdint>
#include <span>
#include <vector>

class TCells;

// Whether a row counts as empty for sorting: it has no row object, or every cell it holds from
// FirstCol on is empty (a cell with only a style is).
bool IsEmptySortRow(const TCells& Cells, int Row, int FirstCol);

// The cell comparison of two rows by key columns: the first key that differs decides (-1, 0, 1).
int CompareRowCells(const TCells& Cells, std::span<const int> Keys, int Row1, int Row2);

// A row of a band as a sort moves it: its offset in the band and a lead, a code of its first key
// whose order is the keys' order wherever two leads differ (equal leads tell nothing). Comparing
// leads first keeps most comparisons inside the items the sort moves.
struct TGdSortItem {
    std::uint64_t Lead;
    int Row;
};

// The keys of a band of rows, read once for a whole sort: per key column, one key per row of the
// band, with the numbers' texts only in columns where a text may meet them. Comparing two rows of
// the band gives what CompareRowCells gives for them.
class TGdRowSortKeys {
public:
    TGdRowSortKeys(const TCells& Cells, std::span<const int> Keys, int Top, int Count);
    // Rows by their offset in the band.
    int Compare(int Row1, int Row2) const;
    // The row's lead: its first key as an ordered number (a column of numbers and missing cells)
    // or the first bytes of its text (a column without numbers); 0 in a column of both kinds.
    std::uint64_t Lead(int Row) const;

private:
    enum class TLeadKind { lkNone, lkNumbers, lkTexts };

    std::vector<std::vector<TGdSortKey>> FColumns;
    TLeadKind FLeadKind = TLeadKind::lkNone;
};

// The stable order of a band of Count rows (offsets from its top): the rows in Items (the
// non-empty ones, in their order) by their leads and, where the leads are equal, by Compare
// (offsets of the later and the earlier row; its sign counts, reversed when not Ascending); then
// every other row of the band in its order, so empty rows go last in both directions.
// Progress counts the sort's steps (StableSortSteps of the items).
template <typename TCompare>
std::vector<int> SortedRowOrder(int Count, std::vector<TGdSortItem> Items, bool Ascending, TGdProgressScope& Progress,
                                TCompare&& Compare)
{
    StableSort(Items, [&](const TGdSortItem& Later, const TGdSortItem& Earlier) {
        const int order = Later.Lead != Earlier.Lead ? (Later.Lead < Earlier.Lead ? -1 : 1) : Compare(Later.Row, Earlier.Row);
        return Ascending ? order < 0 : order > 0;
    }, &Progress);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(Count));
    std::vector<bool> listed(static_cast<std::size_t>(Count));
    for (const TGdSortItem& item : Items) {
        order.push_back(item.Row);
        listed[static_cast<std::size_t>(item.Row)] = true;
    }
    for (int row = 0; row < Count; ++row)
        if (!listed[static_cast<std::size_t>(row)]) order.push_back(row);
    return order;
}
