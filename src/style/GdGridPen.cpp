/*
 * Turns border line styles into pens and caches one pen per line style, colour and resolution.
 * GetPen searches the list in order and adds an entry when none matches. The pen itself is built
 * by MakePen on first use. A width from the style table is taken as screen pixels and is scaled
 * when the device resolution differs from the manager's screen resolution.
 */
#include "style/GdGridPen.h"

#include "platform/Geometry.h"

#include <algorithm>

namespace {

struct TLineShape {
    TPenStyle Style;
    int Width;
};

// Line styles 1-13; the index is the line style.
constexpr TLineShape LineShapes[] = {
    {TPenStyle::psClear, 0},
    {TPenStyle::psSolid, 1}, {TPenStyle::psSolid, 2}, {TPenStyle::psDash, 1}, {TPenStyle::psDot, 1},
    {TPenStyle::psSolid, 3}, {TPenStyle::psSolid, 2}, {TPenStyle::psSolid, 2}, {TPenStyle::psDash, 2},
    {TPenStyle::psDashDot, 1}, {TPenStyle::psDashDot, 2}, {TPenStyle::psDashDotDot, 1},
    {TPenStyle::psDashDotDot, 2}, {TPenStyle::psDashDot, 2},
};
constexpr std::uint8_t LastShapedStyle = 13;

TGdPen MakePen(std::uint8_t lineStyle, TColor color, int pixelsPerInch, int screenPixelsPerInch)
{
    TGdPen pen;
    pen.Color = ColorToRGB(color);
    // Any style above 13 falls back to a thin solid pen without looking at the table. Style 0 maps
    // to the clear entry, but GetPen returns null for it before MakePen is ever called.
    if (lineStyle > LastShapedStyle) {
        pen.Style = TPenStyle::psSolid;
        pen.Width = 1;
        return pen;
    }
    const TLineShape& shape = LineShapes[lineStyle];
    pen.Style = shape.Style;
    // Scaling is width × 8 × ppi / 1152, which is width × ppi / 144. For example, width 2 at 600
    // ppi gives MulDiv(16, 600, 1152) ≈ 8. The result is never below 1.
    pen.Width = pixelsPerInch == screenPixelsPerInch ? shape.Width
                                                     : std::max(1, MulDiv(shape.Width * 8, pixelsPerInch, 1152));
    return pen;
}

} // namespace

const TGdPen* TGdBorderPenManager::GetPen(std::uint8_t lineStyle, TColor color, int pixelsPerInch)
{
    auto found = std::find_if(FPens.begin(), FPens.end(), [&](const std::unique_ptr<TGdBorderPen>& entry) {
        return entry->LineStyle == lineStyle && entry->Color == color && entry->PixelsPerInch == pixelsPerInch;
    });
    if (found == FPens.end()) {
        // An entry is added even for line style 0, so PenCount counts those entries too.
        FPens.push_back(std::make_unique<TGdBorderPen>(TGdBorderPen{lineStyle, color, pixelsPerInch, std::nullopt}));
        found = FPens.end() - 1;
    }
    TGdBorderPen& entry = **found;
    // This check comes after the lookup, so line style 0 still leaves a cached entry behind, but
    // that entry never gets a pen.
    if (lineStyle == 0) return nullptr;
    if (!entry.Pen) entry.Pen = MakePen(lineStyle, color, pixelsPerInch, FScreenPixelsPerInch);
    return &*entry.Pen;
}

TGdBorderPenManager& BorderPenManager()
{
    static TGdBorderPenManager manager;
    return manager;
}
