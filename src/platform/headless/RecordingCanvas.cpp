/*
 * Wraps each drawing override of the raster canvas so that an outermost call is appended to
 * FCalls, together with the font, pen, brush and clip box in force, and is then drawn by
 * TGdRasterCanvas. Log does the recording and tracks FDepth, so calls the raster base makes from
 * inside another call are drawn without a record of their own. TextOut also adds its line to the
 * Runs of an enclosing DrawText record. CallsOf, TextRuns and FindText scan FCalls in recording
 * order.
 */
#include "platform/headless/RecordingCanvas.h"

namespace {

// One function-local static serves every recording canvas; the base keeps a reference to it, and a
// static lives past any canvas that holds it.
const TGdFixedTextMetrics& SharedFixedMetrics()
{
    static const TGdFixedTextMetrics metrics;
    return metrics;
}

} // namespace

TGdRecordingCanvas::TGdRecordingCanvas(int width, int height, const IGdPalette& palette)
    : TGdRasterCanvas(width, height, SharedFixedMetrics(), palette)
{
}

template <typename Describe, typename Draw>
void TGdRecordingCanvas::Log(TGdCanvasOp op, Describe describe, Draw draw)
{
    // Only depth 0 is recorded. The drawing state is read before draw runs, so the record shows
    // the state at the time of the call.
    if (FDepth == 0) {
        TGdCanvasCall call;
        call.Op = op;
        call.Font = GetFont();
        call.Pen = GetPen();
        call.Brush = GetBrush();
        call.ClipBox = ClipBox();
        describe(call);
        // The record is pushed before drawing, so a nested TextOut finds its DrawText at
        // FCalls.back().
        FCalls.push_back(std::move(call));
    }
    // The guard raises FDepth only around draw and lowers it again even if draw throws, so a
    // failed call does not stop later calls from being recorded.
    struct TDepthGuard {
        int& Depth;
        explicit TDepthGuard(int& depth) : Depth(depth) { ++Depth; }
        ~TDepthGuard() { --Depth; }
    } guard(FDepth);
    draw();
}

// The pointers point into FCalls; a later recorded call may reallocate it, and ClearCalls empties
// it, either of which leaves them dangling.
std::vector<const TGdCanvasCall*> TGdRecordingCanvas::CallsOf(TGdCanvasOp op) const
{
    std::vector<const TGdCanvasCall*> found;
    for (const TGdCanvasCall& call : FCalls)
        if (call.Op == op) found.push_back(&call);
    return found;
}

std::vector<TGdTextRun> TGdRecordingCanvas::TextRuns() const
{
    std::vector<TGdTextRun> runs;
    // Lines drawn inside a DrawText appear only through that call's Runs, because the nested
    // TextOut does not record itself.
    for (const TGdCanvasCall& call : FCalls) runs.insert(runs.end(), call.Runs.begin(), call.Runs.end());
    return runs;
}

const TGdCanvasCall* TGdRecordingCanvas::FindText(WideStringView text) const
{
    // Compares whole runs for equality, so a line that only contains the text does not match; the
    // first match in recording order wins.
    for (const TGdCanvasCall& call : FCalls)
        for (const TGdTextRun& run : call.Runs)
            if (run.Text == text) return &call;
    return nullptr;
}

void TGdRecordingCanvas::FillRect(const TRect& rect)
{
    Log(TGdCanvasOp::coFillRect, [&](TGdCanvasCall& c) { c.Rect = rect; }, [&] { TGdRasterCanvas::FillRect(rect); });
}

void TGdRecordingCanvas::FrameRect(const TRect& rect)
{
    Log(TGdCanvasOp::coFrameRect, [&](TGdCanvasCall& c) { c.Rect = rect; }, [&] { TGdRasterCanvas::FrameRect(rect); });
}

void TGdRecordingCanvas::Rectangle(const TRect& rect)
{
    Log(TGdCanvasOp::coRectangle, [&](TGdCanvasCall& c) { c.Rect = rect; }, [&] { TGdRasterCanvas::Rectangle(rect); });
}

void TGdRecordingCanvas::Polygon(const std::vector<TPoint>& points)
{
    // The braces wrap the single point list as a one-element outer list, the shape PolyPolyline
    // fills with several.
    Log(TGdCanvasOp::coPolygon, [&](TGdCanvasCall& c) { c.Points = {points}; },
        [&] { TGdRasterCanvas::Polygon(points); });
}

void TGdRecordingCanvas::Polyline(const std::vector<TPoint>& points)
{
    Log(TGdCanvasOp::coPolyline, [&](TGdCanvasCall& c) { c.Points = {points}; },
        [&] { TGdRasterCanvas::Polyline(points); });
}

