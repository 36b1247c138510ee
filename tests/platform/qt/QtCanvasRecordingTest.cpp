/*
 * Checks that the Qt canvas gives the same pixels whether it paints straight into an image or
 * records into a QPicture that is then played into an image. Each scene is one function run
 * against both paths. The test compares every pixel of the two 160 by 90 results and expects no
 * difference.
 */
#include "platform/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <functional>

namespace {

// Both paths use this size, so their pixels can be compared one to one.
constexpr int Width = 160;
constexpr int Height = 90;

using TScene = std::function<void(TGdCanvas&)>;

// Both paths start from the same white RGB32 background.
QImage Blank()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The scene painted straight into an image.
QImage PaintedDirectly(const TScene& Scene)
{
    QImage image = Blank();
    {
        // The canvas is destroyed at the end of this scope, before the image is returned.
        TGdQtCanvas canvas(image, ClassicPalette());
        Scene(canvas);
    }
    return image;
}

// The scene recorded as a picture (where the canvas holds back state and fills), then played
// into an image.
QImage PaintedThroughARecording(const TScene& Scene)
{
    // The picture is complete once the canvas ends; it is then played onto a blank image, and the
    // painter is ended before the image is returned.
    QPicture picture;
    {
        TGdQtCanvas canvas(picture, ClassicPalette());
        Scene(canvas);
    }
    QImage image = Blank();
    QPainter painter(&image);
    picture.play(&painter);
    painter.end();
    return image;
}

// The brush stays set after the fill, which later calls in a scene can rely on.
void FillWith(TGdCanvas& Canvas, TColor Color, const TRect& Rect)
{
    Canvas.SetBrush(TGdBrush::Solid(Color));
    Canvas.FillRect(Rect);
}

// With no style given, the font is plain black.
TGdFont BlackFont(TFontStyles Style = {})
{
    TGdFont font;
    font.SetColor(clBlack);
    font.SetStyle(Style);
    return font;
}

} // namespace

// A recording device gets fewer commands, never another picture: every scene plays back exactly
// as it paints directly.
TEST(QtCanvasRecording, PlaysBackAsPaintedDirectly)
{
    struct TCase {
        const char* Name;
        TScene Scene;
    };
    const TCase cases[] = {
        {"fills of alternating colours overlap in order",
         [](TGdCanvas& c) {
             FillWith(c, clRed, {10, 10, 60, 60});
             FillWith(c, clBlue, {30, 30, 90, 80});
             FillWith(c, clRed, {50, 20, 70, 40});
         }},
        {"a clip narrowing the fills after it and given back",
         [](TGdCanvas& c) {
             FillWith(c, clLime, {0, 0, 40, 40});
             // SaveState and RestoreState bracket the clip, so the red fill after it is not
             // clipped.
             c.SaveState();
             c.IntersectClipRect({20, 20, 60, 60});
             FillWith(c, clBlue, {0, 0, 100, 100}); // only inside the clip
             c.RestoreState();
             FillWith(c, clRed, {50, 50, 120, 70}); // over the clipped fill, outside the clip
         }},
        {"text cut by its clip, fills before and after it",
         [](TGdCanvas& c) {
             FillWith(c, clYellow, {10, 10, 150, 40});
             c.SetFont(BlackFont());
             c.SetBrush(TGdBrush::Clear());
             TRect narrow{12, 12, 50, 38};
             // The narrow rectangle and right alignment push the number against the clip's right
             // edge at 50.
             c.DrawText(u"1,234,567.89", narrow, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
             // The fill is made after the text, so both paths must keep that order where they
             // overlap.
             FillWith(c, clBlue, {48, 10, 52, 40}); // over the text's edge
         }},
        {"text inside its clip, and italic text",
         [](TGdCanvas& c) {
             c.SetBrush(TGdBrush::Clear());
             c.SetFont(BlackFont());
             TRect wide{5, 5, 155, 40};
             c.DrawText(u"中文 12.5", wide, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
             c.SetFont(BlackFont(TFontStyles{fsItalic}));
             TRect tight{5, 45, 40, 80};
             // The rectangle is 35 pixels wide, and right alignment sets the italic run against
             // its right edge.
             c.DrawText(u"Wfffff", tight, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
         }},
        {"lines batched with fills of their colour, a dashed line between",
         [](TGdCanvas& c) {
             c.SetPen({clBlack, 3, TPenStyle::psSolid});
             c.Polyline({{10, 10}, {150, 10}, {150, 80}});
             FillWith(c, clBlack, {20, 20, 30, 30});
             c.SetPen({clRed, 1, TPenStyle::psDot});
             c.Polyline({{5, 50}, {155, 50}});
             c.SetPen({clBlack, 1, TPenStyle::psSolid});
             c.Polyline({{10, 80}, {140, 20}}); // slanted: drawn by the painter's pen
             FillWith(c, clBlack, {60, 60, 70, 70});
         }},
        {"a moved origin",
         [](TGdCanvas& c) {
             FillWith(c, clRed, {0, 0, 20, 20});
             // After moving the origin by (40, 30), the blue fill lands at 40 to 60 by 30 to 50.
             // The clip is in moved coordinates, so the lime fill only reaches 45 to 55 by 35 to
             // 45.
             c.OffsetOrigin(40, 30);
             FillWith(c, clBlue, {0, 0, 20, 20});
             c.IntersectClipRect({5, 5, 15, 15});
             FillWith(c, clLime, {0, 0, 30, 30});
         }},
        {"everything clipped away",
         [](TGdCanvas& c) {
             // An empty clip leaves nothing drawable, so both images stay white.
             c.IntersectClipRect({});
             FillWith(c, clRed, {0, 0, 50, 50});
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage direct = PaintedDirectly(c.Scene);
        const QImage played = PaintedThroughARecording(c.Scene);
        // SCOPED_TRACE names the failing scene, and the count shows how many pixels differ.
        int differing = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (direct.pixel(x, y) != played.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}
