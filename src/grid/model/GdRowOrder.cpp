#include "grid/model/GdRowOrder.h"

#include "grid/model/GdCellStore.h"

bool IsEmptySortRow(const TCells& Cells, int Row, int FirstCol)
{
    const TGxGridRow* row = Cells.Get(Row);
    if (!row) return true;
    for (int col = FirstCol; col <= row->LastIndex(); ++col)
        if (const TGdCell* cell = row->Get(col); cell && !cell->IsEmpty()) return false;
    return true;
}

int CompareRowCells(const TCells& Cells, std::span<const int> Keys, int Row1, int Row2)
{
    for (const int col : Keys)
        if (const int order = CompareSortKeys(SortKeyOf(Cells.Find(col, Row1), true), SortKeyOf(Cells.Find(col, Row2), true)))
            return order;
    return 0;
}

TGdRowSortKeys::TGdRowSortKeys(const TCells& Cells, std::span<const int> Keys, int Top, int Count)
{
    FColumns.reserve(Keys.size());
    for (const int col : Keys) {
        std::vector<TGdSortKey>& keys = FColumns.emplace_back(static_cast<std::size_t>(Count));
        bool texts = false;
        for (int i = 0; i < Count; ++i) {
            TGdSortKey& key = keys[static_cast<std::size_t>(i)];
            key = SortKeyOf(Cells.Find(col, Top + i), false);
            texts = texts || key.Kind == TGdSortKey::skText;
        }
        if (!texts) continue;
        for (int i = 0; i < Count; ++i)
            if (TGdSortKey& key = keys[static_cast<std::size_t>(i)]; key.Kind == TGdSortKey::skNumber)
                key = SortKeyOf(Cells.Find(col, Top + i), true);
    }
}

int TGdRowSortKeys::Compare(int Row1, int Row2) const
{
    for (const std::vector<TGdSortKey>& keys : FColumns)
        if (const int order = CompareSortKeys(keys[static_cast<std::size_t>(Row1)], keys[static_cast<std::size_t>(Row2)]))
            return order;
    return 0;
}
