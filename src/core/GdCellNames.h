#pragma once

#include "platform/WideString.h"

#include <optional>
#include <string>
#include <string_view>

// Names of columns, cells and ranges in the A1 form. Indexes are the grid's own (fixed rows and
// columns included), so with one fixed row and column the first data cell (1, 1) is "A1".

// Column letters, bijective base 26: 1 is "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA";
// empty for N <= 0.
std::string ColumnName(int N);
// ColumnName (Col) followed by the decimal Row.
std::string CellName(int Col, int Row);
// CellName (Col1, Row1) + ":" + CellName (Col2, Row2).
std::string RangeName(int Col1, int Row1, int Col2, int Row2);

struct TGdCellName {
    int Col = 0;
    int Row = 0;
    friend bool operator==(const TGdCellName&, const TGdCellName&) = default;
};

struct TGdRangeName {
    TGdCellName First;
    TGdCellName Last;
    friend bool operator==(const TGdRangeName&, const TGdRangeName&) = default;
};

// The readers take the whole text (letters in either case, no spaces or "$" markers) and give
// nothing for anything else, including numbers beyond the range of int.
std::optional<int> ParseColumnName(std::string_view Text);
std::optional<TGdCellName> ParseCellName(std::string_view Text);
std::optional<TGdRangeName> ParseRangeName(std::string_view Text);
std::optional<TGdCellName> ParseCellName(WideStringView Text);
std::optional<TGdRangeName> ParseRangeName(WideStringView Text);
