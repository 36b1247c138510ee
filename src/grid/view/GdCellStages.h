#pragma once

#include "grid/GXGrid.h"
#include "grid/view/GdCellPaint.h"

// The steps of drawing one position that the screen and the printer share.

// Offers a stage to the grid's OnDrawCell; whether the default drawing goes ahead.
bool CustomDrawCell(const TGdCellPaint& Paint, TGxCustomDrawStage Stage);
// The background colour of a data position (after OnCellGetColor); clNone: none of its own.
TColor CellBackgroundColor(const TGdCellPaint& Paint);
// The pre-paint hook, the cell class's own drawing unless the hook suppressed it, the post-paint hook.
void PaintCellStages(const TGdCellPaint& Paint);
