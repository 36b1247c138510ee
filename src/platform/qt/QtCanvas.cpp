/*
 * Puts the canvas's drawing calls onto a QPainter that is borrowed, owned over a paint device, or
 * owned over a QImage that shares a TGdBitmap's pixels; each constructor ends in Prepare. Drawing
 * methods call BeginDrawing, which goes through SyncState and ApplyState to give the painter the
 * canvas's origin and clip. Solid fills go through FillSolid instead. On the raster engine, state
 * is applied as soon as DeviceStateChanged reports it, and fills paint at once. On any other
 * engine, state waits until a drawing needs it, and fills of one colour queue in FHeldFills until
 * DrawHeldFills runs before other drawing, state changes, Flush or destruction.
 */
#include "platform/qt/QtCanvas.h"

#include "platform/GdDashPattern.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtPalette.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtTextMetrics.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Qt rectangles are a position plus a size, so the edges of a TRect become its Left, Top, Width
// and Height.
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// This is the half-extent of the rectangle that stands for no clip. From -2^29 to 2^29 the width
// is 2^30, which still fits in an int.
constexpr int Unbounded = 1 << 29;

// The rectangle a clip lets through whole: everything without a clip, the clip itself when it is
// one rectangle, nothing for a region of several.
TRect OpenRectOf(const std::optional<TGdRegion>& clip)
{
    if (!clip) return {-Unbounded, -Unbounded, Unbounded, Unbounded};
    const std::vector<TRect> rects = clip->Rects();
    // Zero rectangles and several rectangles both give an empty TRect. Encloses treats an empty
    // TRect as enclosing nothing, so such a clip is never skipped.
    return rects.size() == 1 ? rects.front() : TRect{};
}

// Returns true when inner lies wholly inside outer, whose Right and Bottom are exclusive. For
// example, {0, 0, 100, 50} encloses QRect(90, 10, 10, 5) because 90 + 10 = 100.
bool Encloses(const TRect& outer, const QRect& inner)
{
    return !outer.IsEmpty() && inner.left() >= outer.Left && inner.top() >= outer.Top &&
           inner.left() + inner.width() <= outer.Right && inner.top() + inner.height() <= outer.Bottom;
}

// An image sharing the bitmap's pixels; an empty bitmap gets a scratch pixel so that the painter
// can begin.
std::unique_ptr<QImage> ImageOver(TGdBitmap& bitmap)
{
    if (bitmap.IsEmpty()) return std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    // Qt does not copy a buffer handed to this QImage constructor, so the bitmap's pixel memory
    // must outlive the canvas. Rows are read as 32-bit RGB with the bitmap's own stride.
    return std::make_unique<QImage>(reinterpret_cast<uchar*>(bitmap.ScanLine(0)), bitmap.Width(), bitmap.Height(),
                                    bitmap.BytesPerLine(), QImage::Format_RGB32);
}

} // namespace

const IGdPalette& TGdQtCanvas::DefaultPalette()
{
    // Built once, on first use, and shared by every canvas that takes the default palette.
    static const TQtPalette palette;
    return palette;
}

// The caller owns and has begun the painter. FOwnPainter stays null, so the destructor flushes
// this painter but does not end it.
TGdQtCanvas::TGdQtCanvas(QPainter& painter, QWidget* themeWidget, const IGdPalette& palette)
    : TGdCanvas(palette), FPainter(&painter), FThemeWidget(themeWidget)
{
    Prepare();
}

// Constructing the QPainter on the device begins painting, and the destructor ends it.
TGdQtCanvas::TGdQtCanvas(QPaintDevice& device, const IGdPalette& palette)
    : TGdCanvas(palette), FOwnPainter(std::make_unique<QPainter>(&device)), FPainter(FOwnPainter.get())
{
    Prepare();
}

