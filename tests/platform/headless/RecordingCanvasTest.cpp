/*
 * Tests the recording canvas's text layout and call recording: single-line alignment, word breaks
 * with clipping, DT_CALCRECT measuring, and prefix and tab handling. It also checks the recorded
 * calls with their drawing objects and clip, and that classic glyphs show their state.
 */
#include "platform/headless/RecordingCanvas.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a text run as its position and UTF-8 text in failure messages.
void PrintTo(const TGdTextRun& run, std::ostream* out)
{
    *out << '(' << run.Position.X << ", " << run.Position.Y << ") " << WideToUtf8(run.Text);
}

namespace {

// The default font measures 6 pixels per Latin character and 12 per line.
struct TAlignCase {
    // One horizontal and one vertical DT_ flag.
    unsigned Flags;
    TPoint Expected; // where "ab" (12 x 12) lands in the rectangle (10, 20, 70, 60)
};

TEST(RecordingCanvas, DrawTextPlacesASingleLineInAllNineAlignments)
{
    // The rectangle is 60 by 40. Centred x is 10 + (60 - 12) / 2 = 34 and right x is 70 - 12 = 58;
    // centred y is 20 + (40 - 12) / 2 = 34 and bottom y is 60 - 12 = 48.
    const TAlignCase cases[] = {
        {DT_LEFT | DT_TOP, {10, 20}},    {DT_CENTER | DT_TOP, {34, 20}},    {DT_RIGHT | DT_TOP, {58, 20}},
        {DT_LEFT | DT_VCENTER, {10, 34}}, {DT_CENTER | DT_VCENTER, {34, 34}}, {DT_RIGHT | DT_VCENTER, {58, 34}},
        {DT_LEFT | DT_BOTTOM, {10, 48}}, {DT_CENTER | DT_BOTTOM, {34, 48}}, {DT_RIGHT | DT_BOTTOM, {58, 48}},
    };
    for (const TAlignCase& c : cases) {
        TGdRecordingCanvas canvas;
        TRect rect{10, 20, 70, 60};
        canvas.DrawText(u"ab", rect, c.Flags | DT_SINGLELINE | DT_NOPREFIX);
        ASSERT_EQ(canvas.TextRuns().size(), 1u);
        EXPECT_EQ(canvas.TextRuns()[0].Position, c.Expected) << "flags " << c.Flags;
        // The recorded call keeps the whole rectangle passed in, not the run's position.
        const TGdCanvasCall* call = canvas.FindText(u"ab");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->Op, TGdCanvasOp::coDrawText);
        EXPECT_EQ(call->Rect, (TRect{10, 20, 70, 60}));
    }
}

TEST(RecordingCanvas, WordBreakStacksLinesAndClipsToTheRectangle)
{
    TGdRecordingCanvas canvas;
    canvas.SetBrush(TGdBrush::Solid(clRed)); // opaque text fills its background on the raster
    TRect rect{0, 0, 36, 20};
    // The rectangle fits 6 characters. "one two" needs 42 pixels, so each word gets a line: "one"
    // is centred at (36 - 18) / 2 = 9 and "three" at (36 - 30) / 2 = 3. Three lines of 12 give 36,
    // even though the rectangle is only 20 tall.
    const int height = canvas.DrawText(u"one two three", rect, DT_WORDBREAK | DT_CENTER);
    EXPECT_EQ(height, 36);
    const std::vector<TGdTextRun> expected = {{{9, 0}, u"one"}, {{9, 12}, u"two"}, {{3, 24}, u"three"}};
    EXPECT_EQ(canvas.TextRuns(), expected);
    // Row 19 is in the second line (rows 12 to 24) and inside the rectangle, so the red background
    // shows there.
    EXPECT_EQ(canvas.Pixel(10, 19), clRed);
    EXPECT_EQ(canvas.Pixel(10, 20), clWhite); // the third line is clipped at the bottom
    EXPECT_EQ(canvas.Calls().size(), 1u);    // the lines belong to the one DrawText call
}

TEST(RecordingCanvas, CalcRectMeasuresWithoutDrawing)
{
    TGdRecordingCanvas canvas;
    TRect rect{5, 5, 5, 5};
    // The widest line, "abc", is 18 pixels, and two lines are 24 tall, so the rectangle grows to
    // right 5 + 18 = 23 and bottom 5 + 24 = 29.
    EXPECT_EQ(canvas.DrawText(u"abc\nde", rect, DT_CALCRECT), 24);
    EXPECT_EQ(rect, (TRect{5, 5, 23, 29}));
    EXPECT_TRUE(canvas.TextRuns().empty());
}

