#pragma once

#include "core/GdStableOrder.h"
#include "grid/model/GdSortKey.h"

#include <span>
#include <vector>

class TCells;

// Whether a row counts as empty for sorting: it has no row object, or every cell it holds from
// FirstCol on is empty (a cell with only a style is).
bool IsEmptySortRow(const TCells& Cells, int Row, int FirstCol);

// The cell comparison of two rows by key columns: the first key that differs decides (-1, 0, 1).
int CompareRowCells(const TCells& Cells, std::span<const int> Keys, int Row1, int Row2);

// The keys of a band of rows, read once for a whole sort: per key column, one key per row of the
// band, with the numbers' texts only in columns where a text may meet them. Comparing two rows of
// the band gives what CompareRowCells gives for them.
class TGdRowSortKeys {
public:
    TGdRowSortKeys(const TCells& Cells, std::span<const int> Keys, int Top, int Count);
    // Rows by their offset in the band.
    int Compare(int Row1, int Row2) const;

private:
    std::vector<std::vector<TGdSortKey>> FColumns;
};

// The stable order of a band of rows (offsets from its top): empty rows after every other row,
// in both directions, and otherwise rows ordered by Compare (offsets of the later and the earlier
// row; its sign counts, reversed when not Ascending); rows that compare equal keep their order.
template <typename TCompare>
std::vector<int> SortedRowOrder(const std::vector<bool>& Empty, bool Ascending, TCompare&& Compare)
{
    return StableOrder(static_cast<int>(Empty.size()), [&](int Later, int Earlier) {
        const bool laterEmpty = Empty[static_cast<std::size_t>(Later)];
        const bool earlierEmpty = Empty[static_cast<std::size_t>(Earlier)];
        if (laterEmpty || earlierEmpty) return !laterEmpty;
        const int order = Compare(Later, Earlier);
        return Ascending ? order < 0 : order > 0;
    });
}
