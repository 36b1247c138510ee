/*
 * Parses reference words into 0-based grid coordinates, and formats sheet-name prefixes and column
 * letters for writing references back as text. A word splits at its first colon into one side for
 * a cell or two sides for an area. Each side may carry a "$" before its letters and before its
 * digits, recorded as absolute flags. Whole columns ("A:C") and whole rows ("1:3") leave the
 * unused axis of the rectangle at -1. Words shaped like references but beyond the grid limits come
 * back as out of range rather than as unknown words.
 */
#include "formula/GdCalcReferences.h"

#include "formula/GdFormulaTokens.h"
#include "core/GdCellNames.h"
#include "core/GdGridLimits.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Past every limit: used to saturate long letter and digit runs.
constexpr std::int64_t Beyond = std::int64_t{1} << 40;

// One side of a reference: optional "$", letters, optional "$", digits.
struct TSide {
    bool HasCol = false;
    bool HasRow = false;
    std::int64_t Col = 0; // 0-based
    std::int64_t Row = 0; // 0-based; -1 for the row number 0
    // Holds afColumn, set by a "$" before the letters, and afRow, set by a "$" before the digits.
    std::uint8_t Flags = 0;
};

// Accepts only upper-case ASCII letters. For example, "$B12" gives Col 1, Row 11 and afColumn. It
// returns false when characters remain after the digits, or when the side has neither letters nor
// digits.
bool ParseSide(WideStringView text, TSide& side)
{
    const auto isLetter = [&](std::size_t at) { return at < text.size() && text[at] >= u'A' && text[at] <= u'Z'; };
    std::size_t i = 0;
    // A "$" not followed by letters marks the row ("$1:$3").
    if (i < text.size() && text[i] == u'$' && isLetter(i + 1)) {
        side.Flags |= afColumn;
        ++i;
    }
    const std::size_t lettersStart = i;
    while (isLetter(i)) ++i;
    side.HasCol = i > lettersStart;
    if (side.HasCol) {
        const std::string letters(text.begin() + static_cast<std::ptrdiff_t>(lettersStart),
                                  text.begin() + static_cast<std::ptrdiff_t>(i));
        // Setting Col to Beyond - 1 makes ColInRange reject the column, so the word reads as out
        // of range rather than as unknown.
        side.Col = ParseColumnName(letters).value_or(Beyond) - 1; // nothing: too many letters
    }

    if (i < text.size() && text[i] == u'$') {
        side.Flags |= afRow;
        ++i;
    }
    const std::size_t digitsStart = i;
    std::int64_t row = 0;
    // Each step saturates at Beyond, so a very long digit run cannot overflow and still fails
    // RowInRange.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) row = std::min(Beyond, row * 10 + (text[i] - u'0'));
    side.HasRow = i > digitsStart;
    // A "$" with no digits after it, as in "A$", makes the side invalid.
    if ((side.Flags & afRow) != 0 && !side.HasRow) return false;
    side.Row = row - 1;
    // Anything left after the digits, as in "A1B", makes the side invalid.
    return i == text.size() && (side.HasCol || side.HasRow);
}

bool ColInRange(std::int64_t col)
{
    return col >= 0 && col < GdMaxClientCols;
}

bool RowInRange(std::int64_t row)
{
    return row >= 0 && row < GdMaxClientRows;
}

// Orders two coordinates, carrying the absolute flag of the axis along.
void Order(std::int32_t& first, std::int32_t& second, std::uint8_t& flags, std::uint8_t& flags2, std::uint8_t axis)
{
    // For example, "$C1:A1" swaps to columns A..C and moves afColumn from the first corner's flags
    // to the second's, so each flag stays with its coordinate.
    if (first <= second) return;
    std::swap(first, second);
    const std::uint8_t a = flags & axis;
    const std::uint8_t b = flags2 & axis;
    flags = static_cast<std::uint8_t>((flags & ~axis) | b);
    flags2 = static_cast<std::uint8_t>((flags2 & ~axis) | a);
}

