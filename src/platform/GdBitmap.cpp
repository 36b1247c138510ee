/*
 * Keeps a bitmap as one 32-bit word per pixel, with width and height clamped to 0..MaxSide. Reads
 * outside the bounds return black and writes there are ignored, and Fill clips its rectangle to
 * the bitmap before filling each scan line.
 */
#include "platform/GdBitmap.h"

#include <algorithm>

TGdBitmap::TGdBitmap(int width, int height, TColor fill)
    : FWidth(std::clamp(width, 0, MaxSide)), FHeight(std::clamp(height, 0, MaxSide)),
      FWords(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), ToWord(fill))
{
}

TColor TGdBitmap::Pixel(int x, int y) const
{
    if (!Bounds().Contains({x, y})) return clBlack;
    return FromWord(ScanLine(y)[x]);
}

void TGdBitmap::SetPixel(int x, int y, TColor color)
{
    if (Bounds().Contains({x, y})) ScanLine(y)[x] = ToWord(color);
}

void TGdBitmap::Fill(const TRect& rect, TColor color)
{
    const TRect r = IntersectRect(rect, Bounds());
    const std::uint32_t word = ToWord(color);
    for (int y = r.Top; y < r.Bottom; ++y) std::fill(ScanLine(y) + r.Left, ScanLine(y) + r.Right, word);
}
