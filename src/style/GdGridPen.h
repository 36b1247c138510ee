#pragma once

#include "platform/GdPen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The pen of a border line style (0 = no line, 1-13 the line styles of the cell format, 14 and
// above drawn as thin solid lines).
struct TGdBorderPen {
    std::uint8_t LineStyle = 0;
    TColor Color = clNone;
    int PixelsPerInch = 0;
    std::optional<TGdPen> Pen; // made on first use; none for line style 0
};

// Caches border pens per (line style, colour, resolution) for the life of the manager. Widths
// are for the screen; on a device of another resolution (a printer) they are scaled.
class TGdBorderPenManager {
public:
    explicit TGdBorderPenManager(int screenPixelsPerInch = 96) : FScreenPixelsPerInch(screenPixelsPerInch) {}

    // The pen for a border line, or null for line style 0. The pen belongs to the manager.
    const TGdPen* GetPen(std::uint8_t lineStyle, TColor color, int pixelsPerInch);

    std::size_t PenCount() const { return FPens.size(); }

private:
    int FScreenPixelsPerInch;
    std::vector<std::unique_ptr<TGdBorderPen>> FPens; // pens keep their address as the list grows
};

// The process-wide border pen manager, for a 96 pixels-per-inch screen.
TGdBorderPenManager& BorderPenManager();
