/*
 * Runs the shared canvas contract on the Qt canvas and adds Qt-only checks. CJK text must stay
 * inside its rectangle, and painting on a 600 dpi PDF writer must scale fonts to the device.
 * Drawing on an empty bitmap must have no effect, and themed check boxes must differ by state.
 */
#include "support/CanvasContract.h"
#include "platform/qt/QtCanvas.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// A Qt canvas painting into a white bitmap, read back pixel by pixel; the classic palette keeps
// system colours the same as headless.
class TQtSurface final : public TCanvasUnderTest {
public:
    // FBitmap is declared before FCanvas, so it exists when the canvas is built to paint into it.
    TQtSurface(int width, int height) : FBitmap(width, height), FCanvas(FBitmap, ClassicPalette()) {}
    TGdCanvas& Canvas() override { return FCanvas; }
    TColor Pixel(int x, int y) override { return FBitmap.Pixel(x, y); }

private:
    TGdBitmap FBitmap;
    TGdQtCanvas FCanvas;
};

INSTANTIATE_TEST_SUITE_P(Qt, CanvasContract, testing::Values(TCanvasFactory([](int width, int height) {
                             return std::make_unique<TQtSurface>(width, height);
                         })),
                         [](const testing::TestParamInfo<TCanvasFactory>&) { return "Qt"; });

TEST(QtCanvas, DrawsTextWithTheSubstitutedFontsWithinItsRectangle)
{
    TGdBitmap bitmap(120, 40);
    {
        TGdQtCanvas canvas(bitmap, ClassicPalette());
        TGdFont font;
        font.SetColor(clBlack);
        canvas.SetFont(font);
        canvas.SetBrush(TGdBrush::Clear());
        TRect rect{10, 10, 110, 30};
        canvas.DrawText(u"中文 Text", rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    // Counts every non-white pixel, and each one must fall inside the text rectangle.
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            if (bitmap.Pixel(x, y) == clWhite) continue;
            ++inked;
            EXPECT_TRUE(TRect({10, 10, 110, 30}).Contains({x, y})) << x << "," << y;
        }
    EXPECT_GT(inked, 20); // the CJK font is installed and drew glyphs
}

TEST(QtCanvas, PaintsOnAHighResolutionDeviceWithPrinterSizedFonts)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        TGdQtCanvas canvas(writer, ClassicPalette());
        // The width is measured at the default resolution, before the font is scaled to the
        // printer.
        const int screenWidth = canvas.TextWidth(u"合计 Total");
        canvas.SetFontPixelsPerInch(writer.resolution()); // as the printer canvas does
        // The expected width scales by 600 / 96 with a tolerance of a quarter of the screen width;
        // for a screen width of 64, that is 400 give or take 16.
        EXPECT_NEAR(canvas.TextWidth(u"合计 Total"), screenWidth * 600 / 96, screenWidth / 4);
        // The clip box covers the whole page in device pixels.
        EXPECT_EQ(canvas.ClipBox(), (TRect{0, 0, writer.width(), writer.height()}));
        TRect rect{600, 600, 3000, 900};
        canvas.DrawText(u"第1页", rect, DT_SINGLELINE | DT_CENTER);
        canvas.SetPen({clBlack, 6, TPenStyle::psDashDot});
        canvas.PolyPolyline({{{600, 1000}, {3000, 1000}}});
    }
    // The file is complete once the writer is destroyed at the end of the scope, and its size
    // shows that content was written.
    EXPECT_GT(QFileInfo(path).size(), 500);
}

TEST(QtCanvas, AnEmptyBitmapTakesDrawingWithoutEffect)
{
    // A default-constructed bitmap has no pixels, so the fills are ignored and the clip box is
    // empty.
    TGdBitmap empty;
    TGdQtCanvas canvas(empty, ClassicPalette());
    canvas.SetBrush(TGdBrush::Solid(clRed));
    canvas.FillRect({0, 0, 10, 10});
    canvas.InvertRect({0, 0, 10, 10});
    EXPECT_TRUE(canvas.ClipBox().IsEmpty());
}

TEST(QtCanvas, ThemedGlyphsShowTheirState)
{
    TGdBitmap plain(20, 20);
    TGdBitmap checked(20, 20);
    {
        TGdQtCanvas a(plain, ClassicPalette());
        TGdQtCanvas b(checked, ClassicPalette());
        a.DrawGlyph({2, 2, 15, 15}, TGdGlyphKind::gkCheckBox, {});
        b.DrawGlyph({2, 2, 15, 15}, TGdGlyphKind::gkCheckBox, {gsChecked});
    }
    EXPECT_NE(plain, checked);
}

} // namespace
