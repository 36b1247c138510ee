#pragma once

#include "platform/Geometry.h"
#include "platform/WideString.h"

#include <optional>

class TGdCustomGrid;

// The messages an address that names no data cell gets.
inline constexpr const char16_t* BadAddressMessage = u"单元格表示非法！(范例: C3)";
inline constexpr const char16_t* ColumnLimitMessage = u"表格最大例数为[$s例],最检查!";
inline constexpr const char16_t* RowLimitMessage = u"表格最大行数为[$d],最检查!";

// What an address typed by the user names on a sheet: an inclusive rectangle of its data cells,
// or the message saying why it names none.
struct TSheetAddress {
    std::optional<TRect> Range;
    WideString Error;
};

// Reads a cell ("C3", "aa1", "XFD10"), a range ("B2:D5", corners in any order) or the name of
// one of the sheet's cells. A column or row past the sheet's last one gets the limit messages,
// anything else that names no data cell (a header such as "C0", "C-1", "D", an unknown name)
// BadAddressMessage.
TSheetAddress ReadSheetAddress(TGdCustomGrid& Sheet, WideStringView Text);
