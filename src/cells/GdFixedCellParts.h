#pragma once

#include "grid/view/GdCellPaint.h"
#include "grid/view/GdFixedCellStyle.h"

// What the header cell classes share.

// Highlighted: a row header of the last header column beside selected rows, or a cell of the
// last header row over selected columns (when there is more than one data column). Hot: under
// the mouse.
TGdFixedCellState FixedCellState(const TGdCellPaint& Paint);
// The cell's own text, else the automatic label of the last header row or column.
WideString FixedCellCaption(const TGdCellPaint& Paint);
// The same for a header position whose own text is OwnText.
WideString FixedCellCaptionAt(const TGdCustomGrid& Grid, int Col, int Row, WideString OwnText);
// The caption in the header font colour with the cell's alignment and wrapping (transparent).
void PaintFixedCellCaption(const TGdCellPaint& Paint);
// Caption drawn in Font with the cell's alignment and wrapping (transparent), offered to the
// grid's text-drawing event first.
void PaintFixedCellText(const TGdCellPaint& Paint, const WideString& Caption, const TGdFont& Font);
// A vertical gradient over Rect from Color lightened by the header style's GradientStart to it
// lightened by GradientStop.
void PaintLightenedGradient(const TGdCellPaint& Paint, const TRect& Rect, TColor Color);

// What is drawn over a column header of the last header row after its caption.
using TGdFixedCellDecoration = void (*)(const TGdCellPaint& Paint);
// The decoration hook of the header cell object at the position (nothing without one).
void CallDecorationHook(const TGdCellPaint& Paint);
// A header position painted as TGxProFixedCell paints it, decorated by Decorate.
void PaintProFixedCell(const TGdCellPaint& Paint, TGdFixedCellDecoration Decorate);
