/*
 * Holds the on/off run lengths of each dashed pen style and decides, pixel by pixel, whether a
 * line drawn with such a pen covers a point.
 */
#include "platform/GdDashPattern.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int Dash[] = {18, 6};
constexpr int Dot[] = {3, 3};
constexpr int DashDot[] = {9, 6, 3, 6};
constexpr int DashDotDot[] = {9, 3, 3, 3, 3, 3};

} // namespace

std::span<const int> PenDashPattern(TPenStyle style)
{
    switch (style) {
    case TPenStyle::psDash: return Dash;
    case TPenStyle::psDot: return Dot;
    case TPenStyle::psDashDot: return DashDot;
    case TPenStyle::psDashDotDot: return DashDotDot;
    case TPenStyle::psSolid:
    case TPenStyle::psClear: break;
    }
    return {};
}

bool IsDashDrawn(TPenStyle style, int width, int phase)
{
    const std::span<const int> pattern = PenDashPattern(style);
    if (pattern.empty()) return true;
    const int unit = std::max(1, width);
    // Folds the phase into one period, the pattern's sum times the width. Example: a dot pen of
    // width 2 has period 12, so phase 13 becomes 1, which lies in the first drawn run of 6.
    int position = phase % (std::accumulate(pattern.begin(), pattern.end(), 0) * unit);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        position -= pattern[i] * unit;
        // Even entries are drawn runs and odd entries are gaps.
        if (position < 0) return i % 2 == 0;
    }
    return false;
}
