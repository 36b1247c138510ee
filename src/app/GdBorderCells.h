#pragma once

// The border page and the selected cells: the lines the cells have and what OK writes.
#include "app/GdBorderHelper.h"

class TGdCustomGrid;

// The lines of the selection's ranges: a line is present when every cell that holds it has it in
// one style and colour, mixed when some have it and others lack it or differ. Edges count only
// on the cells at the range's edge; a cell's right and bottom lines inside the range count as the
// inner lines. Only stored cells are read; a position without a cell has no line.
TGdBorderHelper ReadSelectionBorders(TGdCustomGrid& Sheet);

// Writes the changed lines to the selection's ranges; mixed lines stay as the cells have them.
void ApplyBorders(const TGdBorderHelper& Borders, TGdCustomGrid& Sheet);
