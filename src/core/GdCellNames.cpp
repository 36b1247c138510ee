/*
 * Converts between grid indexes and A1 names. ColumnName builds the letters in bijective base 26,
 * and CellName and RangeName append a row and a second cell to them. The readers work the other
 * way. A cell is ReadColumn followed by ReadRow on all the text after the letters, and a range is
 * two cells split at the first colon. Char and wide text share the same templates, and a reader
 * returns nothing rather than a partial result.
 */
#include "core/GdCellNames.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();

bool IsAsciiLetter(char32_t C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsAsciiDigit(char32_t C) { return C >= '0' && C <= '9'; }

// Reads the column letters at the start of Text; advances Length past them.
template <class TChar>
std::optional<int> ReadColumn(std::basic_string_view<TChar> Text, std::size_t& Length)
{
    // The column is summed in long long and checked after each letter, so a long run of letters
    // stops before it can overflow int. For example, "AB" gives 1*26 + 2 = 28.
    long long column = 0;
    Length = 0;
    while (Length < Text.size() && IsAsciiLetter(Text[Length])) {
        // OR with 0x20 folds an ASCII capital to its lower-case letter, so 'C' and 'c' both give
        // 3.
        const int letter = (Text[Length] | 0x20) - 'a' + 1;
        column = column * 26 + letter;
        if (column > IntMax) return std::nullopt;
        ++Length;
    }
    // Text that does not start with a letter is not a column. Length is still 0 for the caller.
    if (Length == 0) return std::nullopt;
    return static_cast<int>(column);
}

template <class TChar>
std::optional<int> ReadRow(std::basic_string_view<TChar> Text)
{
    // An empty row, as in "A", fails. Leading zeros are accepted, so "A01" reads as row 1, and
    // "A0" reads as row 0.
    if (Text.empty()) return std::nullopt;
    long long row = 0;
    for (const TChar c : Text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        row = row * 10 + (c - '0');
        if (row > IntMax) return std::nullopt;
    }
    return static_cast<int>(row);
}

template <class TChar>
std::optional<TGdCellName> ReadCell(std::basic_string_view<TChar> Text)
{
    std::size_t letters = 0;
    const std::optional<int> column = ReadColumn(Text, letters);
    if (!column) return std::nullopt;
    // The row must be all the text after the letters, so "A1B" fails on the 'B' inside ReadRow.
    const std::optional<int> row = ReadRow(Text.substr(letters));
    if (!row) return std::nullopt;
    return TGdCellName{*column, *row};
}

template <class TChar>
std::optional<TGdRangeName> ReadRange(std::basic_string_view<TChar> Text)
{
    // Only the first colon splits the text. A second colon ends up in the last cell's row and
    // fails there.
    const std::size_t colon = Text.find(TChar(':'));
    if (colon == Text.npos) return std::nullopt;
    const std::optional<TGdCellName> first = ReadCell(Text.substr(0, colon));
    const std::optional<TGdCellName> last = ReadCell(Text.substr(colon + 1));
    if (!first || !last) return std::nullopt;
    return TGdRangeName{*first, *last};
}

} // namespace

std::string ColumnName(int N)
{
    std::string name;
    // Subtracting 1 before each step lets 26 end as "Z" without a carry. For N = 26, 25 % 26 gives
    // 'Z' and N becomes 25 / 26 = 0. For N = 28, 27 % 26 gives 'B', N becomes 1, and then 'A'
    // follows, which reverses to "AB".
    while (N > 0) {
        name.push_back(static_cast<char>('A' + (N - 1) % 26));
        N = (N - 1) / 26;
    }
    std::reverse(name.begin(), name.end());
    return name;
}

std::string CellName(int Col, int Row) { return ColumnName(Col) + std::to_string(Row); }

std::string RangeName(int Col1, int Row1, int Col2, int Row2)
{
    return CellName(Col1, Row1) + ":" + CellName(Col2, Row2);
}

std::optional<int> ParseColumnName(std::string_view Text)
{
    std::size_t letters = 0;
    const std::optional<int> column = ReadColumn(Text, letters);
    // ReadColumn stops at the first non-letter, so comparing the letter count with the text size
    // rejects text such as "A1".
    return letters == Text.size() ? column : std::nullopt;
}

std::optional<TGdCellName> ParseCellName(std::string_view Text) { return ReadCell(Text); }
std::optional<TGdRangeName> ParseRangeName(std::string_view Text) { return ReadRange(Text); }
std::optional<TGdCellName> ParseCellName(WideStringView Text) { return ReadCell(Text); }
std::optional<TGdRangeName> ParseRangeName(WideStringView Text) { return ReadRange(Text); }
