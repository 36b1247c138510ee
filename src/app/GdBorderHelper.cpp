/*
 * Maps border line indices to style slots and keeps the page's line settings with a changed flag
 * that ApplyBorders checks before writing.
 */
#include "app/GdBorderHelper.h"

std::optional<int> BorderSlotOfLine(int line)
{
    static constexpr std::array<int, BorderLineCount> slots{0, 1, 2, 3, -1, -1, 4, 6, 7, 5, 8, 9};
    if (line < 0 || line >= BorderLineCount || slots[static_cast<std::size_t>(line)] < 0) return std::nullopt;
    return slots[static_cast<std::size_t>(line)];
}

bool TGdBorderHelper::HasLine(int Index) const
{
    // The inner lines exist only with more than one column or row, and never for a single cell.
    if (Index == InnerVerticalLine) return !FSingleCell && FMultiCol;
    if (Index == InnerHorizontalLine) return !FSingleCell && FMultiRow;
    return Index >= 0 && Index < BorderLineCount;
}

void TGdBorderHelper::SetLine(int Index, std::uint8_t Style, bool Present, TColor Color)
{
    // at throws std::out_of_range for an index outside the lines.
    TGdBorderLine& line = FLines.at(static_cast<std::size_t>(Index));
    line.LineStyle = Style;
    line.Mixed = false;
    // Style 0 makes the line absent and keeps its earlier colour.
    if (Style != 0) {
        line.Color = Color;
        line.Present = Present;
    } else {
        line.Present = false;
    }
    FChanged = true;
}

void TGdBorderHelper::Toggle(int Index, std::uint8_t Style, TColor Color)
{
    if (HasLine(Index)) SetLine(Index, Style, !Line(Index).Present, Color);
}

void TGdBorderHelper::SetOuter(std::uint8_t Style, TColor Color)
{
    for (const int index : {1, 3, 0, 2}) SetLine(index, Style, true, Color);
}

void TGdBorderHelper::SetInner(std::uint8_t Style, TColor Color)
{
    for (const int index : {InnerVerticalLine, InnerHorizontalLine})
        if (HasLine(index)) SetLine(index, Style, true, Color);
}

void TGdBorderHelper::ClearAll()
{
    // Styles and colours stay; only presence and mixing are cleared, and the helper counts as
    // changed.
    for (TGdBorderLine& line : FLines) line.Present = line.Mixed = false;
    FChanged = true;
}
