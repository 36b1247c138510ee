/*
 * Paints one cell at Col, Row in printing mode into Rect, clipped to Rect so the cell cannot draw
 * outside it, then gives back the canvas state.
 */
#include "grid/GXGrid.h"
#include "grid/view/GdCellPaint.h"

void TGdCustomGrid::PaintCell(TGdCanvas& Canvas, const TRect& Rect, int Col, int Row, int Scale)
{
    const TGdCell* cell = FindCell(Col, Row);
    TGdCellPaint paint{*this, Canvas, Rect, Col, Row, cell};
    paint.Scale = Scale;
    paint.Printing = true;
    // A position without its own cell is painted by the class the grid gives for that column and
    // row.
    const TGdCellClass& cellClass = cell ? cell->GetClass() : GetCellClass(Col, Row);
    Canvas.SaveState();
    Canvas.IntersectClipRect(Rect);
    cellClass.Paint(paint);
    Canvas.RestoreState();
}
