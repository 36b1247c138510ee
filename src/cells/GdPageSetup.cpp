/*
 * Copies page setups whole and keeps the print zoom in range; the sheet setup changes two
 * defaults.
 */
#include "cells/GdPageSetup.h"

#include <algorithm>

void TGdCustomPageSetup::Assign(const TGdCustomPageSetup& Source)
{
    FValues = Source.FValues;
    FMargins = Source.FMargins;
    FPrintBounds = Source.FPrintBounds;
    // The three title collections are copied through their own Assign, item by item.
    FReportTitles.Assign(Source.FReportTitles);
    FPageHeader.Assign(Source.FPageHeader);
    FPageFooter.Assign(Source.FPageFooter);
}

// Out-of-range values are clamped, not refused: 5 becomes 10 and 800 becomes 500.
void TGdCustomPageSetup::SetZoom(int Percent) { FValues.Zoom = std::clamp(Percent, MinZoom, MaxZoom); }

TVelaSheetPageSetup::TVelaSheetPageSetup()
{
    SetIsPrintGridLines(true);
    SetGridLineTwips(8);
}
