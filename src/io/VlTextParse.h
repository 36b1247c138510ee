#pragma once

#include "platform/WideString.h"

class TGxSheet;

// Reads tab-separated text into Sheet (emptied first). A tab ends a field; outside quotes, CR LF,
// LF and a lone CR each end a row, and a line end at the very end adds no row. A field that starts
// with a double quote is quoted: tabs and line ends inside are ordinary, a doubled quote stands for
// one, and what follows the closing quote up to the next separator is dropped; a field of just two
// quotes stays as it is, and a quote never closed leaves its field literal up to the next tab or
// line end. A text with more rows or columns than a sheet holds is refused with EGdError
// "文本超出了工作表的最大行数或列数" as soon as the parser reaches the excess.
void ParseTabText(WideStringView Text, TGxSheet& Sheet);