// Members initialise in declaration order: the image, then the painter over it, then FPainter. In
// destruction the painter goes before the image it paints on.
TGdQtCanvas::TGdQtCanvas(TGdBitmap& bitmap, const IGdPalette& palette)
    : TGdCanvas(palette), FOwnImage(ImageOver(bitmap)), FOwnPainter(std::make_unique<QPainter>(FOwnImage.get())),
      FPainter(FOwnPainter.get())
{
    Prepare();
    if (bitmap.IsEmpty()) IntersectClipRect({}); // nothing to paint on: every drawing is clipped away
}

TGdQtCanvas::~TGdQtCanvas()
{
    // Held fills are drawn only while the painter is still active.
    if (FPainter->isActive()) Flush();
    if (FOwnPainter) FOwnPainter->end();
}

void TGdQtCanvas::Prepare()
{
    // Pixel-exact shapes need antialiasing off, while text keeps its smoothing.
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    FPainter->setRenderHint(QPainter::TextAntialiasing, true);
    const QPaintEngine* engine = FPainter->paintEngine();
    // Any engine other than the raster one counts as recording; from then on, state and solid
    // fills are held back.
    FRecording = engine != nullptr && engine->type() != QPaintEngine::Raster;
    // The open rectangle must be current before ApplyState copies it into FPainterOpenRect.
    FOpenRect = OpenRectOf(DeviceClip());
    ApplyState();
}

TRect TGdQtCanvas::DeviceBounds() const
{
    const QPaintDevice* device = FPainter->device();
    // Gives the device's pixel size from its corner, or an empty rectangle when the painter has no
    // device.
    return device != nullptr ? TRect{0, 0, device->width(), device->height()} : TRect{};
}

void TGdQtCanvas::DeviceStateChanged()
{
    // Recomputes what the clip lets through. Because a raster painter is updated here at once,
    // FillSolid can paint on it without syncing.
    FOpenRect = OpenRectOf(DeviceClip());
    FStateDirty = true;
    if (!FRecording) ApplyState();
}

void TGdQtCanvas::SyncState(const QRect* bounds)
{
    if (!FStateDirty) return;
    // The painter's old clip may stand only if the origin is unchanged and the drawing lies inside
    // both open rectangles, where either clip lets every pixel through. For example, with origin
    // (10, 20), bounds QRect(0, 0, 30, 10) become (10, 20, 30, 10); inside {0, 0, 200, 100} for
    // both, no command is issued.
    if (bounds != nullptr && GetOrigin() == FPainterOrigin) {
        const QRect device = bounds->translated(FPainterOrigin.X, FPainterOrigin.Y);
        if (Encloses(FOpenRect, device) && Encloses(FPainterOpenRect, device)) return;
    }
    // Held fills were queued under the painter's current origin and clip, so they must be drawn
    // before that state changes.
    DrawHeldFills();
    ApplyState();
}

void TGdQtCanvas::BeginDrawing(const QRect* bounds)
{
    SyncState(bounds);
    // Queued fills go out now so that the output keeps the order of the calls. DrawHeldFills
    // changes the painter's pen and brush, which each later drawing sets for itself.
    DrawHeldFills();
}

void TGdQtCanvas::ApplyState()
{
    FStateDirty = false;
    const TPoint origin = GetOrigin();
    FPainterOrigin = origin;
    FPainterOpenRect = FOpenRect;
    FPainter->resetTransform();
    FPainter->translate(origin.X, origin.Y);
    // Pattern brushes line up with the device's corner, not with the origin.
    FPainter->setBrushOrigin(-origin.X, -origin.Y);
    if (!DeviceClip()) {
        FPainter->setClipping(false);
        return;
    }
    QRegion region;
    // The clip is kept in device coordinates, but the painter takes its clip in translated logical
    // coordinates, hence the shift by minus the origin.
    for (const TRect& rect : DeviceClip()->Offset(-origin.X, -origin.Y).Rects()) region += ToQRect(rect);
    // An empty region would switch clipping off; an empty rectangle clips everything away.
    if (region.isEmpty())
        FPainter->setClipRect(QRect(0, 0, 0, 0));
    else
        FPainter->setClipRegion(region);
}

