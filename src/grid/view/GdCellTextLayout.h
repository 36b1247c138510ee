#pragma once

#include "platform/GdTextMetrics.h"

// Measuring a cell's text the way it is drawn: a wrapping text, or one with line breaks, is
// broken by the shared line breaker at Width and takes lines x (height + leading) + descent -
// leading; any other text one line. One pixel is added, scaled by the font's resolution over the
// screen's.
int CellTextHeight(const IGdTextMetrics& Metrics, const TGdFont& Font, WideStringView Text, int Width, bool Wrap);

// The width a column needs for a cell's text: its widest line (lines end at line feeds; only the
// lines that start within ShownHeight pixels count, the first always) plus 2 x (2 scaled by the font's resolution
// over the screen's) + 5.
int CellTextFitWidth(const IGdTextMetrics& Metrics, const TGdFont& Font, WideStringView Text, int ShownHeight);
