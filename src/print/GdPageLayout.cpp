/*
 * Turns page geometry kept in inches into device pixels at the layout's resolution, and the
 * printable area into twips for pagination. Left and right margins use the horizontal resolution;
 * the other margins use the vertical one.
 */
#include "print/GdPageLayout.h"

#include "print/GdPrintUnits.h"

#include <cmath>

namespace {

int InchesToPixels(double Inches, int PixelsPerInch)
{
    // Rounded to nearest and clamped to ±2e9 so the cast to int cannot overflow. For example, 0.5
    // in at 96 gives 48 pixels.
    return static_cast<int>(std::clamp(std::round(Inches * PixelsPerInch), -2.0e9, 2.0e9));
}

} // namespace

void TGdPageLayout::SetPaperInch(double Width, double Height)
{
    FPaperWidthInch = Width;
    FPaperHeightInch = Height;
}

void TGdPageLayout::SetPixelsPerInch(int X, int Y)
{
    FPixelsPerInchX = X;
    FPixelsPerInchY = Y;
}

int TGdPageLayout::MarginPixels(TMargin Margin) const
{
    const bool horizontal = Margin == mLeft || Margin == mRight;
    return InchesToPixels(FMarginsInch[Margin], horizontal ? FPixelsPerInchX : FPixelsPerInchY);
}

TSize TGdPageLayout::PaperPixels() const
{
    return {InchesToPixels(FPaperWidthInch, FPixelsPerInchX), InchesToPixels(FPaperHeightInch, FPixelsPerInchY)};
}

TRect TGdPageLayout::PrintableRect() const
{
    const TSize paper = PaperPixels();
    // The header band lies between the top margin and this area; the footer band lies between this
    // area and the bottom margin.
    return {MarginPixels(mLeft), MarginPixels(mTop) + MarginPixels(mHeader), paper.cx - MarginPixels(mRight),
            paper.cy - MarginPixels(mBottom) - MarginPixels(mFooter)};
}

TRect TGdPageLayout::HeaderBand() const
{
    const TSize paper = PaperPixels();
    return {MarginPixels(mLeft), MarginPixels(mTop), paper.cx - MarginPixels(mRight), MarginPixels(mTop) + MarginPixels(mHeader)};
}

TRect TGdPageLayout::FooterBand() const
{
    const TSize paper = PaperPixels();
    return {MarginPixels(mLeft), paper.cy - MarginPixels(mBottom) - MarginPixels(mFooter), paper.cx - MarginPixels(mRight),
            paper.cy - MarginPixels(mBottom)};
}

std::int64_t TGdPageLayout::PrintableWidthTwips() const
{
    // With the defaults, (8.27 − 0.5 − 0.5) × 1440 = 10468.8, which rounds to 10469 twips.
    return std::llround((FPaperWidthInch - FMarginsInch[mLeft] - FMarginsInch[mRight]) * TwipsPerInch);
}

std::int64_t TGdPageLayout::PrintableHeightTwips() const
{
    return std::llround((FPaperHeightInch - FMarginsInch[mTop] - FMarginsInch[mHeader] - FMarginsInch[mBottom] -
                         FMarginsInch[mFooter]) *
                        TwipsPerInch);
}
