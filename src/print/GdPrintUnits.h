#pragma once

#include "platform/GdFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Printing measures cells in twips (1/1440 inch) so that a report cuts into the same pages on
// every device; device pixels come last, from running twips sums.
constexpr int TwipsPerInch = 1440;
constexpr double MMPerInch = 25.4;

// Twips to device pixels, rounded to nearest; the result saturates at the int range.
inline int TwipsToPixels(std::int64_t Twips, int PixelsPerInch)
{
    const double pixels = std::round(static_cast<double>(Twips) * PixelsPerInch / TwipsPerInch);
    return static_cast<int>(std::clamp(pixels, -2.0e9, 2.0e9));
}

// Screen pixels scaled by a zoom in percent, to twips.
inline std::int64_t ScreenPixelsToTwips(int Pixels, int ZoomPercent)
{
    return std::llround(static_cast<double>(Pixels) * TwipsPerInch * ZoomPercent / (100.0 * ScreenPixelsPerInch));
}