QBrush TGdQtCanvas::ToQBrush(const TGdBrush& brush) const
{
    switch (brush.Style) {
    case TBrushStyle::bsClear: return QBrush(Qt::NoBrush);
    case TBrushStyle::bsSolid: return QBrush(ToQColor(ToRGB(brush.Color)));
    case TBrushStyle::bsPattern: break;
    }
    // A pattern brush is an 8 by 8 tile. Each Pattern entry is one row, and its highest bit is the
    // leftmost pixel, so a row of 0b10000000 paints only x = 0 in the brush colour.
    QImage tile(8, 8, QImage::Format_RGB32);
    const QRgb fore = ToQColor(ToRGB(brush.Color)).rgb();
    const QRgb back = ToQColor(ToRGB(brush.PatternBackColor)).rgb();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, ((brush.Pattern[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0 ? fore : back);
    return QBrush(tile);
}

void TGdQtCanvas::FillWithBrush(const QRect& rect)
{
    const TGdBrush& brush = GetBrush();
    if (brush.Style == TBrushStyle::bsClear || rect.isEmpty()) return;
    // Solid fills take FillSolid so they can batch on a recording device. Pattern fills need the
    // painter state and the earlier fills drawn first.
    if (brush.Style == TBrushStyle::bsSolid) {
        FillSolid(rect, ToQColor(ToRGB(brush.Color)));
        return;
    }
    BeginDrawing(&rect);
    FPainter->fillRect(rect, ToQBrush(brush));
}

void TGdQtCanvas::FillSolid(const QRect& rect, const QColor& color)
{
    if (rect.isEmpty()) return;
    // On the raster engine the painter's state is already current, so the rectangle is painted
    // directly.
    if (!FRecording) {
        FPainter->fillRect(rect, color);
        return;
    }
    SyncState(&rect);
    // The queue holds one colour. A new colour draws the queue first, so earlier fills stay
    // beneath later ones.
    if (!FHeldFills.empty() && color != FHeldColor) DrawHeldFills();
    FHeldColor = color;
    FHeldFills.push_back(rect);
}

void TGdQtCanvas::DrawHeldFills()
{
    if (FHeldFills.empty()) return;
    // With no pen, each rectangle covers exactly its own pixels, and all of them go out in one
    // drawRects call.
    FPainter->setPen(Qt::NoPen);
    FPainter->setBrush(FHeldColor);
    FPainter->drawRects(FHeldFills.data(), static_cast<int>(FHeldFills.size()));
    FHeldFills.clear();
}

void TGdQtCanvas::Flush() { DrawHeldFills(); }

void TGdQtCanvas::UseFont()
{
    // The painter's font is remembered so that a recording device gets a font command only when
    // the font differs.
    if (FPainterFont && *FPainterFont == GetFont()) return;
    FPainter->setFont(ToQFont(GetFont()));
    FPainterFont = GetFont();
}

void TGdQtCanvas::FillRect(const TRect& rect) { FillWithBrush(ToQRect(rect)); }

void TGdQtCanvas::FrameRect(const TRect& r)
{
    // The four strips do not overlap. For r {0, 0, 10, 5} they are top (0, 0, 10, 1), bottom (0,
    // 4, 10, 1), left (0, 1, 1, 3) and right (9, 1, 1, 3). At height 2 the side strips are empty
    // and skipped.
    if (r.IsEmpty()) return;
    FillWithBrush(QRect(r.Left, r.Top, r.Width(), 1));
    FillWithBrush(QRect(r.Left, r.Bottom - 1, r.Width(), 1));
    FillWithBrush(QRect(r.Left, r.Top + 1, 1, r.Height() - 2));
    FillWithBrush(QRect(r.Right - 1, r.Top + 1, 1, r.Height() - 2));
}

void TGdQtCanvas::Rectangle(const TRect& rect)
{
    FillRect(rect);
    if (GetPen().Style == TPenStyle::psClear || rect.IsEmpty()) return;
    // A wide pen reaches (Width - 1) / 2 pixels before its path, so insetting by that amount keeps
    // the stroke inside. For example, width 3 gives an inset of 1, so the left stroke at Left + 1
    // covers Left to Left + 2.
    const int inset = (GetPen().Width - 1) / 2;
    const TRect r = rect.Inflate(-inset, -inset);
    // The path runs through Right - 1 and Bottom - 1 because both edges are exclusive. It ends at
    // its start because each segment leaves out its end point.
    Polyline({{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, {r.Left, r.Top}});
}

void TGdQtCanvas::Polygon(const std::vector<TPoint>& points)
{
    // Fewer than two points draw nothing: neither fill nor outline.
    if (points.size() < 2) return;
    if (GetBrush().Style != TBrushStyle::bsClear) {
        BeginDrawing();
        QPolygon polygon;
        for (const TPoint& p : points) polygon << QPoint(p.X, p.Y);
        // save and restore keep the no-pen setting and the fill brush from leaking into later
        // drawing.
        FPainter->save();
        FPainter->setPen(Qt::NoPen);
        FPainter->setBrush(ToQBrush(GetBrush()));
        FPainter->drawPolygon(polygon, Qt::OddEvenFill);
        FPainter->restore();
    }
    std::vector<TPoint> outline = points;
    // The outline is closed by repeating the first point after the fill.
    outline.push_back(points.front());
    Polyline(outline);
}

void TGdQtCanvas::Polyline(const std::vector<TPoint>& points)
{
    if (GetPen().Style == TPenStyle::psClear) return;
    // One phase serves the whole line, so dashes carry on across corners.
    int dashPhase = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) DrawSegment(points[i], points[i + 1], dashPhase);
}

// Lines along an axis are filled as runs of pixels, exactly as the headless raster draws them
// (flat caps, the end point left out, dashes continuing from segment to segment); slanted lines
// go to the painter with a flat-capped pen.
void TGdQtCanvas::DrawSegment(TPoint from, TPoint to, int& dashPhase)
{
    const TGdPen& pen = GetPen();
    const QColor color = ToQColor(ToRGB(pen.Color));
    const int width = std::max(1, pen.Width);
    // This is how many pixels of a wide line lie before its path, left or above. Width 4 gives 1,
    // covering path - 1 to path + 2.
    const int before = (width - 1) / 2;
    // The pixel count along the longer axis, with the end point not counted.
    const int length = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y));
    // Only segments that change both coordinates reach the painter. dashPhase still advances by
    // their length.
    if (from.X != to.X && from.Y != to.Y) {
        QPen qpen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        const std::span<const int> pattern = PenDashPattern(pen.Style);
        if (!pattern.empty()) qpen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
        BeginDrawing();
        FPainter->setPen(qpen);
        FPainter->drawLine(from.X, from.Y, to.X, to.Y);
        dashPhase += length;
        return;
    }
    // Unit steps of -1, 0 or 1 along the axis.
    const int dx = (to.X > from.X) - (to.X < from.X);
    const int dy = (to.Y > from.Y) - (to.Y < from.Y);
    // A solid line is one run (long lines on a printer page would otherwise be walked pixel by pixel).
    const bool solid = PenDashPattern(pen.Style).empty();
    int step = 0;
    while (step < length) {
        if (!IsDashDrawn(pen.Style, width, dashPhase + step)) {
            ++step;
            continue;
        }
        // A solid pen covers the rest of the segment in one run. A dashed pen grows the run while
        // IsDashDrawn keeps reporting drawn pixels.
        int end = solid ? length : step + 1;
        while (end < length && IsDashDrawn(pen.Style, width, dashPhase + end)) ++end;
        const int x0 = from.X + dx * step;
        const int y0 = from.Y + dy * step;
        const int x1 = from.X + dx * (end - 1);
        const int y1 = from.Y + dy * (end - 1);
        // The run spans its first to last pixel, ordered by min, and is width pixels thick across
        // the line. For example, from (5, 2) to (1, 2), width 1 and solid: x0 = 5 and x1 = 2,
        // giving QRect(2, 2, 4, 1), which leaves out x = 1.
        const QRect run = dy == 0 ? QRect(std::min(x0, x1), y0 - before, std::abs(x1 - x0) + 1, width)
                                  : QRect(x0 - before, std::min(y0, y1), width, std::abs(y1 - y0) + 1);
        FillSolid(run, color);
        step = end;
    }
    dashPhase += length;
}