TEST(RecordingCanvas, PrefixesAndTabs)
{
    TGdRecordingCanvas canvas;
    TRect rect{0, 0, 200, 20};
    // A single & is dropped as a prefix marker, and && becomes one &.
    canvas.DrawText(u"&Save && close", rect, DT_SINGLELINE);
    canvas.DrawText(u"a&b", rect, DT_SINGLELINE | DT_NOPREFIX);
    // "ab" starts at 0 and "c" at the first tab stop, 48, as separate runs.
    canvas.DrawText(u"ab\tc", rect, DT_SINGLELINE | DT_EXPANDTABS); // tab stops every 8 x 6 pixels
    const std::vector<TGdTextRun> expected = {
        {{0, 0}, u"Save & close"}, {{0, 0}, u"a&b"}, {{0, 0}, u"ab"}, {{48, 0}, u"c"}};
    EXPECT_EQ(canvas.TextRuns(), expected);
}

TEST(RecordingCanvas, RecordsCallsWithTheirDrawingObjectsAndClip)
{
    TGdRecordingCanvas canvas;
    canvas.IntersectClipRect({0, 0, 50, 50});
    canvas.SetBrush(TGdBrush::Solid(clBtnFace));
    canvas.FillRect({1, 2, 3, 4});
    canvas.DrawGlyph({10, 10, 23, 23}, TGdGlyphKind::gkCheckBox, {gsChecked, gsHot});
    canvas.GradientFill({0, 0, 10, 10}, clWhite, clBlack, TGdGradientDirection::gdVertical);
    canvas.SetPen({clRed, 2, TPenStyle::psDash});
    canvas.PolyPolyline({{{0, 0}, {5, 0}}, {{0, 3}, {5, 3}}});

    // The four calls are FillRect, DrawGlyph, GradientFill and PolyPolyline.
    ASSERT_EQ(canvas.Calls().size(), 4u); // the pieces of the glyph and the gradient are not recorded
    const TGdCanvasCall& fill = canvas.Calls()[0];
    EXPECT_EQ(fill.Op, TGdCanvasOp::coFillRect);
    EXPECT_EQ(fill.Rect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(fill.Brush.Color, clBtnFace);
    // Each call records the clip box in force when it was made.
    EXPECT_EQ(fill.ClipBox, (TRect{0, 0, 50, 50}));

    const std::vector<const TGdCanvasCall*> glyphs = canvas.CallsOf(TGdCanvasOp::coDrawGlyph);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0]->GlyphState, (TGdGlyphState{gsChecked, gsHot}));
    EXPECT_EQ(canvas.Pixel(16, 16), clBlack); // the classic tick reached the raster

    const TGdCanvasCall& lines = canvas.Calls()[3];
    EXPECT_EQ(lines.Op, TGdCanvasOp::coPolyPolyline);
    EXPECT_EQ(lines.Points.size(), 2u);
    EXPECT_EQ(lines.Pen, (TGdPen{clRed, 2, TPenStyle::psDash}));
}

TEST(RecordingCanvas, ClassicGlyphsShowTheirState)
{
    for (const TGdGlyphKind kind : {TGdGlyphKind::gkRadioButton, TGdGlyphKind::gkCheckBox}) {
        TGdRecordingCanvas plain;
        TGdRecordingCanvas checked;
        plain.DrawGlyph({0, 0, 13, 13}, kind, {});
        checked.DrawGlyph({0, 0, 13, 13}, kind, {gsChecked});
        EXPECT_NE(plain.Bitmap(), checked.Bitmap());
        // Pixel (13, 13) is just outside the rectangle {0, 0, 13, 13}.
        EXPECT_EQ(plain.Pixel(13, 13), clWhite); // nothing outside the rectangle
    }
    TGdRecordingCanvas up;
    TGdRecordingCanvas pressed;
    up.DrawGlyph({0, 0, 17, 17}, TGdGlyphKind::gkComboButton, {});
    pressed.DrawGlyph({0, 0, 17, 17}, TGdGlyphKind::gkComboButton, {gsPressed});
    EXPECT_NE(up.Bitmap(), pressed.Bitmap());
}

} // namespace
