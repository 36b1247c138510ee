#include "grid/view/GdCellBorders.h"

#include "style/GdGridPen.h"

#include <array>

namespace {

struct TBorderLine {
    TPoint From;
    TPoint To;
};

// The line of each border slot: the four edges, the two diagonals and the four split lines of a
// slanted header. Lines end one pixel past their last point, as the platform draws them.
std::array<TBorderLine, BorderSlotCount> SlotLines(const TRect& r)
{
    const int midX = (r.Left + r.Right) / 2;
    const int midY = (r.Top + r.Bottom) / 2;
    return {{
        {{r.Left, r.Top}, {r.Left, r.Bottom + 1}},
        {{r.Left, r.Top}, {r.Right + 1, r.Top}},
        {{r.Right, r.Top}, {r.Right, r.Bottom + 1}},
        {{r.Left, r.Bottom}, {r.Right + 1, r.Bottom}},
        {{r.Left, r.Top}, {r.Right, r.Bottom}},
        {{r.Left, r.Bottom}, {r.Right, r.Top}},
        {{r.Left, r.Top}, {r.Right, midY}},
        {{r.Left, r.Top}, {midX, r.Bottom}},
        {{r.Left, r.Bottom}, {midX, r.Top}},
        {{r.Left, r.Bottom}, {r.Right, midY}},
    }};
}

} // namespace

bool HasCellBorders(const TGdGridStyle& Style)
{
    for (int slot = 0; slot < BorderSlotCount; ++slot)
        if (Style.GetBorderStyle(slot) != 0) return true;
    return false;
}

void DrawCellBorders(TGdCanvas& Canvas, const TRect& Cell, const TGdGridStyle& Style, TColor DefaultColor,
                     int PixelsPerInch)
{
    const std::array<TBorderLine, BorderSlotCount> lines = SlotLines(Cell);
    for (int slot = 0; slot < BorderSlotCount; ++slot) {
        const std::uint8_t lineStyle = Style.GetBorderStyle(slot);
        if (lineStyle == 0) continue;
        const TColor own = Style.GetBorderColor(slot);
        const TGdPen* pen = BorderPenManager().GetPen(lineStyle, own == clNone ? DefaultColor : own, PixelsPerInch);
        if (!pen) continue;
        Canvas.SetPen(*pen);
        const TBorderLine& line = lines[static_cast<std::size_t>(slot)];
        Canvas.Polyline({line.From, line.To});
    }
}
