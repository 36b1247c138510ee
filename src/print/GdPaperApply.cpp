/*
 * Turns a page setup into paper millimetres and printer settings. A standard paper code maps to
 * its published size, and any other code to the setup's own width and height after a range check.
 * ApplyPaperToPrinter then sends that size, the orientation and the colour mode to the printer.
 */
#include "print/GdPaperApply.h"

#include "cells/GdPageSetup.h"
#include "platform/GdError.h"
#include "platform/GdPrinter.h"
#include "platform/GdPrinterPapers.h"

#include <cmath>

namespace {

bool SaneSide(double MM) { return std::isfinite(MM) && MM > 0 && MM <= MaxPaperMM; }

} // namespace

TGdPaperSizeMM SetupPaperSize(const TGdCustomPageSetup& Setup)
{
    if (const std::optional<TGdPaperMM> standard = StandardPaperSize(Setup.GetPaperSize()))
        return {standard->Width, standard->Height};
    const TGdPaperSizeMM paper{Setup.GetPaperWidthMM(), Setup.GetPaperHeightMM()};
    // Only custom sizes are range-checked; a standard code's size comes straight from the table.
    if (!SaneSide(paper.Width) || !SaneSide(paper.Height)) throw EGdError(u"纸张大小无效: 宽和高须在 0 到 5080 毫米之间");
    return paper;
}

double SaneMarginMM(double MM)
{
    // NaN or infinity becomes 0 before clamping, because comparisons with NaN are false and clamp
    // would return it unchanged.
    if (!std::isfinite(MM)) return 0;
    return std::clamp(MM, 0.0, MaxPaperMM);
}

void ApplyPaperToPrinter(const TGdCustomPageSetup& Setup, IGdPrinter& Printer)
{
    const TGdPaperSizeMM paper = SetupPaperSize(Setup);
    // Any code without a published size is sent as PaperCodeCustom together with its millimetres.
    const int code = StandardPaperSize(Setup.GetPaperSize()) ? Setup.GetPaperSize() : IGdPrinter::PaperCodeCustom;
    Printer.SetPaper(code, paper.Width, paper.Height);
    Printer.SetLandscape(Setup.GetOrientation() == TGdPrinterOrientation::poLandscape);
    Printer.SetColorMode(Setup.GetMonochrome() ? TGdPrinterColorMode::pcmGrayScale : TGdPrinterColorMode::pcmColor);
}
