#pragma once

#include "platform/GdCanvas.h"

#include <QPainter>

#include <memory>

class QImage;
class QPaintDevice;
class QWidget;

// The canvas over a QPainter: a widget during its paint event, a QImage, a QPrinter page, or an
// off-screen TGdBitmap. Fills, lines along the axes, regions and inversion are pixel-exact (no
// antialiasing); check boxes, radio buttons and buttons are drawn by the application's style
// (themed) unless SetThemed(false) asks for the classic look.
class TGdQtCanvas final : public TGdCanvas {
public:
    // Paints with a painter the caller has begun (a widget's paint event); themeWidget is the
    // widget the style draws for, if any.
    TGdQtCanvas(QPainter& painter, QWidget* themeWidget = nullptr, const IGdPalette& palette = DefaultPalette());
    // Paints on a device (an image or a printer) with a painter of its own.
    explicit TGdQtCanvas(QPaintDevice& device, const IGdPalette& palette = DefaultPalette());
    // Paints into the bitmap's pixels.
    explicit TGdQtCanvas(TGdBitmap& bitmap, const IGdPalette& palette = DefaultPalette());
    ~TGdQtCanvas() override;

    void SetThemed(bool themed) { FThemed = themed; }
    QPainter& Painter() { return *FPainter; }

    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void Rectangle(const TRect& rect) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void DrawGlyph(const TRect& rect, TGdGlyphKind kind, TGdGlyphState state) override;
    void TextOut(int x, int y, WideStringView text) override;
    const IGdTextMetrics& TextMetrics() const override;
    void PaintRegion(const TGdRegion& region) override;
    void InvertRegion(const TGdRegion& region) override;
    void InvertRect(const TRect& rect) override;
    void PatternInvert(const TRect& rect) override;
    void BlendRect(const TRect& rect, TColor color, int keep) override;
    void DrawBitmap(const TRect& dest, const TGdBitmap& bitmap, const TRect& source) override;
    std::unique_ptr<TGdCanvas> CreateBitmapCanvas(TGdBitmap& bitmap) const override;

    // The system colours of the running desktop.
    static const IGdPalette& DefaultPalette();

protected:
    TRect DeviceBounds() const override;
    void DeviceStateChanged() override;

private:
    void Prepare();
    QBrush ToQBrush(const TGdBrush& brush) const;
    void FillWithBrush(const QRect& rect);
    void DrawSegment(TPoint from, TPoint to, int& dashPhase);
    void XorFill(const QRect& rect, const QBrush& brush);

    std::unique_ptr<QImage> FOwnImage; // the image over a TGdBitmap's pixels
    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter;
    QWidget* FThemeWidget = nullptr;
    bool FThemed = true;
};
