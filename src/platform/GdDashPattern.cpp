#include "platform/GdDashPattern.h"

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
