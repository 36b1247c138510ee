#pragma once

#include "grid/model/GdGridClasses.h"
#include "grid/view/GdDrawCellText.h"
#include "platform/GdCanvas.h"

// One position being painted: the grid, the canvas, the cell's rectangle (already inset from
// the grid lines) and the cell object when one exists. Painting reads the position through this
// and never creates a cell, so a position without a cell object paints exactly as an empty cell
// of its class would.
struct TGdCellPaint {
    TGdCustomGrid& Grid;
    TGdCanvas& Canvas;
    TRect Rect;
    int Col;
    int Row;
    const TGdCell* Cell; // nil: no object at the position
    // The scale of pixel constants in percent: 0 for the grid's zoom. Painting outside the grid
    // (printing, drag images) passes its own, and sets Printing.
    int Scale = 0;
    bool Printing = false;
    // Printing: the drop-down and spin buttons of cells are drawn too.
    bool PrintButtons = false;

    int ScalePercent() const;
    // A pixel constant at the paint's scale.
    int Scaled(int Pixels) const { return MulDiv(Pixels, ScalePercent(), 100); }

    // The style that decides an attribute group, as the cell would resolve it.
    const TGdGridStyle& EffectiveStyle(TGdStyleGroup Group) const;
    // The font to draw with: the cell's own, else its lines' (the grid's); OnCellGetFont may
    // adjust it.
    TGdFont Font() const;
    // Offers the text about to be drawn to the grid's text-drawing event; whether the default
    // drawing goes ahead.
    bool DefaultTextDraw(const WideString& Text) const;
    bool HasTextDrawEvent() const;
    // The display text, and Color changed to a number format's colour when it names one.
    WideString DisplayText(TColor& Color) const;
    bool IsNumeric() const { return Cell && Cell->IsNumeric(); }
    bool InFixedRow() const;
    bool InFixedCol() const;
};

// The standard content of a cell: its display text in its font, aligned by its effective style
// (general alignment: numbers right, text left), wrapped with the grid's or the style's wrapping,
// shrunk with shrink-to-fit. A Layout given places the text instead of the style.
void PaintCellContent(const TGdCellPaint& Paint, const TGdCellTextLayout* Layout = nullptr);
