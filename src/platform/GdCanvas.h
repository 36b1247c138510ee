#pragma once

#include "platform/Color.h"
#include "platform/GdBitmap.h"
#include "platform/GdFont.h"
#include "platform/GdPen.h"
#include "platform/GdPicture.h"
#include "platform/GdRegion.h"
#include "platform/GdSet.h"
#include "platform/GdTextMetrics.h"
#include "platform/Geometry.h"
#include "platform/WideString.h"

#include <memory>
#include <optional>
#include <vector>

// Text drawing flags, with the values of the Windows DrawText flags.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004; // single line only
constexpr unsigned DT_BOTTOM = 0x0008;  // single line only
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_EXPANDTABS = 0x0040;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;

// Standard control glyphs the cell types draw: themed where the surface has a theme, otherwise
// in the classic 3-D frame style. A tree branch is an outline's expand button (gsChecked: opened);
// gsMixed draws a check box neither checked nor unchecked.
enum class TGdGlyphKind { gkCheckBox, gkRadioButton, gkPushButton, gkComboButton, gkSpinUp, gkSpinDown, gkTreeBranch };
enum TGdGlyphStateItem { gsChecked, gsHot, gsPressed, gsDisabled, gsMixed };
using TGdGlyphState = TGdSet<TGdGlyphStateItem>;

enum class TGdGradientDirection { gdVertical, gdHorizontal };

// The drawing surface: a window, an off-screen bitmap, a printer page or a test's recording.
// Coordinates are pixels; fills cover their rectangle's left and top edges but not the right and
// bottom ones. The canvas keeps the drawing objects (font, pen, brush), the pen position, the
// origin and the clip; a back end implements the drawing operations.
//
// Text is drawn over a background filled with the brush colour while the brush is solid, and
// transparently while the brush is clear.
class TGdCanvas {
public:
    explicit TGdCanvas(const IGdPalette& palette = ClassicPalette());
    virtual ~TGdCanvas() = default;
    TGdCanvas(const TGdCanvas&) = delete;
    TGdCanvas& operator=(const TGdCanvas&) = delete;

    // Drawing objects. The font is kept at the canvas's font resolution: assigning a font keeps
    // its point size, and changing the resolution scales the current font (zoom, printing).
    const TGdFont& GetFont() const { return FState.Font; }
    void SetFont(const TGdFont& font);
    int GetFontPixelsPerInch() const { return FState.FontPixelsPerInch; }
    void SetFontPixelsPerInch(int pixelsPerInch);
    const TGdPen& GetPen() const { return FState.Pen; }
    void SetPen(const TGdPen& pen) { FState.Pen = pen; }
    const TGdBrush& GetBrush() const { return FState.Brush; }
    void SetBrush(const TGdBrush& brush) { FState.Brush = brush; }

    const IGdPalette& Palette() const { return FPalette; }
    // A colour as RGB: system colours resolved through the palette.
    TColor ToRGB(TColor color) const { return ColorToRGB(color, FPalette); }
    // The colour the device really shows for a colour.
    virtual TColor NearestColor(TColor color) const { return ToRGB(color); }

    // Lines and shapes, with the pen (outlines) and the brush (interiors).
    virtual void FillRect(const TRect& rect) = 0;  // the brush, no outline
    virtual void FrameRect(const TRect& rect) = 0; // a 1-pixel frame in the brush colour
    virtual void Rectangle(const TRect& rect) = 0; // pen outline inside the rectangle, brush interior
    virtual void Polygon(const std::vector<TPoint>& points) = 0;
    // Connected lines; as in the platform, the last point is not drawn.
    virtual void Polyline(const std::vector<TPoint>& points) = 0;
    // Several separate polylines in one call.
    virtual void PolyPolyline(const std::vector<std::vector<TPoint>>& lines);
    TPoint GetPenPos() const { return FState.PenPos; }
    void MoveTo(int x, int y) { FState.PenPos = {x, y}; }
    void LineTo(int x, int y);

    // A linear gradient, each channel interpolated per pixel row (vertical: top to bottom) or
    // column (horizontal: left to right); the first row has `from`, the last `to`.
    virtual void GradientFill(const TRect& rect, TColor from, TColor to, TGdGradientDirection direction);
    // A check box, radio button, push button, combo button or spin arrow filling the rectangle.
    virtual void DrawGlyph(const TRect& rect, TGdGlyphKind kind, TGdGlyphState state);

