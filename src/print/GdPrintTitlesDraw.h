#pragma once

#include "cells/GdPrintTitles.h"
#include "platform/GdCanvas.h"
#include "print/GdPrintFields.h"

// Which page of a job is drawn, for the items printed on the first or the last page only.
struct TGdPageInJob {
    bool First = true;
    bool Last = true;
};

// The page header in its band: a table of cells whose lines stack upward from the band's bottom,
// the highest row first; cells share a line per row and span one column of the table.
void DrawPageHeader(TGdCanvas& Canvas, const TGdPageColontitles& Header, const TRect& Band, TGdPageInJob Page,
                    const TGdPrintFieldValues& Fields);
// The page footer: lines stack downward from the band's top, the lowest row first; each cell
// spans from its column to the band's right edge.
void DrawPageFooter(TGdCanvas& Canvas, const TGdPageColontitles& Footer, const TRect& Band, TGdPageInJob Page,
                    const TGdPrintFieldValues& Fields);
// The report titles, one line each from Top down between Left and Right.
void DrawReportTitles(TGdCanvas& Canvas, const TGdReprotTitles& Titles, int Left, int Top, int Right, TGdPageInJob Page,
                      const TGdPrintFieldValues& Fields);