void TGdQtCanvas::DrawGlyph(const TRect& rect, TGdGlyphKind kind, TGdGlyphState state)
{
    QStyle* style = FThemeWidget != nullptr ? FThemeWidget->style() : QApplication::style();
    // Without theming, without a style, or with nothing to draw, DrawClassicGlyph draws the glyph
    // instead.
    if (!FThemed || style == nullptr || rect.IsEmpty()) {
        DrawClassicGlyph(rect, kind, state);
        return;
    }
    BeginDrawing();
    QStyleOptionButton option;
    option.rect = ToQRect(rect);
    option.palette = FThemeWidget != nullptr ? FThemeWidget->palette() : QApplication::palette();
    // Disabled drops Enabled. Checked, mixed or neither chooses On, NoChange or Off. Hot adds
    // MouseOver, and pressed picks Sunken over Raised.
    option.state = state.Contains(gsDisabled) ? QStyle::State_None : QStyle::State_Enabled;
    option.state |= state.Contains(gsChecked)  ? QStyle::State_On
                    : state.Contains(gsMixed) ? QStyle::State_NoChange
                                              : QStyle::State_Off;
    if (state.Contains(gsHot)) option.state |= QStyle::State_MouseOver;
    if (state.Contains(gsPressed)) option.state |= QStyle::State_Sunken;
    else option.state |= QStyle::State_Raised;

    // The style may change the pen, brush and font; restore puts them back, which also keeps
    // FPainterFont accurate.
    FPainter->save();
    switch (kind) {
    case TGdGlyphKind::gkCheckBox: style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, FPainter, FThemeWidget); break;
    case TGdGlyphKind::gkRadioButton:
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, FPainter, FThemeWidget);
        break;
    case TGdGlyphKind::gkPushButton: style->drawControl(QStyle::CE_PushButtonBevel, &option, FPainter, FThemeWidget); break;
    case TGdGlyphKind::gkTreeBranch: {
        QStyleOption branch;
        branch.rect = option.rect;
        branch.palette = option.palette;
        branch.state = QStyle::State_Enabled | QStyle::State_Children;
        // For a tree branch, checked means expanded.
        if (state.Contains(gsChecked)) branch.state |= QStyle::State_Open;
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, FPainter, FThemeWidget);
        break;
    }
    case TGdGlyphKind::gkComboButton:
    case TGdGlyphKind::gkSpinUp:
    case TGdGlyphKind::gkSpinDown: {
        style->drawControl(QStyle::CE_PushButtonBevel, &option, FPainter, FThemeWidget);
        QStyleOption arrow = option;
        // The arrow is inset by a quarter of the shorter side, at least 1. A 16 by 20 glyph gives
        // an inset of 4 and an 8 by 12 arrow. Every kind except gkSpinUp gets the down arrow.
        const int inset = std::max(1, std::min(rect.Width(), rect.Height()) / 4);
        arrow.rect = option.rect.adjusted(inset, inset, -inset, -inset);
        const QStyle::PrimitiveElement element = kind == TGdGlyphKind::gkSpinUp ? QStyle::PE_IndicatorArrowUp
                                                                               : QStyle::PE_IndicatorArrowDown;
        style->drawPrimitive(element, &arrow, FPainter, FThemeWidget);
        break;
    }
    }
    FPainter->restore();
}

