#pragma once

#include "cells/GdStdCells.h"

// A footer's header cell: the header background lightened (a vertical gradient from
// GradientStart to GradientStop, or flat at 55 percent), a silver line along the top and right
// edges in the first row, and its text, or "合计" when it has none.
class TFooterGridFixedCell : public TGxProFixedCell {
public:
    static constexpr const char* ClassName = "TFooterGridFixedCell";
    using TGxProFixedCell::TGxProFixedCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TFooterGridFixedCell>(); }
    static void PaintPosition(const TGdCellPaint& Paint);
};
