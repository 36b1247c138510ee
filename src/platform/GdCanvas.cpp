/*
 * Implements the back-end-independent parts of the canvas: font scaling to the canvas resolution,
 * pen-position lines, the save and restore stack, origin and clip bookkeeping, and gradients and
 * pictures built from the back end's primitives. All of this state lives in FState; SaveState
 * pushes a copy onto FSaved and RestoreState pops it back. Each change of origin or clip here ends
 * in DeviceStateChanged, so a back end can resync its own copy. Clip rectangles are shifted to
 * device pixels by the current origin before being stored, so a later OffsetOrigin does not move
 * an existing clip.
 */
#include "platform/GdCanvas.h"

TGdCanvas::TGdCanvas(const IGdPalette& palette) : FPalette(palette) {}

void TGdCanvas::SetFont(const TGdFont& font)
{
    TGdFont scaled = font;
    // The copy takes the canvas resolution, so the same point size gives the pixel size of this
    // surface.
    scaled.SetPixelsPerInch(FState.FontPixelsPerInch);
    FState.Font = scaled;
}

void TGdCanvas::SetFontPixelsPerInch(int pixelsPerInch)
{
    // A zero or negative resolution is ignored, leaving both the resolution and the font
    // unchanged.
    if (pixelsPerInch <= 0) return;
    FState.FontPixelsPerInch = pixelsPerInch;
    FState.Font.SetPixelsPerInch(pixelsPerInch);
}

void TGdCanvas::PolyPolyline(const std::vector<std::vector<TPoint>>& lines)
{
    for (const std::vector<TPoint>& line : lines) Polyline(line);
}

void TGdCanvas::LineTo(int x, int y)
{
    // A two-point polyline, so the end point itself is not painted; the pen then moves there.
    Polyline({FState.PenPos, {x, y}});
    FState.PenPos = {x, y};
}

void TGdCanvas::SaveState() { FSaved.push_back(FState); }

void TGdCanvas::RestoreState()
{
    // A restore without a matching save does nothing.
    if (FSaved.empty()) return;
    FState = std::move(FSaved.back());
    FSaved.pop_back();
    DeviceStateChanged();
}

void TGdCanvas::OffsetOrigin(int dx, int dy)
{
    FState.Origin.X += dx;
    FState.Origin.Y += dy;
    DeviceStateChanged();
}

void TGdCanvas::SetDeviceClip(std::optional<TGdRegion> clip)
{
    FState.Clip = std::move(clip);
    DeviceStateChanged();
}

void TGdCanvas::IntersectClipRect(const TRect& rect)
{
    const TGdRegion area(ToDevice(rect));
    // With no clip the rectangle becomes the clip; otherwise the clip shrinks to the overlap.
    SetDeviceClip(FState.Clip ? *FState.Clip & area : area);
}

void TGdCanvas::ExcludeClipRect(const TRect& rect)
{
    // With no clip, exclusion starts from the whole surface.
    const TGdRegion current = FState.Clip ? *FState.Clip : TGdRegion(DeviceBounds());
    SetDeviceClip(current - TGdRegion(ToDevice(rect)));
}

void TGdCanvas::SelectClipRegion(const TGdRegion& region)
{
    // The region is in origin coordinates and is stored in device pixels: with origin (10, 5), a
    // region at (0, 0) is stored at (10, 5).
    SetDeviceClip(region.Offset(FState.Origin.X, FState.Origin.Y));
}

void TGdCanvas::RemoveClip() { SetDeviceClip(std::nullopt); }

TRect TGdCanvas::ClipBox() const
{
    const TRect device = DeviceBounds();
    // The result is shifted back by the origin, into the caller's coordinates.
    const TRect box = FState.Clip ? IntersectRect(FState.Clip->Bounds(), device) : device;
    return box.Offset(-FState.Origin.X, -FState.Origin.Y);
}

void TGdCanvas::GradientFill(const TRect& rect, TColor from, TColor to, TGdGradientDirection direction)
{
    const bool vertical = direction == TGdGradientDirection::gdVertical;
    const int steps = vertical ? rect.Height() : rect.Width();
    if (steps <= 0 || rect.IsEmpty()) return;
    const TColor a = ToRGB(from);
    const TColor b = ToRGB(to);
    const auto channel = [steps](int start, int stop, int i) {
        // steps 1 would divide by zero, so a single band gets `from`; otherwise i = steps - 1
        // gives exactly `stop`, e.g. 3 rows from 0 to 255 end with 255.
        return static_cast<std::uint8_t>(start + (steps == 1 ? 0 : MulDiv(stop - start, i, steps - 1)));
    };
    // The brush changes for every band, so the caller's brush is put back afterwards.
    const TGdBrush saved = GetBrush();
    for (int i = 0; i < steps; ++i) {
        const TColor c = RGB(channel(GetRValue(a), GetRValue(b), i), channel(GetGValue(a), GetGValue(b), i),
                             channel(GetBValue(a), GetBValue(b), i));
        SetBrush(TGdBrush::Solid(NearestColor(c)));
        FillRect(vertical ? TRect{rect.Left, rect.Top + i, rect.Right, rect.Top + i + 1}
                          : TRect{rect.Left + i, rect.Top, rect.Left + i + 1, rect.Bottom});
    }
    SetBrush(saved);
}

void TGdCanvas::DrawGlyph(const TRect& rect, TGdGlyphKind kind, TGdGlyphState state)
{
    DrawClassicGlyph(rect, kind, state);
}

void TGdCanvas::DrawPicture(const TRect& dest, const TGdPicture& picture)
{
    if (const TGdBitmap* image = picture.Image()) DrawBitmap(dest, *image, image->Bounds());
}

void TGdCanvas::DrawPictureAt(int x, int y, const TGdPicture& picture)
{
    // The destination has the picture's own size, so DrawPicture does not stretch it.
    DrawPicture(Bounds(x, y, picture.Width(), picture.Height()), picture);
}
