/*
 * Resets a page setup to the main window's plain printing defaults. It sets default margins,
 * clears the title rows and columns, grid lines, titles, header and footer, and sets the paper to
 * 210 x 297 mm.
 */
#include "app/VelaWindowPrinter.h"

#include "cells/GdPageSetup.h"

void ApplyWindowPrinterSettings(TGdCustomPageSetup& Settings)
{
    Settings.GetMargins() = TGdPageMargins();
    TGdPrintGridRange& bounds = Settings.GetPrintBounds();
    bounds.TopTitleRowCount = 0;
    bounds.BottomTitleRowCount = 0;
    bounds.LeftTitleColCount = 0;
    bounds.RightTitleColCount = 0;
    Settings.SetIsPrintGridLines(false);
    Settings.SetCenterHorzAlign(false);
    Settings.GetReportTitles().Clear();
    Settings.GetPageHeader().Clear();
    Settings.GetPageFooter().Clear();
    Settings.SetPaperWidthMM(210);
    Settings.SetPaperHeightMM(297);
}
