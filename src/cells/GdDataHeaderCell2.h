#pragma once

#include "cells/GdStdCells.h"

#include <optional>

// A data grid's header cell: a column header of the last header row gets a sort button at its
// right edge, drawn hot under the mouse and showing the column's sort order.
class TGdDataHeaderCell2 : public TGxProFixedCell {
public:
    static constexpr const char* ClassName = "TGdDataHeaderCell2";
    // The button's width at 100 %.
    static constexpr int SortButtonWidth = 15;

    using TGxProFixedCell::TGxProFixedCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdDataHeaderCell2>(); }
    static void PaintPosition(const TGdCellPaint& Paint);

    // The sort button of a header position painted in Rect at Scale percent. It exists when the
    // grid is a data grid showing header menus, the position is a column header whose rows reach
    // the last header row, and the caption leaves room (Rect's right edge at least its left edge
    // + the caption's width + the button's). It covers the right edge of Rect, and only the last
    // header row of a header spanning several rows.
    static std::optional<TRect> SortButtonRect(const TGdCustomGrid& Grid, int Col, int Row, const TRect& Rect, int Scale);
};
