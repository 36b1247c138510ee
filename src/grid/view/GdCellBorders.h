#pragma once

#include "platform/GdCanvas.h"
#include "style/GdGridStyle.h"

// Draws the ten border lines of a style around and across a cell. Cell is the cell's pixel
// rectangle from its left grid line to its right one (Right and Bottom are the positions of the
// right and bottom grid lines). A line without a colour of its own takes DefaultColor.
void DrawCellBorders(TGdCanvas& Canvas, const TRect& Cell, const TGdGridStyle& Style, TColor DefaultColor,
                     int PixelsPerInch = ScreenPixelsPerInch);
// Whether a style has any border line.
bool HasCellBorders(const TGdGridStyle& Style);
