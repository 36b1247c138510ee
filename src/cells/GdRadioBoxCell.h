#pragma once

#include "cells/GdDataCell.h"

#include <optional>

// Where the items of a radio group lie in a cell: R = ceil (N / C) rows, items filling the
// columns top to bottom, left to right; each item's glyph sits a margin right of its column's
// left edge, centred in its row.
struct TGdRadioLayout {
    TRect Cell;
    int Count;
    int Columns;
    int Rows;
    int ColWidth;
    int RowHeight;
    int Glyph;
    int Margin;

    TRect GlyphRect(int Index) const;
    // The item whose glyph (grown by the margin) holds the point, or -1.
    int ItemAt(int X, int Y) const;
};

// The layout of Count items in Columns columns over the cell rectangle, or none when there is
// nothing to lay out: no items, or a cell too narrow for its columns or too low for its rows.
// Columns below 1 count as 1.
std::optional<TGdRadioLayout> RadioLayout(const TRect& Cell, int Count, int Columns, int Zoom);

// A group of radio items: the value is the chosen item's index. A click on an item's glyph of the
// current cell, or typing its number (1 to 9), chooses it as typed input.
class TGdRadioBoxCell : public TGdBaseItemsCell {
public:
    static constexpr const char* ClassName = "TGdRadioBoxCell";
    static constexpr bool ActsOnMouse = true;
    using TGdBaseItemsCell::TGdBaseItemsCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdRadioBoxCell>(); }
    TGdCellType GetCellType() const override { return cellRadioBox; }
    static void PaintPosition(const TGdCellPaint& Paint);

    int GetColumns() const { return FColumns; }
    // Below 1 raises "单选框列数必须大于0", keeping the old value.
    void SetColumns(int Columns);

    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyPress(char16_t& Key) override;
    TGdCellSettings GetSettings() const override;
    void ApplySettings(const TGdCellSettings& Settings) override;

private:
    std::optional<TGdRadioLayout> Layout() const;
    void Choose(int Index);

    int FColumns = 1;
};
