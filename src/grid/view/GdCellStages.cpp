/*
 * Runs the per-position drawing steps and computes a data position's background colour.
 * PaintCellStages calls OnDrawCell with cdPrePaint, lets the cell class paint only if the hook
 * allows it, then always calls cdPostPaint. CellBackgroundColor picks the locked-cell colour, else
 * the effective background with zebra striping, and lets OnCellGetColor change it last.
 */
#include "grid/view/GdCellStages.h"

bool CustomDrawCell(const TGdCellPaint& Paint, TGxCustomDrawStage Stage)
{
    TGdCustomGrid& grid = Paint.Grid;
    if (!grid.OnDrawCell) return true;
    bool defaultDraw = true;
    // Saved and restored around the event so a handler's pen, brush or font changes do not reach
    // the default drawing.
    Paint.Canvas.SaveState();
    grid.OnDrawCell(grid, Paint.Canvas, Paint.Rect, {Paint.Col, Paint.Row}, Stage, defaultDraw);
    Paint.Canvas.RestoreState();
    return defaultDraw;
}

TColor CellBackgroundColor(const TGdCellPaint& Paint)
{
    const TGdCustomGrid& grid = Paint.Grid;
    TColor color = clNone;
    if (grid.GetUseLockedCellColor() && Paint.Cell && Paint.Cell->GetStyle().Locked()) {
        const TGdGridStyle& own = Paint.Cell->GetStyle();
        // A locked cell with its own background keeps it; otherwise it takes the grid's locked
        // colour.
        color = (own.GetAttrMask() & agBackground) != 0 ? own.GetBgColor() : grid.GetLockedCellColor();
    } else {
        color = Paint.EffectiveStyle(TGdStyleGroup::sgBackground).GetBgColor();
        // Zebra colours replace only no colour or the default style's background; odd rows (1, 3,
        // ...) take the odd colour.
        if (grid.GetZebraRowColor() && (color == clNone || color == DefaultStyle().GetBgColor()))
            color = Paint.Row % 2 != 0 ? grid.GetOddRowColor() : grid.GetEvenRowColor();
    }
    if (grid.OnCellGetColor) grid.OnCellGetColor(Paint.Grid, {Paint.Col, Paint.Row}, color);
    return color;
}

void PaintCellStages(const TGdCellPaint& Paint)
{
    if (CustomDrawCell(Paint, cdPrePaint)) {
        // Without a cell object the grid's class for the position paints.
        const TGdCellClass& cellClass = Paint.Cell ? Paint.Cell->GetClass() : Paint.Grid.GetCellClass(Paint.Col, Paint.Row);
        cellClass.Paint(Paint);
    }
    CustomDrawCell(Paint, cdPostPaint);
}
