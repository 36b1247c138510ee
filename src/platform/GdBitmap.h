#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

// An off-screen 24-bit image with direct pixel access. Each pixel is one 32-bit word 0xFFRRGGBB
// (the byte order of a device-independent bitmap, opaque), so a toolkit can paint into the memory
// without copying; Pixel and SetPixel speak TColor (0x00BBGGRR).
class TGdBitmap {
public:
    static constexpr int MaxSide = 32767;

    TGdBitmap() = default;
    // Filled with white. Sides are clamped to 0 .. MaxSide.
    TGdBitmap(int width, int height, TColor fill = clWhite);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }
    bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }

    // Outside the bitmap, Pixel gives black and SetPixel does nothing.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    void Fill(const TRect& rect, TColor color);

    std::uint32_t* ScanLine(int y) { return FWords.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth); }
    const std::uint32_t* ScanLine(int y) const
    {
        return FWords.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth);
    }
    int BytesPerLine() const { return FWidth * 4; }

    static constexpr std::uint32_t ToWord(TColor c)
    {
        return 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
    }
    static constexpr TColor FromWord(std::uint32_t w)
    {
        return RGB(static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w));
    }

    friend bool operator==(const TGdBitmap&, const TGdBitmap&) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FWords;
};