TGdParsedReference ParseCell(WideStringView word)
{
    TSide side;
    // A cell needs both letters and digits; "A" or "1" alone is not a cell.
    if (!ParseSide(word, side) || !side.HasCol || !side.HasRow) return {};
    // Row 0 (Row -1) and columns or rows past the grid maximum make the word out of range, not
    // unknown.
    if (!ColInRange(side.Col) || !RowInRange(side.Row)) return {TGdReferenceKind::rkOutOfRange, {}, 0, 0};
    TGdParsedReference reference{TGdReferenceKind::rkCell, {}, side.Flags, 0};
    reference.Rect = {static_cast<std::int32_t>(side.Col), static_cast<std::int32_t>(side.Row),
                      static_cast<std::int32_t>(side.Col), static_cast<std::int32_t>(side.Row)};
    return reference;
}

TGdParsedReference ParseArea(WideStringView first, WideStringView second)
{
    TSide a;
    TSide b;
    if (!ParseSide(first, a) || !ParseSide(second, b)) return {};
    // Both sides must have the same shape, so "A1:C" and "A:3" are not references.
    if (a.HasCol != b.HasCol || a.HasRow != b.HasRow) return {};
    if (a.HasCol && (!ColInRange(a.Col) || !ColInRange(b.Col))) return {TGdReferenceKind::rkOutOfRange, {}, 0, 0};
    if (a.HasRow && (!RowInRange(a.Row) || !RowInRange(b.Row))) return {TGdReferenceKind::rkOutOfRange, {}, 0, 0};

    // An axis that is not written stays -1. For example, "A:C" gives Left 0, Right 2, and Top and
    // Bottom -1.
    TGdParsedReference reference{TGdReferenceKind::rkArea, {-1, -1, -1, -1}, a.Flags, b.Flags};
    if (a.HasCol) {
        reference.Rect.Left = static_cast<std::int32_t>(a.Col);
        reference.Rect.Right = static_cast<std::int32_t>(b.Col);
        Order(reference.Rect.Left, reference.Rect.Right, reference.Flags, reference.Flags2, afColumn);
    }
    if (a.HasRow) {
        reference.Rect.Top = static_cast<std::int32_t>(a.Row);
        reference.Rect.Bottom = static_cast<std::int32_t>(b.Row);
        Order(reference.Rect.Top, reference.Rect.Bottom, reference.Flags, reference.Flags2, afRow);
    }
    return reference;
}

} // namespace

TGdParsedReference ParseReferenceWord(WideStringView word)
{
    const std::size_t colon = word.find(u':');
    // Only the first colon splits the word. A second colon lands in the second side, where
    // ParseSide fails on it.
    if (colon == WideStringView::npos) return ParseCell(word);
    return ParseArea(word.substr(0, colon), word.substr(colon + 1));
}

WideString ColumnLetters(std::int32_t clientCol)
{
    const std::string letters = ColumnName(clientCol + 1);
    return WideString(letters.begin(), letters.end());
}

namespace {

// A sheet name the lexer reads back as one word needs no quotes: letters, digits, "_" and
// non-Latin characters, not starting with a digit.
bool IsPlainSheetName(WideStringView name)
{
    // "Sheet1" and "表1" stay unquoted, while "1月" and "My Sheet" need quotes.
    if (name.empty() || (name.front() >= u'0' && name.front() <= u'9')) return false;
    for (const char16_t c : name) {
        const bool plain = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                           c == u'_' || c >= 0x80;
        if (!plain) return false;
    }
    return true;
}

} // namespace

WideString SheetReferencePrefix(WideStringView name)
{
    if (IsPlainSheetName(name)) return WideString(name) + u"!";
    WideString quoted = u"'";
    for (const char16_t c : name) {
        // Doubling each inner quote keeps it apart from the closing quote when the lexer reads the
        // name back.
        if (c == u'\'') quoted += u'\'';
        quoted += c;
    }
    return quoted + u"'!";
}
