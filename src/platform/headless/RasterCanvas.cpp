/*
 * Rasterizes canvas calls into a bitmap, either the caller's or one of its own. Each call maps
 * logical coordinates to device ones with ToDevice, then clips to the bitmap and the device clip
 * through Visible or VisibleParts. Fills take their colour per pixel from the brush, so pattern
 * brushes tile on device coordinates. Lines run through Bresenham segments stamped with the pen's
 * width and dash pattern. Text has no glyphs: only its background box is filled.
 */
#include "platform/headless/RasterCanvas.h"

#include "platform/GdDashPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

TGdRasterCanvas::TGdRasterCanvas(TGdBitmap& target, const IGdTextMetrics& metrics, const IGdPalette& palette)
    : TGdCanvas(palette), FTarget(target), FMetrics(metrics)
{
}

TGdRasterCanvas::TGdRasterCanvas(int width, int height, const IGdTextMetrics& metrics, const IGdPalette& palette)
    : TGdCanvas(palette), FOwned(std::make_unique<TGdBitmap>(width, height)), FTarget(*FOwned), FMetrics(metrics)
{
}

bool TGdRasterCanvas::Visible(int x, int y) const
{
    // A pixel is drawn only inside the bitmap and, when a device clip is set, inside the clip as
    // well.
    return FTarget.Bounds().Contains({x, y}) && (!DeviceClip() || DeviceClip()->Contains({x, y}));
}

std::vector<TRect> TGdRasterCanvas::VisibleParts(const TRect& deviceRect) const
{
    const TRect inside = IntersectRect(deviceRect, FTarget.Bounds());
    if (inside.IsEmpty()) return {};
    if (!DeviceClip()) return {inside};
    return (*DeviceClip() & TGdRegion(inside)).Rects();
}