void TGdRecordingCanvas::PolyPolyline(const std::vector<std::vector<TPoint>>& lines)
{
    Log(TGdCanvasOp::coPolyPolyline, [&](TGdCanvasCall& c) { c.Points = lines; },
        [&] { TGdRasterCanvas::PolyPolyline(lines); });
}

void TGdRecordingCanvas::GradientFill(const TRect& rect, TColor from, TColor to, TGdGradientDirection direction)
{
    Log(
        TGdCanvasOp::coGradientFill,
        [&](TGdCanvasCall& c) {
            c.Rect = rect;
            c.From = from;
            c.To = to;
            c.Direction = direction;
        },
        [&] { TGdRasterCanvas::GradientFill(rect, from, to, direction); });
}

void TGdRecordingCanvas::DrawGlyph(const TRect& rect, TGdGlyphKind kind, TGdGlyphState state)
{
    Log(
        TGdCanvasOp::coDrawGlyph,
        [&](TGdCanvasCall& c) {
            c.Rect = rect;
            c.Glyph = kind;
            c.GlyphState = state;
        },
        [&] { TGdRasterCanvas::DrawGlyph(rect, kind, state); });
}

void TGdRecordingCanvas::TextOut(int x, int y, WideStringView text)
{
    // Nested in DrawText, the line belongs to that call's runs.
    if (FDepth > 0 && !FCalls.empty() && FCalls.back().Op == TGdCanvasOp::coDrawText)
        FCalls.back().Runs.push_back({{x, y}, WideString(text)});
    // At depth above 0 this only draws; at depth 0 it becomes a TextOut record of its own.
    Log(
        TGdCanvasOp::coTextOut,
        [&](TGdCanvasCall& c) {
            // The rectangle is built from the position, the measured text width and the font
            // height; the surface itself holds no glyph pixels to check.
            c.Rect = Bounds(x, y, TextWidth(text), GetFontMetrics().Height);
            c.Text = text;
            c.Runs = {{{x, y}, WideString(text)}};
        },
        [&] { TGdRasterCanvas::TextOut(x, y, text); });
}

int TGdRecordingCanvas::DrawText(WideStringView text, TRect& rect, unsigned flags)
{
    int height = 0;
    // rect is an in/out parameter of the base DrawText, so a copy keeps the rectangle exactly as
    // the caller passed it.
    const TRect given = rect;
    Log(
        TGdCanvasOp::coDrawText,
        [&](TGdCanvasCall& c) {
            c.Rect = given;
            c.Text = text;
            c.Flags = flags;
        },
        [&] { height = TGdRasterCanvas::DrawText(text, rect, flags); });
    return height;
}

void TGdRecordingCanvas::PaintRegion(const TGdRegion& region)
{
    Log(TGdCanvasOp::coPaintRegion, [&](TGdCanvasCall& c) { c.Region = region; },
        [&] { TGdRasterCanvas::PaintRegion(region); });
}

void TGdRecordingCanvas::InvertRegion(const TGdRegion& region)
{
    Log(TGdCanvasOp::coInvertRegion, [&](TGdCanvasCall& c) { c.Region = region; },
        [&] { TGdRasterCanvas::InvertRegion(region); });
}

void TGdRecordingCanvas::InvertRect(const TRect& rect)
{
    Log(TGdCanvasOp::coInvertRect, [&](TGdCanvasCall& c) { c.Rect = rect; }, [&] { TGdRasterCanvas::InvertRect(rect); });
}

void TGdRecordingCanvas::PatternInvert(const TRect& rect)
{
    Log(TGdCanvasOp::coPatternInvert, [&](TGdCanvasCall& c) { c.Rect = rect; },
        [&] { TGdRasterCanvas::PatternInvert(rect); });
}

void TGdRecordingCanvas::BlendRect(const TRect& rect, TColor color, int keep)
{
    Log(TGdCanvasOp::coBlendRect,
        [&](TGdCanvasCall& c) {
            c.Rect = rect;
            // A blend has no second colour, so its colour goes in From and To keeps clNone.
            c.From = color;
            c.Keep = keep;
        },
        [&] { TGdRasterCanvas::BlendRect(rect, color, keep); });
}

void TGdRecordingCanvas::DrawBitmap(const TRect& dest, const TGdBitmap& bitmap, const TRect& source)
{
    // Only the destination rectangle is kept; the bitmap and source rectangle are not recorded.
    Log(TGdCanvasOp::coDrawBitmap, [&](TGdCanvasCall& c) { c.Rect = dest; },
        [&] { TGdRasterCanvas::DrawBitmap(dest, bitmap, source); });
}

void TGdRecordingCanvas::DrawPicture(const TRect& dest, const TGdPicture& picture)
{
    Log(TGdCanvasOp::coDrawPicture, [&](TGdCanvasCall& c) { c.Rect = dest; },
        [&] { TGdRasterCanvas::DrawPicture(dest, picture); });
}
