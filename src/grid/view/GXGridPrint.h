#pragma once

#include "platform/GdCanvas.h"

#include <span>

class TGdCustomGrid;

// One rectangle of a grid's cells drawn onto a printed page: ColCount columns from FirstCol and
// RowCount rows from FirstRow, column k spanning ColEdges[k] .. ColEdges[k + 1] and row k
// RowEdges[k] .. RowEdges[k + 1] in device pixels.
struct TGdGridPrintBlock {
    int FirstCol = 0;
    int FirstRow = 0;
    int ColCount = 0;
    int RowCount = 0;
    std::span<const int> ColEdges;
    std::span<const int> RowEdges;
    int GridLineWidth = 0; // device pixels; 0: no grid lines
    int Scale = 100;       // the cells' pixel constants in percent (device over screen resolution, times the zoom)
    int PixelsPerInch = 96; // of the canvas's fonts, for the border pens
    bool PrintButtons = false; // the drop-down and spin buttons of cells
};

// Draws the block in the grid's printing state, each stage for every position before the next:
// the backgrounds where they differ from the grid's colour, the grid lines, the contents (not for
// styles that do not print) through the same stages as the screen, then the borders. A merge draws once over its part inside the block;
// its content only where its main cell lies in the block.
void PrintGridBlock(TGdCustomGrid& Grid, TGdCanvas& Canvas, const TGdGridPrintBlock& Block);
