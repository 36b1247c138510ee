#pragma once

#include "platform/GdCanvas.h"

#include <QPainter>

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPaintDevice;
class QWidget;

// The canvas over a QPainter: a widget during its paint event, a QImage, a QPrinter page, or an
// off-screen TGdBitmap. Fills, lines along the axes, regions and inversion are pixel-exact (no
// antialiasing); check boxes, radio buttons and buttons are drawn by the application's style
// (themed) unless SetThemed(false) asks for the classic look.
//
// On a device that records commands (a printer, a PDF, a picture) every painter state change and
// every fill becomes a command in the output, so there the canvas gives the painter its origin and clip only when a drawing needs them (not
// when the drawing lies inside both the painter's clip and the canvas's), sets the font only when
// it changed, and draws runs of solid fills of one colour as one call.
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
    // Draws the fills still held back; the printer calls it before it starts a new page.
    void Flush();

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
    // Gives the painter the canvas's origin and clip and draws the held fills: before a drawing
    // that is not a solid fill. Bounds (canvas coordinates): the drawing's extent, when known.
    void BeginDrawing(const QRect* bounds = nullptr);
    // Gives the painter the canvas's origin and clip unless the drawing can do without.
    void SyncState(const QRect* bounds);
    void ApplyState();
    void FillSolid(const QRect& rect, const QColor& color);
    void DrawHeldFills();
    void UseFont();
    QBrush ToQBrush(const TGdBrush& brush) const;
    void FillWithBrush(const QRect& rect);
    void DrawSegment(TPoint from, TPoint to, int& dashPhase);
    void XorFill(const QRect& rect, const QBrush& brush);

    std::unique_ptr<QImage> FOwnImage; // the image over a TGdBitmap's pixels
    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter;
    QWidget* FThemeWidget = nullptr;
    bool FThemed = true;
    bool FRecording = false;       // a recording device: state and fills are held back
    bool FStateDirty = false;      // the painter's origin or clip differ from the canvas's
    TRect FOpenRect;               // what the canvas's clip lets through whole
    TRect FPainterOpenRect;        // what the painter's clip lets through whole
    TPoint FPainterOrigin;
    std::optional<TGdFont> FPainterFont;
    QColor FHeldColor;
    std::vector<QRect> FHeldFills;
};