void TGdQtCanvas::TextOut(int x, int y, WideStringView text)
{
    const TGdFontMetrics metrics = GetFontMetrics();
    const bool filled = GetBrush().Style != TBrushStyle::bsClear;
    // The box is measured only when a background is filled or a recording device may skip the
    // clip.
    const QRect box = filled || FRecording ? QRect(x, y, TextWidth(text), metrics.Height) : QRect();
    if (filled) FillWithBrush(box);
    // Italic glyphs lean out of their box, so italic text always gets the clip.
    BeginDrawing(FRecording && !GetFont().GetStyle().Contains(fsItalic) ? &box : nullptr);
    UseFont();
    FPainter->setPen(ToQColor(ToRGB(GetFont().GetColor())));
    // drawText takes the baseline, hence y plus the ascent; the pen set just above carries the
    // font's colour.
    FPainter->drawText(x, y + metrics.Ascent, ToQString(text));
}

const IGdTextMetrics& TGdQtCanvas::TextMetrics() const { return TGdQtTextMetrics::Shared(); }

void TGdQtCanvas::PaintRegion(const TGdRegion& region)
{
    // Each rectangle goes through FillRect, so solid brushes batch on recording devices.
    for (const TRect& rect : region.Rects()) FillRect(rect);
}

void TGdQtCanvas::XorFill(const QRect& rect, const QBrush& brush)
{
    if (rect.isEmpty()) return;
    BeginDrawing();
    // The previous composition mode is restored, so only this fill uses XOR.
    const QPainter::CompositionMode mode = FPainter->compositionMode();
    FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    FPainter->fillRect(rect, brush);
    FPainter->setCompositionMode(mode);
}

