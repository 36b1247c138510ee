#pragma once

#include "platform/Color.h"

#include <array>
#include <cstdint>

// Pens draw with flat caps; dashed styles use the platform's dash patterns.
enum class TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

struct TGdPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;

    friend bool operator==(const TGdPen&, const TGdPen&) = default;
};

enum class TBrushStyle : std::uint8_t { bsSolid, bsClear, bsPattern };

// An 8 x 8 two-colour pattern: one byte per row, the high bit leftmost; a set bit takes the
// brush colour, a clear bit the pattern's back colour.
using TBrushPattern = std::array<std::uint8_t, 8>;

struct TGdBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    TBrushPattern Pattern{};
    TColor PatternBackColor = clWhite;

    static TGdBrush Solid(TColor color) { return {color, TBrushStyle::bsSolid, {}, clWhite}; }
    static TGdBrush Clear() { return {clWhite, TBrushStyle::bsClear, {}, clWhite}; }
    static TGdBrush Patterned(const TBrushPattern& pattern, TColor fore, TColor back)
    {
        return {fore, TBrushStyle::bsPattern, pattern, back};
    }

    friend bool operator==(const TGdBrush&, const TGdBrush&) = default;
};
