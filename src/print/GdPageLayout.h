#pragma once

#include "platform/Geometry.h"

#include <array>
#include <cstdint>

// The geometry of a printed page, kept in inches and turned into device pixels for the device
// at hand: margins, paper, the printable area between them and the header and footer bands.
class TGdPageLayout {
public:
    enum TMargin : std::uint8_t { mLeft, mTop, mRight, mBottom, mHeader, mFooter };

    double GetMarginInch(TMargin Margin) const { return FMarginsInch[Margin]; }
    void SetMarginInch(TMargin Margin, double Inches) { FMarginsInch[Margin] = Inches; }
    double GetPaperWidthInch() const { return FPaperWidthInch; }
    double GetPaperHeightInch() const { return FPaperHeightInch; }
    void SetPaperInch(double Width, double Height);
    bool GetHorzAlignCenter() const { return FHorzAlignCenter; }
    void SetHorzAlignCenter(bool Value) { FHorzAlignCenter = Value; }
    bool GetVertAlignCenter() const { return FVertAlignCenter; }
    void SetVertAlignCenter(bool Value) { FVertAlignCenter = Value; }
    int GetPixelsPerInchX() const { return FPixelsPerInchX; }
    int GetPixelsPerInchY() const { return FPixelsPerInchY; }
    void SetPixelsPerInch(int X, int Y);

    // In device pixels, rounded to nearest.
    int MarginPixels(TMargin Margin) const;
    TSize PaperPixels() const;
    // Between the margins, below the header band and above the footer band.
    TRect PrintableRect() const;
    TRect HeaderBand() const;
    TRect FooterBand() const;
    // The printable size in twips, which pages are cut against.
    std::int64_t PrintableWidthTwips() const;
    std::int64_t PrintableHeightTwips() const;

private:
    std::array<double, 6> FMarginsInch{0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    double FPaperWidthInch = 8.27;
    double FPaperHeightInch = 11.69;
    bool FHorzAlignCenter = true;
    bool FVertAlignCenter = false;
    int FPixelsPerInchX = 96;
    int FPixelsPerInchY = 96;
};