void TGdQtCanvas::InvertRegion(const TGdRegion& region)
{
    for (const TRect& rect : region.Rects()) InvertRect(rect);
}

// XOR with white flips every colour bit, which inverts the pixels; doing it twice restores them.
void TGdQtCanvas::InvertRect(const TRect& rect) { XorFill(ToQRect(rect), QBrush(Qt::white)); }

void TGdQtCanvas::PatternInvert(const TRect& rect)
{
    // A clear brush changes nothing.
    if (GetBrush().Style != TBrushStyle::bsClear) XorFill(ToQRect(rect), ToQBrush(GetBrush()));
}

void TGdQtCanvas::BlendRect(const TRect& rect, TColor color, int keep)
{
    if (rect.IsEmpty()) return;
    // Drawing the colour with opacity (255 - keep) over the pixels gives c + (p - c) x keep / 255.
    QColor mixed = ToQColor(ToRGB(color));
    // keep is clamped to 0 to 255. At 255 the pixels are untouched, at 0 the colour is painted
    // opaque, and 192 draws it at alpha 63.
    mixed.setAlpha(255 - std::clamp(keep, 0, 255));
    BeginDrawing();
    const QPainter::CompositionMode mode = FPainter->compositionMode();
    // SourceOver is forced whatever mode the painter had, and that mode is restored afterwards.
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->fillRect(ToQRect(rect), mixed);
    FPainter->setCompositionMode(mode);
}

void TGdQtCanvas::DrawBitmap(const TRect& dest, const TGdBitmap& bitmap, const TRect& source)
{
    if (dest.IsEmpty() || source.IsEmpty() || bitmap.IsEmpty()) return;
    // The image reads the bitmap's pixels in place. drawImage scales the source rectangle to fill
    // dest, and passing target as the bounds lets a recording device skip the clip.
    const QImage image(reinterpret_cast<const uchar*>(bitmap.ScanLine(0)), bitmap.Width(), bitmap.Height(),
                       bitmap.BytesPerLine(), QImage::Format_RGB32);
    const QRect target = ToQRect(dest);
    BeginDrawing(&target);
    FPainter->drawImage(target, image, ToQRect(source));
}

std::unique_ptr<TGdCanvas> TGdQtCanvas::CreateBitmapCanvas(TGdBitmap& bitmap) const
{
    // The new canvas paints into the bitmap with this canvas's palette.
    return std::make_unique<TGdQtCanvas>(bitmap, Palette());
}
