#pragma once

#include "cells/GdDataCell.h"

// A picture cell: its value numbers one of the grid's pictures. By the horizontal alignment the
// picture is drawn at the left, centred or at the right (vertically centred, clipped to the cell),
// otherwise stretched over the cell. A number that names no picture draws nothing.
class TGdImageCell : public TGdDataCell {
public:
    static constexpr const char* ClassName = "TGdImageCell";
    using TGdDataCell::TGdDataCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdImageCell>(); }
    TGdCellType GetCellType() const override { return cellImageBox; }
    static void PaintPosition(const TGdCellPaint& Paint);
};
