/*
 * Reads and writes fields of the row-wise text matrix, growing the row list and a row's fields
 * only as far as a write needs.
 */
#include "grid/model/GxSheet.h"

#include <algorithm>

const WideString& TGxSheet::GetCell(int Col, int Row) const
{
    static const WideString empty;
    // Positions outside the stored rows or fields read as one shared static empty string, so the
    // returned reference stays valid.
    if (Row < 0 || Row >= GetRowCount() || Col < 0) return empty;
    const auto& fields = FRows[static_cast<std::size_t>(Row)];
    return static_cast<std::size_t>(Col) < fields.size() ? fields[static_cast<std::size_t>(Col)] : empty;
}

void TGxSheet::SetCell(int Col, int Row, WideString Text)
{
    // Only the written row grows its fields, so FColCount, not a row's length, gives the width.
    if (Row >= GetRowCount()) FRows.resize(static_cast<std::size_t>(Row) + 1);
    auto& fields = FRows[static_cast<std::size_t>(Row)];
    if (static_cast<std::size_t>(Col) >= fields.size()) fields.resize(static_cast<std::size_t>(Col) + 1);
    fields[static_cast<std::size_t>(Col)] = std::move(Text);
    FColCount = std::max(FColCount, Col + 1);
}