    // Text. TextOut draws one line with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, WideStringView text) = 0;
    // Draws text in a rectangle with DT_ flags and returns its height. With DT_CALCRECT nothing
    // is drawn and the rectangle's right and bottom are set to the text's extent.
    virtual int DrawText(WideStringView text, TRect& rect, unsigned flags);
    // Measuring in the current font.
    virtual const IGdTextMetrics& TextMetrics() const = 0;
    TGdFontMetrics GetFontMetrics() const { return TextMetrics().FontMetrics(GetFont()); }
    TSize TextExtent(WideStringView text) const { return TextMetrics().TextExtent(GetFont(), text); }
    int TextWidth(WideStringView text) const { return TextMetrics().TextWidth(GetFont(), text); }
    int TextHeight(WideStringView text) const { return TextExtent(text).cy; }

    // State. SaveState and RestoreState nest; a restore brings back the drawing objects, the pen
    // position, the origin and the clip of the matching save.
    void SaveState();
    void RestoreState();
    // Moves the origin: later coordinates are relative to the new origin.
    void OffsetOrigin(int dx, int dy);
    TPoint GetOrigin() const { return FState.Origin; }

    // Clipping, in the coordinates of the current origin.
    void IntersectClipRect(const TRect& rect);
    void ExcludeClipRect(const TRect& rect);
    void SelectClipRegion(const TGdRegion& region);
    void RemoveClip();
    // The bounds of the drawable area: the clip within the surface.
    TRect ClipBox() const;

    // Regions and pixels.
    virtual void PaintRegion(const TGdRegion& region) = 0; // the brush
    virtual void InvertRegion(const TGdRegion& region) = 0;
    virtual void InvertRect(const TRect& rect) = 0;
    // Exclusive-or of each pixel with the brush (a pattern brush inverts only where the pattern's
    // colour is white and leaves the pixels under black).
    virtual void PatternInvert(const TRect& rect) = 0;
    // Mixes a colour into the pixels of the rectangle: each channel p becomes
    // c + (p - c) x keep / 255, so keep 255 leaves the pixels and 0 covers them with the colour.
    virtual void BlendRect(const TRect& rect, TColor color, int keep) = 0;
    // Copies (stretching when the sizes differ) part of a bitmap to the rectangle.
    virtual void DrawBitmap(const TRect& dest, const TGdBitmap& bitmap, const TRect& source) = 0;
    // A picture stretched over the rectangle; a picture that was not decoded draws nothing.
    virtual void DrawPicture(const TRect& dest, const TGdPicture& picture);
    // A picture at its own size.
    void DrawPictureAt(int x, int y, const TGdPicture& picture);
    // A canvas of the same kind that paints into the bitmap (off-screen painting).
    virtual std::unique_ptr<TGdCanvas> CreateBitmapCanvas(TGdBitmap& bitmap) const = 0;

protected:
    // The surface's own extent in device pixels.
    virtual TRect DeviceBounds() const = 0;
    // Called after the origin or the clip changed; a back end that keeps its own copy updates it.
    virtual void DeviceStateChanged() {}

    // The clip in device pixels, or nothing when drawing is not clipped.
    const std::optional<TGdRegion>& DeviceClip() const { return FState.Clip; }
    TRect ToDevice(const TRect& rect) const { return rect.Offset(FState.Origin.X, FState.Origin.Y); }
    TPoint ToDevice(TPoint p) const { return {p.X + FState.Origin.X, p.Y + FState.Origin.Y}; }

    // The classic 3-D drawing of a glyph, made of the primitive operations.
    void DrawClassicGlyph(const TRect& rect, TGdGlyphKind kind, TGdGlyphState state);

private:
    struct TState {
        TGdFont Font;
        int FontPixelsPerInch = ScreenPixelsPerInch;
        TGdPen Pen;
        TGdBrush Brush;
        TPoint PenPos;
        TPoint Origin;
        std::optional<TGdRegion> Clip;
    };

    void SetDeviceClip(std::optional<TGdRegion> clip);

    const IGdPalette& FPalette;
    TState FState;
    std::vector<TState> FSaved;
};