TColor TGdRasterCanvas::BrushColorAt(int x, int y) const
{
    const TGdBrush& brush = GetBrush();
    if (brush.Style != TBrushStyle::bsPattern) return ToRGB(brush.Color);
    // Row y & 7 of the pattern, with bit 7 at the leftmost column. For x = 10, x & 7 = 2, so bit 5
    // is tested; the pattern repeats every 8 device pixels.
    const bool set = ((brush.Pattern[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1) != 0;
    return ToRGB(set ? brush.Color : brush.PatternBackColor);
}

void TGdRasterCanvas::FillDevice(const TRect& deviceRect)
{
    if (GetBrush().Style == TBrushStyle::bsClear) return;
    for (const TRect& part : VisibleParts(deviceRect))
        for (int y = part.Top; y < part.Bottom; ++y)
            for (int x = part.Left; x < part.Right; ++x) FTarget.SetPixel(x, y, BrushColorAt(x, y));
}

void TGdRasterCanvas::XorDevice(const TRect& deviceRect, bool withBrush)
{
    for (const TRect& part : VisibleParts(deviceRect))
        for (int y = part.Top; y < part.Bottom; ++y)
            for (int x = part.Left; x < part.Right; ++x) {
                // Without the brush, XOR with white flips every colour bit.
                const TColor mask = withBrush ? BrushColorAt(x, y) : clWhite;
                FTarget.SetPixel(x, y, FTarget.Pixel(x, y) ^ mask);
            }
}

void TGdRasterCanvas::FillRect(const TRect& rect) { FillDevice(ToDevice(rect)); }

void TGdRasterCanvas::FrameRect(const TRect& rect)
{
    const TRect r = ToDevice(rect);
    if (r.IsEmpty()) return;
    // The frame is one pixel wide whatever the pen, and is drawn with the brush. The top and
    // bottom rows take the corners, and the sides fill only between them.
    FillDevice({r.Left, r.Top, r.Right, r.Top + 1});
    FillDevice({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    FillDevice({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    FillDevice({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
}

void TGdRasterCanvas::Rectangle(const TRect& rect)
{
    FillRect(rect);
    if (GetPen().Style == TPenStyle::psClear || rect.IsEmpty()) return;
    // The outline runs along the inside of the rectangle.
    const int inset = (GetPen().Width - 1) / 2;
    const TRect r = rect.Inflate(-inset, -inset);
    // Right and Bottom are exclusive, hence the -1. The last point repeats the first to close the
    // outline, and since each segment leaves out its end, every corner is drawn once.
    Polyline({{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, {r.Left, r.Top}});
}

void TGdRasterCanvas::Polygon(const std::vector<TPoint>& points)
{
    if (points.size() < 2) return;
    if (GetBrush().Style != TBrushStyle::bsClear) {
        // Alternate filling over pixel centres: a pixel is inside when a ray through its centre
        // crosses the outline an odd number of times before it.
        int top = points.front().Y;
        int bottom = top;
        for (const TPoint& p : points) {
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        for (int y = top; y < bottom; ++y) {
            const double cy = y + 0.5;
            std::vector<double> crossings;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const TPoint a = points[i];
                const TPoint b = points[(i + 1) % points.size()];
                // An edge counts only when its ends lie on opposite sides of the row's centre
                // line, so horizontal edges never count.
                if ((a.Y <= cy) == (b.Y <= cy)) continue;
                crossings.push_back(a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // Crossings 2.0 and 7.0 give ceil(1.5) = 2 and ceil(6.5) = 7, filling pixels 2 to
                // 6, whose centres 2.5 to 6.5 lie between them.
                const int left = static_cast<int>(std::ceil(crossings[i] - 0.5));
                const int right = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
                FillDevice(ToDevice(TRect{left, y, right, y + 1}));
            }
        }
    }
    std::vector<TPoint> outline = points;
    outline.push_back(points.front());
    Polyline(outline);
}

void TGdRasterCanvas::Polyline(const std::vector<TPoint>& points)
{
    if (GetPen().Style == TPenStyle::psClear) return;
    // The phase is shared across segments, so a dash pattern runs on around corners.
    int dashPhase = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) DrawSegment(ToDevice(points[i]), ToDevice(points[i + 1]), dashPhase);
}

void TGdRasterCanvas::PlotPen(int x, int y, bool horizontal, bool vertical)
{
    const int width = std::max(1, GetPen().Width);
    // With width 4, before is 1, so the stamp covers x - 1 to x + 2.
    const int before = (width - 1) / 2;
    const TColor color = ToRGB(GetPen().Color);
    // Flat caps: a horizontal line grows only vertically and a vertical one only horizontally.
    const int x0 = horizontal ? x : x - before;
    const int x1 = horizontal ? x + 1 : x0 + width;
    const int y0 = vertical ? y : y - before;
    const int y1 = vertical ? y + 1 : y0 + width;
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            if (Visible(px, py)) FTarget.SetPixel(px, py, color);
}

// Bresenham from `from` to `to`, leaving out `to`; dashes continue across segments.
void TGdRasterCanvas::DrawSegment(TPoint from, TPoint to, int& dashPhase)
{
    // Only exactly horizontal or vertical segments get flat caps; other segments stamp a full
    // square.
    const bool horizontal = from.Y == to.Y;
    const bool vertical = from.X == to.X;
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    int error = dx + dy;
    TPoint p = from;
    // A zero-length segment draws nothing. The end point is left for the next segment, which
    // starts there.
    while (p != to) {
        if (IsDashDrawn(GetPen().Style, GetPen().Width, dashPhase)) PlotPen(p.X, p.Y, horizontal, vertical);
        ++dashPhase;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            p.X += sx;
        }
        if (e2 <= dx) {
            error += dx;
            p.Y += sy;
        }
    }
}

void TGdRasterCanvas::TextOut(int x, int y, WideStringView text)
{
    if (GetBrush().Style == TBrushStyle::bsClear) return;
    // The box is TextWidth wide and as tall as the font's Height.
    FillDevice(ToDevice(Bounds(x, y, TextWidth(text), GetFontMetrics().Height)));
}

void TGdRasterCanvas::PaintRegion(const TGdRegion& region)
{
    for (const TRect& rect : region.Rects()) FillRect(rect);
}

void TGdRasterCanvas::InvertRegion(const TGdRegion& region)
{
    for (const TRect& rect : region.Rects()) XorDevice(ToDevice(rect), false);
}

void TGdRasterCanvas::InvertRect(const TRect& rect) { XorDevice(ToDevice(rect), false); }

void TGdRasterCanvas::PatternInvert(const TRect& rect) { XorDevice(ToDevice(rect), true); }

void TGdRasterCanvas::BlendRect(const TRect& rect, TColor color, int keep)
{
    const TColor c = ToRGB(color);
    keep = std::clamp(keep, 0, 255);
    // With keep 255 the pixel stays as it is; with keep 0 it takes the colour. Colour 0, pixel 200
    // and keep 128 give 200 * 128 / 255 = 100.
    const auto mix = [keep](int colour, int pixel) { return static_cast<std::uint8_t>(colour + (pixel - colour) * keep / 255); };
    for (const TRect& part : VisibleParts(ToDevice(rect)))
        for (int y = part.Top; y < part.Bottom; ++y)
            for (int x = part.Left; x < part.Right; ++x) {
                const TColor p = FTarget.Pixel(x, y);
                FTarget.SetPixel(x, y, RGB(mix(GetRValue(c), GetRValue(p)), mix(GetGValue(c), GetGValue(p)),
                                           mix(GetBValue(c), GetBValue(p))));
            }
}

void TGdRasterCanvas::DrawBitmap(const TRect& dest, const TGdBitmap& bitmap, const TRect& source)
{
    // An empty destination or source draws nothing.
    if (dest.IsEmpty() || source.IsEmpty()) return;
    const TRect device = ToDevice(dest);
    for (const TRect& part : VisibleParts(device))
        for (int y = part.Top; y < part.Bottom; ++y)
            for (int x = part.Left; x < part.Right; ++x) {
                // Nearest neighbour: the source pixel whose span covers this pixel's left/top edge.
                const int sx = source.Left + static_cast<int>(std::int64_t{x - device.Left} * source.Width() / device.Width());
                const int sy = source.Top + static_cast<int>(std::int64_t{y - device.Top} * source.Height() / device.Height());
                FTarget.SetPixel(x, y, bitmap.Pixel(sx, sy));
            }
}

void TGdRasterCanvas::MovePixels(const TRect& area, int dx, int dy)
{
    // Only the part of the moved area that still lies inside the area and the bitmap changes; the
    // uncovered strip keeps its old pixels.
    const TRect target = IntersectRect(IntersectRect(area.Offset(dx, dy), area), FTarget.Bounds());
    // Reading from a copy lets overlapping moves see the pixels as they were before the move.
    const TGdBitmap before = FTarget;
    for (int y = target.Top; y < target.Bottom; ++y)
        for (int x = target.Left; x < target.Right; ++x) FTarget.SetPixel(x, y, before.Pixel(x - dx, y - dy));
}

std::unique_ptr<TGdCanvas> TGdRasterCanvas::CreateBitmapCanvas(TGdBitmap& bitmap) const
{
    // The new canvas draws into the given bitmap without owning it, and shares this canvas's
    // metrics and palette.
    return std::make_unique<TGdRasterCanvas>(bitmap, FMetrics, Palette());
}
