/*
 * Draws the border page's sketch and maps clicks on it back to line indices. SampleRect insets the
 * control by Margin, and LineEnds places each of the twelve lines inside that rectangle. Paint and
 * LineAt both use LineEnds, so a line is hit where it is drawn. Both read the helper that
 * SetBorders stores; without one, Paint shows only the frame, marks and sample text, and LineAt
 * tests all twelve lines. MouseDown passes a left click that lands near a line to OnLineClick.
 */
#include "app/GdBorderPreview.h"

#include "style/GdGridPen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor FrameColor = 0xE9C1A5;   // RGB(165,193,233)
constexpr TColor MixedColor = 0xD7D7D7;   // RGB(215,215,215)
constexpr std::uint8_t MixedLineStyle = 5;
constexpr int HitDistance = 4;

// Projects P onto A-B with t clamped to [0,1], so points beyond an end measure to that end. A
// zero-length segment measures to A. Example: P(5,5), A(0,0), B(10,0) gives t 0.5 and distance 5.
double DistanceToSegment(TPoint P, TPoint A, TPoint B)
{
    const double dx = B.X - A.X;
    const double dy = B.Y - A.Y;
    const double length = dx * dx + dy * dy;
    double t = length == 0 ? 0 : ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / length;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(P.X - (A.X + t * dx), P.Y - (A.Y + t * dy));
}

} // namespace

void TGdBorderPreview::SetBorders(const TGdBorderHelper* Borders)
{
    // Only the pointer is kept, so the helper must stay alive while this control paints or
    // hit-tests.
    FBorders = Borders;
    if (Host()) Host()->Invalidate({0, 0, Host()->ClientSize().cx, Host()->ClientSize().cy});
}

TRect TGdBorderPreview::SampleRect() const
{
    // Without a host, a 160 by 120 control is assumed, which gives the sample {8, 8, 152, 112}.
    const TSize size = Host() ? Host()->ClientSize() : TSize{160, 120};
    return {Margin, Margin, size.cx - Margin, size.cy - Margin};
}

std::pair<TPoint, TPoint> TGdBorderPreview::LineEnds(int Index) const
{
    const TRect r = SampleRect();
    // Right and Bottom are exclusive, so the lines run on the last pixel inside the sample.
    // Example: Left 8 and Right 152 give right 151 and midX (8+151)/2 = 79.
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    const int midX = (r.Left + right) / 2;
    const int midY = (r.Top + bottom) / 2;
    switch (Index) {
    case 0: return {{r.Left, r.Top}, {r.Left, bottom}};
    case 1: return {{r.Left, r.Top}, {right, r.Top}};
    case 2: return {{right, r.Top}, {right, bottom}};
    case 3: return {{r.Left, bottom}, {right, bottom}};
    case InnerVerticalLine: return {{midX, r.Top}, {midX, bottom}};
    case InnerHorizontalLine: return {{r.Left, midY}, {right, midY}};
    case 6: return {{r.Left, r.Top}, {right, bottom}};
    case 7: return {{r.Left, r.Top}, {right, midY}};
    case 8: return {{r.Left, r.Top}, {midX, bottom}};
    case 9: return {{r.Left, bottom}, {right, r.Top}};
    case 10: return {{r.Left, bottom}, {midX, r.Top}};
    // Index 11 and any index outside 0 to 10 land here.
    default: return {{r.Left, bottom}, {right, midY}};
    }
}

std::optional<int> TGdBorderPreview::LineAt(int X, int Y) const
{
    std::optional<int> nearest;
    // The half pixel lets a point exactly HitDistance away still count. The strict comparison
    // below keeps the lower index when two lines are equally near, as at a shared corner.
    double best = HitDistance + 0.5;
    for (int line = 0; line < BorderLineCount; ++line) {
        // Inner lines the helper does not offer can't be hit, so a click between cells of a single
        // cell is ignored.
        if (FBorders && !FBorders->HasLine(line)) continue;
        const auto [a, b] = LineEnds(line);
        const double distance = DistanceToSegment({X, Y}, a, b);
        if (distance < best) {
            best = distance;
            nearest = line;
        }
    }
    return nearest;
}

void TGdBorderPreview::Paint(TGdCanvas& Canvas, const TRect&)
{
    const TSize size = Host() ? Host()->ClientSize() : TSize{160, 120};
    Canvas.SetBrush(TGdBrush::Solid(clWhite));
    Canvas.FillRect({0, 0, size.cx, size.cy});
    Canvas.SetBrush(TGdBrush::Solid(FrameColor));
    Canvas.FrameRect({0, 0, size.cx, size.cy});

    const TRect r = SampleRect();
    const bool twoCols = FBorders && FBorders->MultiCol();
    const bool twoRows = FBorders && FBorders->MultiRow();
    // Corner marks outside the sample's corners and, between cells, at the inner lines' ends.
    Canvas.SetPen({clGray, 1, TPenStyle::psSolid});
    // Each corner gets two short strokes running outward from one pixel outside the sample, one
    // horizontal and one vertical. dx and dy give their direction.
    for (const int x : {r.Left, r.Right - 1})
        for (const int y : {r.Top, r.Bottom - 1}) {
            const int dx = x == r.Left ? -1 : 1;
            const int dy = y == r.Top ? -1 : 1;
            Canvas.Polyline({{x + dx * CornerMark, y}, {x + dx, y}});
            Canvas.Polyline({{x, y + dy * CornerMark}, {x, y + dy}});
        }

    const int cols = twoCols ? 2 : 1;
    const int rows = twoRows ? 2 : 1;
    Canvas.SetFont(TGdFont());
    Canvas.SetBrush(TGdBrush::Clear());
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row < rows; ++row) {
            // Integer division, so with two columns an odd width leaves the last pixel outside
            // both cells.
            const int width = (r.Right - r.Left) / cols;
            const int height = (r.Bottom - r.Top) / rows;
            TRect cell{r.Left + col * width, r.Top + row * height, r.Left + (col + 1) * width, r.Top + (row + 1) * height};
            Canvas.DrawText(u"文本", cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }

    if (!FBorders) return;
    for (int index = 0; index < BorderLineCount; ++index) {
        if (!FBorders->HasLine(index)) continue;
        const TGdBorderLine& line = FBorders->Line(index);
        // A present line uses its own style and colour, with clNone drawn black. A mixed line uses
        // the fixed grey dotted pen. A line that is neither is skipped.
        const TGdPen* pen = line.Present  ? BorderPenManager().GetPen(line.LineStyle, line.Color == clNone ? clBlack : line.Color, 96)
                            : line.Mixed ? BorderPenManager().GetPen(MixedLineStyle, MixedColor, 96)
                                         : nullptr;
        if (!pen) continue;
        Canvas.SetPen(*pen);
        const auto [a, b] = LineEnds(index);
        Canvas.Polyline({a, b});
    }
}

void TGdBorderPreview::MouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != TMouseButton::mbLeft) return;
    // A click is ignored when no offered line is within reach or no handler is set.
    if (const auto line = LineAt(X, Y); line && OnLineClick) OnLineClick(*line);
}
