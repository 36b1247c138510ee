#pragma once

#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/RasterCanvas.h"

#include <vector>

enum class TGdCanvasOp {
    coFillRect,
    coFrameRect,
    coRectangle,
    coPolygon,
    coPolyline,
    coPolyPolyline,
    coGradientFill,
    coDrawGlyph,
    coTextOut,
    coDrawText,
    coPaintRegion,
    coInvertRegion,
    coInvertRect,
    coPatternInvert,
    coBlendRect,
    coDrawBitmap,
    coDrawPicture,
};

// One line of text as it reached the surface.
struct TGdTextRun {
    TPoint Position; // top-left, in the caller's coordinates
    WideString Text;
    friend bool operator==(const TGdTextRun&, const TGdTextRun&) = default;
};

// One drawing call, with the drawing objects and the clip box in force when it was made.
// Fields that do not apply to the operation keep their defaults.
struct TGdCanvasCall {
    TGdCanvasOp Op = TGdCanvasOp::coFillRect;
    TRect Rect;                              // rectangle operations, text, glyphs, gradients, bitmap targets
    std::vector<std::vector<TPoint>> Points; // polygon and polylines (one list each), poly-polylines
    TGdRegion Region;
    WideString Text;
    unsigned Flags = 0; // DrawText flags
    std::vector<TGdTextRun> Runs; // the lines TextOut and DrawText put on the surface
    TColor From = clNone, To = clNone; // gradients; a blend's colour is From
    int Keep = 0;                      // a blend's share of the old pixels
    TGdGradientDirection Direction = TGdGradientDirection::gdVertical;
    TGdGlyphKind Glyph = TGdGlyphKind::gkCheckBox;
    TGdGlyphState GlyphState;
    TGdFont Font;
    TGdPen Pen;
    TGdBrush Brush;
    TRect ClipBox;
};

// The headless canvas every paint test uses: each drawing call is kept in order and can be
// queried, and it is also drawn on a small raster so that fills, lines, regions and inversion
// can be checked by pixel. Text is measured with the fixed metrics. Calls made inside another
// call (the lines of DrawText, the pieces of a glyph or a gradient) are drawn but not recorded
// separately; the text they put down is kept in the outer call's Runs.
class TGdRecordingCanvas final : public TGdRasterCanvas {
public:
    explicit TGdRecordingCanvas(int width = 200, int height = 100, const IGdPalette& palette = ClassicPalette());

    const std::vector<TGdCanvasCall>& Calls() const { return FCalls; }
    std::vector<const TGdCanvasCall*> CallsOf(TGdCanvasOp op) const;
    // Every line of text drawn, in order.
    std::vector<TGdTextRun> TextRuns() const;
    // The first call that drew exactly this line of text, or nullptr.
    const TGdCanvasCall* FindText(WideStringView text) const;
    void ClearCalls() { FCalls.clear(); }

    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void Rectangle(const TRect& rect) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void PolyPolyline(const std::vector<std::vector<TPoint>>& lines) override;
    void GradientFill(const TRect& rect, TColor from, TColor to, TGdGradientDirection direction) override;
    void DrawGlyph(const TRect& rect, TGdGlyphKind kind, TGdGlyphState state) override;
    void TextOut(int x, int y, WideStringView text) override;
    int DrawText(WideStringView text, TRect& rect, unsigned flags) override;
    void PaintRegion(const TGdRegion& region) override;
    void InvertRegion(const TGdRegion& region) override;
    void InvertRect(const TRect& rect) override;
    void PatternInvert(const TRect& rect) override;
    void BlendRect(const TRect& rect, TColor color, int keep) override;
    void DrawBitmap(const TRect& dest, const TGdBitmap& bitmap, const TRect& source) override;
    void DrawPicture(const TRect& dest, const TGdPicture& picture) override;

private:
    // Records the call when it is not nested in another one, then draws it.
    template <typename Describe, typename Draw>
    void Log(TGdCanvasOp op, Describe describe, Draw draw);

    std::vector<TGdCanvasCall> FCalls;
    int FDepth = 0;
};
