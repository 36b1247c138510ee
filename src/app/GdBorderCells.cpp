#include "app/GdBorderCells.h"

#include "app/GdSelectionAttribute.h"
#include "grid/GXGrid.h"

#include <array>

namespace {

// What the scan keeps for one line.
struct TLineScan {
    // Met counts the meetings; Uniform holds only while every one had the first style and colour
    // and that style is not 0.
    std::uint64_t Met = 0;
    bool PresentSomewhere = false;
    bool Uniform = false;
    std::uint8_t Style = 0;
    TColor Color = clNone;

    void Meet(std::uint8_t style, TColor color)
    {
        if (Met++ == 0) {
            Style = style;
            Color = color;
            // A first meeting with style 0 leaves Uniform false for good, so a line no cell has is
            // neither present nor mixed.
            Uniform = style != 0;
        } else if (style != Style || color != Color) {
            Uniform = false;
        }
        PresentSomewhere = PresentSomewhere || style != 0;
    }
};

using TScan = std::array<TLineScan, BorderLineCount>;

// How many positions of an inclusive rectangle hold each line.
std::array<std::uint64_t, BorderLineCount> PositionsHolding(const TRect& rect, bool singleCell)
{
    // The sizes are widened before the +1 and the product, so a large range's area does not
    // overflow int.
    const std::uint64_t width = static_cast<std::uint64_t>(rect.Right - rect.Left) + 1;
    const std::uint64_t height = static_cast<std::uint64_t>(rect.Bottom - rect.Top) + 1;
    const std::uint64_t area = width * height;
    if (singleCell) return {1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1};
    return {height, width, height, width, (width - 1) * height, width * (height - 1), area, area, area, area, area, area};
}

void ScanRange(const TGdCustomGrid& sheet, const TRect& rect, bool singleCell, TScan& scan)
{
    std::array<std::uint64_t, BorderLineCount> met{};
    const auto meet = [&](int line, const TGdGridStyle& style, int slot) {
        ++met[static_cast<std::size_t>(line)];
        scan[static_cast<std::size_t>(line)].Meet(style.GetBorderStyle(slot), style.GetBorderColor(slot));
    };
    sheet.GetCellStore().ForEachIn(rect.Left, rect.Top, rect.Right, rect.Bottom, [&](const TGdCell& cell) {
        const TGdGridStyle& style = cell.EffectiveStyle(TGdStyleGroup::sgBorders);
        const int col = cell.GetCol();
        const int row = cell.GetRow();
        for (int line = 0; line < BorderLineCount; ++line) {
            const std::optional<int> slot = BorderSlotOfLine(line);
            if (!slot) continue;
            // In a single cell every slotted line counts.
            const bool edgeHere = singleCell || line >= 6 || (line == 0 && col == rect.Left) ||
                                  (line == 1 && row == rect.Top) || (line == 2 && col == rect.Right) ||
                                  (line == 3 && row == rect.Bottom);
            if (edgeHere) meet(line, style, *slot);
        }
        if (singleCell) return;
        // A cell's right slot counts as inner only left of the range's last column and its bottom
        // slot only above its last row; in a row of 3 cells, two of them add to the inner vertical
        // line.
        if (col < rect.Right) meet(InnerVerticalLine, style, 2);
        if (row < rect.Bottom) meet(InnerHorizontalLine, style, 3);
    });
    const auto holding = PositionsHolding(rect, singleCell);
    for (std::size_t line = 0; line < holding.size(); ++line)
        if (met[line] < holding[line]) scan[line].Meet(0, clNone); // the positions without a cell
}

} // namespace

TGdBorderHelper ReadSelectionBorders(TGdCustomGrid& Sheet)
{
    const std::vector<TRect> ranges = SelectedRanges(Sheet);
    // Single cell is decided over all ranges together, so two ranges of one cell each are not a
    // single cell.
    const bool singleCell = CoveredPositions(ranges) == 1;
    bool multiRow = false;
    bool multiCol = false;
    TScan scan{};
    // The scan is shared by all ranges, so a line must agree across every range to load as
    // present.
    for (const TRect& rect : ranges) {
        multiRow = multiRow || rect.Bottom > rect.Top;
        multiCol = multiCol || rect.Right > rect.Left;
        ScanRange(Sheet, rect, singleCell, scan);
    }
    TGdBorderHelper borders(multiRow, multiCol, singleCell);
    for (int line = 0; line < BorderLineCount; ++line) {
        const TLineScan& found = scan[static_cast<std::size_t>(line)];
        TGdBorderLine loaded;
        // A loaded line is present only when uniform; otherwise it is mixed if any cell had it, or
        // just absent.
        loaded.Mixed = found.PresentSomewhere && !found.Uniform;
        if (found.Uniform) {
            loaded.Present = true;
            loaded.LineStyle = found.Style;
            loaded.Color = found.Color;
        }
        borders.LoadLine(line, loaded);
    }
    return borders;
}

void ApplyBorders(const TGdBorderHelper& Borders, TGdCustomGrid& Sheet)
{
    if (!Borders.Changed()) return;
    TGdGridSelection& selection = Sheet.GetSelection();
    // Inner lines go first unless some cells have them and others not.
    const bool verticalMixed = Borders.Line(InnerVerticalLine).Mixed;
    const bool horizontalMixed = Borders.Line(InnerHorizontalLine).Mixed;
    // This first call writes style 0 to the inner lines that are not mixed, and is skipped when
    // both are mixed.
    if (!verticalMixed || !horizontalMixed) selection.SetBorders(0, 0, clNone, !horizontalMixed, !verticalMixed);
    for (int index = 0; index < BorderLineCount; ++index) {
        const TGdBorderLine& line = Borders.Line(index);
        const std::optional<int> slot = BorderSlotOfLine(index);
        const TGdBorderSlots sides = slot ? static_cast<TGdBorderSlots>(1u << *slot) : 0;
        // A non-mixed slotted line is cleared first and then written when present; a mixed line
        // skips the clearing and keeps what the cells have.
        if (slot && !line.Mixed) selection.SetBorders(sides, 0, clNone, false, false);
        // Inner lines have no slot, so sides is 0 and the last two flags pick which inner line
        // takes the style.
        if (line.Present)
            selection.SetBorders(sides, line.LineStyle, line.Color, index == InnerHorizontalLine,
                                index == InnerVerticalLine);
    }
}
