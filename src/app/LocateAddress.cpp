/*
 * Turns the text a user typed into an inclusive rectangle of a sheet's data cells. It tries, in
 * order, a range, a single cell and the name of one of the sheet's cells. It then orders the
 * corners and checks them against the sheet's counts and fixed lines.
 */
#include "app/LocateAddress.h"

#include "core/GdCellNames.h"
#include "grid/GXGrid.h"

#include <algorithm>

namespace {

// The corners of what the text names: a range, a cell, or a named cell.
std::optional<TGdRangeName> ReadCorners(TGdCustomGrid& Sheet, WideStringView Text)
{
    // A range is tried first, so text that parses as a range is never looked up as a cell name.
    if (std::optional<TGdRangeName> range = ParseRangeName(Text)) return range;
    if (const std::optional<TGdCellName> cell = ParseCellName(Text)) return TGdRangeName{*cell, *cell};
    if (const TGdCell* named = Sheet.GetNameCells().FindCell(Text)) {
        const TGdCellName cell{named->GetCol(), named->GetRow()};
        return TGdRangeName{cell, cell};
    }
    return std::nullopt;
}

} // namespace

TSheetAddress ReadSheetAddress(TGdCustomGrid& Sheet, WideStringView Text)
{
    const std::optional<TGdRangeName> corners = ReadCorners(Sheet, Text);
    if (!corners) return {std::nullopt, BadAddressMessage};
    // Corners may come in any order. Example: D5:B2 becomes Left B, Top 2, Right D, Bottom 5.
    const TRect range{std::min(corners->First.Col, corners->Last.Col), std::min(corners->First.Row, corners->Last.Row),
                      std::max(corners->First.Col, corners->Last.Col), std::max(corners->First.Row, corners->Last.Row)};
    // The column limit is checked before the row limit. An address past both gets the column
    // message.
    if (range.Right >= Sheet.GetColCount()) return {std::nullopt, ColumnLimitMessage};
    if (range.Bottom >= Sheet.GetRowCount()) return {std::nullopt, RowLimitMessage};
    // Fixed header columns or rows are not data cells and get BadAddressMessage.
    if (range.Left < Sheet.GetFixedColCount() || range.Top < Sheet.GetFixedRowCount()) return {std::nullopt, BadAddressMessage};
    return {range, {}};
}
