#pragma once

#include "platform/GdCanvas.h"

#include <memory>

// A canvas that draws into a TGdBitmap by itself, with no toolkit: exact pixels for fills,
// lines, regions, inversion, gradients and bitmaps, so that tests can check drawing by pixel.
// Text is measured with the given metrics; its glyphs are not rasterised (only the background
// of opaque text is filled), so pixel comparisons never depend on fonts.
class TGdRasterCanvas : public TGdCanvas {
public:
    // Draws into a bitmap the caller keeps alive.
    TGdRasterCanvas(TGdBitmap& target, const IGdTextMetrics& metrics, const IGdPalette& palette = ClassicPalette());
    // Draws into its own white bitmap of the given size.
    TGdRasterCanvas(int width, int height, const IGdTextMetrics& metrics, const IGdPalette& palette = ClassicPalette());

    const TGdBitmap& Bitmap() const { return FTarget; }
    TColor Pixel(int x, int y) const { return FTarget.Pixel(x, y); }
    // Moves the pixels inside a device area by (dx, dy), as a window scroll does; the uncovered
    // part keeps its old pixels. Not a drawing call: neither clipped nor recorded.
    void MovePixels(const TRect& area, int dx, int dy);

    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void Rectangle(const TRect& rect) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void TextOut(int x, int y, WideStringView text) override;
    const IGdTextMetrics& TextMetrics() const override { return FMetrics; }
    void PaintRegion(const TGdRegion& region) override;
    void InvertRegion(const TGdRegion& region) override;
    void InvertRect(const TRect& rect) override;
    void PatternInvert(const TRect& rect) override;
    void BlendRect(const TRect& rect, TColor color, int keep) override;
    void DrawBitmap(const TRect& dest, const TGdBitmap& bitmap, const TRect& source) override;
    std::unique_ptr<TGdCanvas> CreateBitmapCanvas(TGdBitmap& bitmap) const override;

protected:
    TRect DeviceBounds() const override { return FTarget.Bounds(); }

private:
    bool Visible(int x, int y) const;
    // The parts of a device rectangle that lie within the surface and the clip.
    std::vector<TRect> VisibleParts(const TRect& deviceRect) const;
    TColor BrushColorAt(int x, int y) const;
    void FillDevice(const TRect& deviceRect);
    void XorDevice(const TRect& deviceRect, bool withBrush);
    void DrawSegment(TPoint from, TPoint to, int& dashPhase);
    void PlotPen(int x, int y, bool horizontal, bool vertical);

    std::unique_ptr<TGdBitmap> FOwned;
    TGdBitmap& FTarget;
    const IGdTextMetrics& FMetrics;
};
